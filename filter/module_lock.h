// The module lock: guards the slot table and every creation and destruction of a filter.
#pragma once

#include "dshow/sync.h"

CCritSec& ModuleLock();

// The module's factory template table: the 24 filter slots, then the property pages of the build.
#pragma once

#include "dshow/class_factory.h"

const CFactoryTable& ModuleFactoryTable();

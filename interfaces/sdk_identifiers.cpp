// Defines every identifier of the SDK header, once for the driver and its tools.
#include <initguid.h>

#include "TarnCapture.h"

// Class ids of the platform's filters that the tests put into graphs and that MinGW's headers lack.
#pragma once

#include <windows.h>

namespace testing_support {

// {C1F400A0-3F08-11d3-9F0B-006008039E37}
const CLSID kClsidSampleGrabber = {0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
// {C1F400A4-3F08-11d3-9F0B-006008039E37}
const CLSID kClsidNullRenderer = {0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

}  // namespace testing_support

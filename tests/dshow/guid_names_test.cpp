// The GUID name table that traces print.
#include <gtest/gtest.h>

#include <dshow.h>
#include <ocidl.h>

#include "dshow/guid_names.h"

namespace {

// Holds a pointer to the library's GUID constant, which the test dereferences, and the exact text
// expected for it.
struct NameCase {
  const GUID* guid;
  const char* name;
};

class GuidNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GuidNames, Named) { EXPECT_EQ(dshow::GuidName(*GetParam().guid), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Table, GuidNames,
    ::testing::Values(NameCase{&MEDIASUBTYPE_RGB24, "MEDIASUBTYPE_RGB24"},
                      NameCase{&MEDIASUBTYPE_AYUV, "MEDIASUBTYPE_AYUV"},
                      NameCase{&FORMAT_VideoInfo, "FORMAT_VideoInfo"}, NameCase{&FORMAT_DvInfo, "FORMAT_DvInfo"},
                      NameCase{&IID_IPropertyPage, "IID_IPropertyPage"},
                      NameCase{&IID_IAMStreamControl, "IID_IAMStreamControl"},
                      NameCase{&AMPROPSETID_Pin, "AMPROPSETID_Pin"},
                      NameCase{&CLSID_VideoInputDeviceCategory, "CLSID_VideoInputDeviceCategory"}));

// A GUID outside the table falls back to braces and upper-case hex with leading zeros kept. The
// last eight bytes are split two and six, so 01 02 03 to 08 prints as 0102-030405060708.
TEST(GuidNamesUnknown, RegistryForm) {
  const GUID unknown = {0x01234567, 0x89ab, 0xcdef, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}};
  EXPECT_EQ(dshow::GuidName(unknown), "{01234567-89AB-CDEF-0102-030405060708}");
}

}  // namespace

// The GUID name table that traces print.
#include <gtest/gtest.h>

#include <dshow.h>
#include <ocidl.h>

#include "diag/guid_names.h"

namespace {

// Checks diag::GuidName against literal text: a known GUID must give its symbol name, and one
// without a name must give the registry form. Each row pairs the address of a GUID with its
// expected name, and the parameterized test compares the two as C strings.
struct NameCase {
  const GUID* guid;
  const char* name;
};

class GuidNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GuidNames, Named) { EXPECT_STREQ(diag::GuidName(*GetParam().guid).c_str(), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Table, GuidNames,
    ::testing::Values(NameCase{&MEDIASUBTYPE_RGB24, "MEDIASUBTYPE_RGB24"},
                      NameCase{&MEDIASUBTYPE_AYUV, "MEDIASUBTYPE_AYUV"},
                      NameCase{&FORMAT_VideoInfo, "FORMAT_VideoInfo"}, NameCase{&FORMAT_DvInfo, "FORMAT_DvInfo"},
                      NameCase{&IID_IPropertyPage, "IID_IPropertyPage"},
                      NameCase{&IID_IAMStreamControl, "IID_IAMStreamControl"},
                      NameCase{&AMPROPSETID_Pin, "AMPROPSETID_Pin"},
                      NameCase{&CLSID_VideoInputDeviceCategory, "CLSID_VideoInputDeviceCategory"}));

TEST(GuidNamesUnknown, RegistryForm) {
  // The bytes within each field differ, so a swapped one would show. The first two bytes of the
  // last field form the fourth group, 0102, and the other six the fifth.
  const GUID unknown = {0x01234567, 0x89ab, 0xcdef, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}};
  EXPECT_STREQ(diag::GuidName(unknown).c_str(), "{01234567-89AB-CDEF-0102-030405060708}");
}

// The longest name in the table and the registry form both fit whole.
TEST(GuidNamesLength, LongestNameWhole) {
  EXPECT_STREQ(diag::GuidName(IID_IAMCopyCaptureFileProgress).c_str(), "IID_IAMCopyCaptureFileProgress");
}

}  // namespace

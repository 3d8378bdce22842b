// What the filter says of itself: that it is a source, its pin's category through its own
// IKsPropertySet, and the camera's vendor.
#include "tests/video_control/video_control_fixture.h"

#include <ks.h>
#include <ksproxy.h>

#include <cstring>
#include <string>

namespace video_control_test {
namespace {

// Checks what the filter tells about itself through three COM interfaces, each test creating its
// filter first and querying that object for the interface it needs. The property cases are one
// table run against both the filter and its pin, so the two must give identical results. The
// vendor cases feed a configuration line to the fixture and compare the returned text. Refusals
// are tested beside the successes: null outputs, short buffers, foreign property sets and attempts
// to set the category.
TEST_F(VideoControlTest, TheFilterIsASource) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  ComPtr<IAMFilterMiscFlags> flags;
  ASSERT_EQ(source.As(&flags), S_OK);
  EXPECT_EQ(flags->GetMiscFlags(), static_cast<ULONG>(AM_FILTER_MISC_FLAGS_IS_SOURCE));
}

// One Get call and the QuerySupported call for the same property, with the result expected of
// each. The two results differ where only the buffers are at fault: the property is still
// supported.
struct PropertyCase {
  const char* name;
  const GUID* propertySet;
  DWORD id;
  DWORD bufferSize;  // 0: no buffer, the size only
  // False passes a null pointer for the returned size, which is allowed as long as there is a
  // buffer to fill.
  bool askSize;
  HRESULT getResult;
  HRESULT querySupportedResult;
};

// An arbitrary set paired below with a valid category id, so that only the set can be the reason
// for the refusal.
const GUID kOtherSet = {0x9e1b5c3a, 0x41d2, 0x4c7e, {0x8a, 0x10, 0x2f, 0x6b, 0x93, 0x5d, 0x07, 0xe4}};

// A GUID takes 16 bytes, so the small buffer has 15 and must be refused rather than partly filled.
// With neither buffer nor size pointer there is nowhere to answer, hence E_POINTER.
const PropertyCase kPropertyCases[] = {
    {"Category", &AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, sizeof(GUID), true, S_OK, S_OK},
    {"CategorySizeOnly", &AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, 0, true, S_OK, S_OK},
    {"CategoryWithoutSize", &AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, sizeof(GUID), false, S_OK, S_OK},
    {"CategoryNoBufferNoSize", &AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, 0, false, E_POINTER, S_OK},
    {"CategorySmallBuffer", &AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, sizeof(GUID) - 1, true, E_UNEXPECTED, S_OK},
    {"Medium", &AMPROPSETID_Pin, AMPROPERTY_PIN_MEDIUM, sizeof(GUID), true, E_PROP_ID_UNSUPPORTED,
     E_PROP_ID_UNSUPPORTED},
    {"OtherSet", &kOtherSet, AMPROPERTY_PIN_CATEGORY, sizeof(GUID), true, E_PROP_SET_UNSUPPORTED,
     E_PROP_SET_UNSUPPORTED},
};

class PropertySetTest : public VideoControlTest, public ::testing::WithParamInterface<PropertyCase> {
 protected:
  // Asks as the case says; the buffer of 17 bytes starts filled with 0xCD.
  HRESULT Get(IKsPropertySet* properties, unsigned char* buffer, DWORD* returned) {
    // A size of 0 turns into a null buffer, which makes the call a pure size query.
    const PropertyCase& c = GetParam();
    return properties->Get(*c.propertySet, c.id, nullptr, 0, c.bufferSize != 0 ? buffer : nullptr, c.bufferSize,
                           c.askSize ? returned : nullptr);
  }
  void ExpectAnswer(IKsPropertySet* properties, const char* who) {
    const PropertyCase& c = GetParam();
    unsigned char buffer[sizeof(GUID) + 1];
    std::memset(buffer, 0xCD, sizeof(buffer));
    // Differs from 16, so a Get that succeeds without reporting the size fails the check below.
    DWORD returned = 0xFFFF;
    EXPECT_EQ(Get(properties, buffer, &returned), c.getResult) << who;
    // S_OK alone does not mean data: CategorySizeOnly succeeds with 0 bytes of buffer, and the
    // fill pattern must survive.
    const bool filled = c.getResult == S_OK && c.bufferSize >= sizeof(GUID);
    GUID written;
    std::memcpy(&written, buffer, sizeof(GUID));
    if (filled) {
      EXPECT_TRUE(IsEqualGUID(written, PIN_CATEGORY_CAPTURE)) << who;
    } else {
      EXPECT_EQ(buffer[0], 0xCD) << who << ": nothing written";
    }
    // Byte 16 lies just past the GUID and is never offered to Get, so it must keep 0xCD in every
    // case.
    EXPECT_EQ(buffer[sizeof(GUID)], 0xCD) << who << ": nothing past the GUID";
    if (c.askSize && c.getResult == S_OK) {
      EXPECT_EQ(returned, sizeof(GUID)) << who;
    }
    DWORD support = 0;
    EXPECT_EQ(properties->QuerySupported(*c.propertySet, c.id, &support), c.querySupportedResult) << who;
    if (c.querySupportedResult == S_OK) {
      EXPECT_EQ(support, static_cast<DWORD>(KSPROPERTY_SUPPORT_GET)) << who;
    }
  }
};

// The filter answers for its pin as the pin does.
TEST_P(PropertySetTest, TheFilterAnswersAsItsPin) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  ComPtr<IKsPropertySet> ofFilter, ofPin;
  ASSERT_EQ(source.As(&ofFilter), S_OK);
  ASSERT_EQ(pin.As(&ofPin), S_OK);
  ExpectAnswer(ofFilter.Get(), "filter");
  ExpectAnswer(ofPin.Get(), "pin");
}

INSTANTIATE_TEST_SUITE_P(Properties, PropertySetTest, ::testing::ValuesIn(kPropertyCases),
                         [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

TEST_F(VideoControlTest, TheFiltersPropertiesCannotBeSet) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  ComPtr<IKsPropertySet> properties;
  ASSERT_EQ(source.As(&properties), S_OK);
  // Deliberately not the category the pin reports, so that a Set which took effect despite its
  // result would show in the Get that follows.
  GUID category = PIN_CATEGORY_PREVIEW;
  EXPECT_EQ(properties->Set(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, sizeof(category)),
            E_NOTIMPL);
  GUID now = GUID_NULL;
  DWORD returned = 0;
  ASSERT_EQ(properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &now, sizeof(now), &returned), S_OK);
  EXPECT_TRUE(IsEqualGUID(now, PIN_CATEGORY_CAPTURE));
}

struct VendorCase {
  const char* name;
  const char* vendorKey;  // "" keeps the simulator's default vendor
  const wchar_t* expected;
};

// The third text is exactly 19 characters and comes back whole; the fourth is longer and is cut to
// its first 19, "Skarn Optical Instr".
const VendorCase kVendorCases[] = {
    {"Default", "", L"Norvik Imaging"},
    {"Scenario", "vendor = Skarn Optics\n", L"Skarn Optics"},
    {"NineteenCharacters", "vendor = Skarn Optical Werks\n", L"Skarn Optical Werks"},
    // The camera information holds 20 bytes, the last one the terminator's.
    {"Longer", "vendor = Skarn Optical Instruments Ltd\n", L"Skarn Optical Instr"},
};

class VendorTest : public VideoControlTest, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(VendorTest, TheVendorIsTheCamerasText) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(GetParam().vendorKey));
  LPWSTR vendor = nullptr;
  ASSERT_EQ(source->QueryVendorInfo(&vendor), S_OK);
  ASSERT_NE(vendor, nullptr);
  EXPECT_EQ(std::wstring(vendor), std::wstring(GetParam().expected));
  // The string is allocated for the caller, who frees it with the COM task allocator.
  CoTaskMemFree(vendor);
}

INSTANTIATE_TEST_SUITE_P(Vendors, VendorTest, ::testing::ValuesIn(kVendorCases),
                         [](const ::testing::TestParamInfo<VendorCase>& info) { return info.param.name; });

TEST_F(VideoControlTest, TheVendorNeedsSomewhereToGo) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  EXPECT_EQ(source->QueryVendorInfo(nullptr), E_POINTER);
}

}  // namespace
}  // namespace video_control_test

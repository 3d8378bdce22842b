/*
 * Builds and releases what the format tests share: slot 1's filter, its output pin and that pin's
 * IAMStreamConfig. CreateFilter has to succeed before the query helpers run, since they call
 * through these pointers unchecked. The queries hand back CMediaType values, so a test frees
 * nothing itself.
 */
#include "tests/stream_config/stream_config_fixture.h"

#include "tests/support/pin_types.h"
#include "tools/graphkit/graph_helpers.h"

namespace stream_config_test {

const VIDEOINFOHEADER& HeaderOf(const AM_MEDIA_TYPE& type) {
  return *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}
VIDEOINFOHEADER& HeaderOf(AM_MEDIA_TYPE& type) { return *reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat); }

// Stops the filter and drops the references before the base class runs, because its TearDown
// expects no live module object and no open camera.
void StreamConfigTest::TearDown() {
  if (filter) filter->Stop();
  config.Reset();
  pin.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void StreamConfigTest::CreateFilter() {
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_TRUE(SUCCEEDED(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf())));
  ASSERT_EQ(pin.As(&config), S_OK);
}

std::vector<CMediaType> StreamConfigTest::ListedTypes() { return testing_support::ListedTypes(config.Get()); }

CMediaType StreamConfigTest::ListedOf(const GUID& subtype) {
  for (const CMediaType& type : ListedTypes())
    if (IsEqualGUID(type.subtype, subtype)) return type;
  return CMediaType();
}

CMediaType StreamConfigTest::Format() {
  AM_MEDIA_TYPE* type = nullptr;
  if (config->GetFormat(&type) != S_OK) return CMediaType();
  CMediaType format(*type);
  DeleteMediaType(type);
  return format;
}

std::vector<CMediaType> StreamConfigTest::OfferedTypes() { return testing_support::EnumeratedTypes(pin.Get()); }

}  // namespace stream_config_test

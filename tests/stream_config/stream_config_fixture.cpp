#include "tests/stream_config/stream_config_fixture.h"

#include <cstdlib>

#include "tests/support/pin_types.h"
#include "tools/graphkit/graph_helpers.h"

namespace stream_config_test {
namespace {

// A set of the camera's configuration: the query arguments of these entry points are values
// above 0x8000 (frame rate and exposure take a double, which the log prints as a number).
bool IsConfigurationCall(const std::string& line) {
  static const char* const kSetters[] = {"tn_SetColorMode(", "tn_SetFrameRate(", "tn_SetExposureTime(",
                                         "tn_ImageFormat("};
  const size_t open = line.find('(');
  if (open == std::string::npos) return false;
  const std::string name = line.substr(0, open + 1);
  if (name == "tn_AOI(") {
    const size_t comma = line.find(',', open);
    if (comma == std::string::npos) return false;
    const long command = std::strtol(line.c_str() + comma + 1, nullptr, 0);
    return command == 1 || command == 3 || command == 5 || command == 48 || command == 50;
  }
  for (const char* setter : kSetters) {
    if (name != setter) continue;
    const size_t comma = line.find(',', open);
    if (comma == std::string::npos) return false;
    const double value = std::strtod(line.c_str() + comma + 1, nullptr);
    if (name == "tn_ImageFormat(") return value == 3;
    return value < 0x8000;
  }
  return false;
}

}  // namespace

const VIDEOINFOHEADER& HeaderOf(const AM_MEDIA_TYPE& type) {
  return *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}
VIDEOINFOHEADER& HeaderOf(AM_MEDIA_TYPE& type) { return *reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat); }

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

std::vector<std::string> StreamConfigTest::ConfigurationCalls() {
  std::vector<std::string> calls;
  for (const std::string& line : testing_support::CallLog())
    if (IsConfigurationCall(line)) calls.push_back(line);
  return calls;
}

}  // namespace stream_config_test

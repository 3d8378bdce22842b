// Slot 1's filter created through the module, its pin and the pin's IAMStreamConfig, with the
// simulator's call log to tell which camera calls a request made.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <string>
#include <vector>

#include "dshow/media_type.h"
#include "tests/support/capture_module.h"

namespace stream_config_test {

using testing_support::ConfigurationCalls;

class StreamConfigTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;

  // Creates slot 1's filter for the scenario loaded (the default one unless a test loaded
  // another) and finds its pin's interfaces.
  void CreateFilter();

  // GetStreamCaps of every index below the count.
  std::vector<CMediaType> ListedTypes();
  // The listed type of the subtype, or an empty type.
  CMediaType ListedOf(const GUID& subtype);
  // GetFormat, or an empty type.
  CMediaType Format();
  // EnumMediaTypes, every type.
  std::vector<CMediaType> OfferedTypes();

  ComPtr<IBaseFilter> filter;
  ComPtr<IPin> pin;
  ComPtr<IAMStreamConfig> config;
};

const VIDEOINFOHEADER& HeaderOf(const AM_MEDIA_TYPE& type);
VIDEOINFOHEADER& HeaderOf(AM_MEDIA_TYPE& type);

}  // namespace stream_config_test

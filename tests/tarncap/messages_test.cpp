// The texts tarncap builds from what the pin and the system answer: a format's caps in `list`,
// and the words that go with an HRESULT.
#include <gtest/gtest.h>

#include <windows.h>
#include <dshow.h>

#include <string>

#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/format_caps.h"
#include "tools/tarncap/text.h"

namespace tarncap_test {
namespace {

struct CapsCase {
  const char* name;
  SIZE minSize, maxSize;
  int stepX, stepY;
  LONGLONG minInterval, maxInterval;  // 100 ns
  const char* expected;
};

const CapsCase kCapsCases[] = {
    {"FixedSize", {640, 480}, {640, 480}, 0, 0, 400000, 10000000, "size 640x480, 1.00..25.00 fps"},
    {"SizeRange", {32, 4}, {1280, 1024}, 8, 2, 400000, 10000000, "size 32x4..1280x1024 step 8x2, 1.00..25.00 fps"},
    {"OneRate", {640, 480}, {640, 480}, 0, 0, 333333, 333333, "size 640x480, 30.00 fps"},
    // An interval of 0 leaves that end open instead of dividing by it.
    {"NoShortestInterval", {640, 480}, {640, 480}, 0, 0, 0, 10000000, "size 640x480, from 1.00 fps"},
    {"NoLongestInterval", {640, 480}, {640, 480}, 0, 0, 400000, 0, "size 640x480, up to 25.00 fps"},
    {"NoIntervals", {640, 480}, {640, 480}, 0, 0, 0, 0, "size 640x480, rate not given"},
    {"IntervalsSwapped", {640, 480}, {640, 480}, 0, 0, 10000000, 400000, "size 640x480, 1.00..25.00 fps"},
};

class CapsText : public ::testing::TestWithParam<CapsCase> {};

TEST_P(CapsText, SaysTheRanges) {
  VIDEO_STREAM_CONFIG_CAPS caps = {};
  caps.guid = FORMAT_VideoInfo;
  caps.MinOutputSize = GetParam().minSize;
  caps.MaxOutputSize = GetParam().maxSize;
  caps.OutputGranularityX = GetParam().stepX;
  caps.OutputGranularityY = GetParam().stepY;
  caps.MinFrameInterval = GetParam().minInterval;
  caps.MaxFrameInterval = GetParam().maxInterval;
  EXPECT_EQ(tarncap::DescribeCaps(caps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Caps, CapsText, ::testing::ValuesIn(kCapsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The system's message, as FormatMessage gives it here, without its closing full stop and line end.
std::string SystemMessage(HRESULT hr) {
  wchar_t text[256] = L"";
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      static_cast<DWORD>(hr), 0, text, 256, nullptr);
  std::string message = Narrow(std::wstring(text, length));
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

TEST(TarncapHresultText, EveryCodeACaptureMeetsComesWithWords) {
  // DirectShow's own codes, which Wine's DirectShow has no text for, and a code of the system's.
  for (HRESULT hr : {VFW_E_INVALIDMEDIATYPE, VFW_E_NOT_STOPPED, VFW_E_NO_CAPTURE_HARDWARE, VFW_E_INVALID_FILE_VERSION,
                     E_ACCESSDENIED}) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%08lx (", static_cast<unsigned long>(hr));
    const std::string text = tarncap::DescribeHresult(hr);
    EXPECT_EQ(text.rfind(code, 0), 0u) << text;
    EXPECT_EQ(text.back(), ')') << text;
  }
}

TEST(TarncapHresultText, ASystemCodeGetsTheSystemsMessage) {
  const std::string message = SystemMessage(E_ACCESSDENIED);
  ASSERT_FALSE(message.empty());
  EXPECT_NE(tarncap::DescribeHresult(E_ACCESSDENIED).find(message), std::string::npos);
}

}  // namespace
}  // namespace tarncap_test

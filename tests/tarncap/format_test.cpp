// tarncap capturing in the format -f names, set through the pin's IAMStreamConfig before the
// graph connects: by the number `list` shows, by subtype, by size, by both, and at a size inside a
// format's range. Each capture's AVI file is read back by ffprobe in the tarncap_avi_format_*
// tests of area.cmake, which know each case's size and pixel format.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/tarncap/tarncap_fixture.h"

namespace tarncap_test {
namespace {

struct FormatCase {
  const char* name;      // the file is format_<name>.avi
  const char* selector;  // the -f argument; null: the number `list` shows for the expected format
  const char* expected;  // the format the tool reports the connection in
};

const FormatCase kFormatCases[] = {
    {"ByNumber", nullptr, "RGB565 800x600 25.00 fps (16 bit)"},
    // Subtypes without regard to case; the first listed of the subtype.
    {"BySubtype", "rgb24", "RGB24 1280x1024 25.00 fps (24 bit)"},
    // The first listed at the size.
    {"BySize", "640x480", "RGB32 640x480 25.00 fps (32 bit)"},
    {"BySubtypeAndSize", "UYVY/320x240", "UYVY 320x240 25.00 fps (16 bit)"},
    // No format is listed at it; it lies on the steps of RGB24's range.
    {"InsideTheRange", "RGB24/648x484", "RGB24 648x484 25.00 fps (24 bit)"},
};

// The number of the format `list` shows for slot 1, or an empty text.
std::string ListedNumber(const char* format) {
  ToolRun run = RunTarncap("list");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string block = DeviceBlock(run.output, "Tarn Capture Device 1");
  std::string escaped = std::regex_replace(std::string(format), std::regex("[().]"), "\\$&");
  std::smatch match;
  return std::regex_search(block, match, std::regex("\\n +([0-9]+)  " + escaped)) ? match[1].str() : std::string();
}

class TarncapFormat : public TarncapTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TarncapFormat, CapturesInTheChosenFormat) {
  std::string selector = GetParam().selector != nullptr ? GetParam().selector : ListedNumber(GetParam().expected);
  ASSERT_FALSE(selector.empty()) << GetParam().expected << " is not listed";
  const std::string file = std::string("format_") + GetParam().name + ".avi";
  const std::wstring path = ArtefactPath(std::wstring(file.begin(), file.end()).c_str());
  ToolRun run = RunTarncap("capture -d 1 -f " + selector + " -n 5 -o " + Narrow(path));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("capturing from device 1 \"Tarn Capture Device 1\": " + std::string(GetParam().expected)),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("captured 5 frames in "), std::string::npos) << run.output;
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(Selectors, TarncapFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarncap_test

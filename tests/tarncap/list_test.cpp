// `tarncap list` shows the registered Tarn devices as the device enumerator gives them, with the
// camera each one opened and the formats of its pin.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tarncap/tarncap_fixture.h"

namespace tarncap_test {
namespace {

// The block of lines `list` prints for the device of that name.
std::string DeviceBlock(const std::string& output, const std::string& name) {
  const std::regex header("(^|\n)[0-9]+  " + name + "\r?\n");
  std::smatch match;
  if (!std::regex_search(output, match, header)) return std::string();
  const size_t start = static_cast<size_t>(match.position(0) + match.length(0));
  const std::regex next("\n[0-9]+  ");
  std::smatch following;
  std::string rest = output.substr(start);
  return std::regex_search(rest, following, next) ? rest.substr(0, static_cast<size_t>(following.position(0))) : rest;
}

TEST_F(TarncapTest, ListShowsEachRegisteredCameraWithItsFormats) {
  ToolRun run = RunTarncap("list");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("2 video input device(s)"), std::string::npos) << run.output;
  const struct {
    const char* name;
    const char* slot;
    const char* firstFormat;
  } kDevices[] = {{"Tarn Capture Device 1", "slot 1", "RGB32 1280x1024 25.00 fps (32 bit)"},
                  {"Tarn Capture Device 2", "slot 2", "RGB8 1280x1024 25.00 fps (8 bit)"}};
  for (const auto& device : kDevices) {
    const std::string block = DeviceBlock(run.output, device.name);
    ASSERT_FALSE(block.empty()) << device.name << "\n" << run.output;
    EXPECT_NE(block.find("device path: "), std::string::npos) << block;
    EXPECT_NE(block.find(std::string("Tarn capture device ") + device.slot), std::string::npos) << block;
    EXPECT_NE(block.find("camera opened"), std::string::npos) << block;
    EXPECT_NE(block.find(std::string(" 1  ") + device.firstFormat), std::string::npos) << block;
  }
}

TEST_F(TarncapTest, ListSaysWhenACameraCannotBeOpened) {
  // The slot of camera 2 stays registered, but its camera is gone for the tool's process.
  const std::wstring scenario = ArtefactPath(L"one_camera.txt");
  const std::string text = testing_support::Scenario({{1, 1, "4102000001"}});
  HANDLE file = CreateFileW(scenario.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  SetEnvironmentVariableW(L"TARN_SIM_SCENARIO", scenario.c_str());
  ToolRun run = RunTarncap("list");
  SetEnvironmentVariableW(L"TARN_SIM_SCENARIO", nullptr);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 1").find("camera opened"), std::string::npos) << run.output;
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 2").find("camera not opened: 0x"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace tarncap_test

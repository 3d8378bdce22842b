// A registered slot whose filter cannot be created in the tool's process is explained in `list`
// and in a capture: the likely cause in words, and the trace settings under which the driver
// tells its side, which then do tell it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/scoped_environment.h"
#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap_test {
namespace {

// Both slots stay registered for the fixture's two cameras; the tool's simulator runs on these.
const char kOnlyCamera1[] = "version = 4.0.0\n[camera]\ncamera_id = 1\ndevice_id = 1\nserial = 4102000001\n";
const char kOldLibrary[] = "version = 3.60.0\n";

struct FailureCase {
  const char* name;
  const char* scenario;
  const char* arguments;
  int exitCode;
  const char* device;  // the device block of `list` that holds the explanation; null: all the output
  std::vector<std::string> phrases;
};

const FailureCase kFailureCases[] = {
    {"ListWithoutTheSlotsCamera",
     kOnlyCamera1,
     "list",
     tarncap::kExitOk,
     "Tarn Capture Device 2",
     {"camera not opened: 0x80040275", "no camera for slot 2: either the camera library Tarn_api_64.dll was not found",
      "has camera id 2", "TARNCAPTURE_TRACE=", "TARNCAPTURE_TRACE_FILE="}},
    {"CaptureWithoutTheSlotsCamera",
     kOnlyCamera1,
     "capture -d 2 -n 5 --discard",
     tarncap::kExitNoDevice,
     nullptr,
     {"cannot open device 2 \"Tarn Capture Device 2\": 0x80040275", "no camera for slot 2",
      "TARNCAPTURE_TRACE=", "TARNCAPTURE_TRACE_FILE="}},
    {"ListWithAnOldLibrary",
     kOldLibrary,
     "list",
     tarncap::kExitOk,
     "Tarn Capture Device 1",
     {"camera not opened: 0x80040244", "Tarn_api_64.dll is older than version 3.70", "TARNCAPTURE_TRACE="}},
    {"SnapshotWithAnOldLibrary",
     kOldLibrary,
     "snapshot -d 1 -o x.bmp",
     tarncap::kExitNoDevice,
     nullptr,
     {"cannot open device 1 \"Tarn Capture Device 1\": 0x80040244", "older than version 3.70", "TARNCAPTURE_TRACE="}},
};

class TarncapOpenFailure : public TarncapTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TarncapOpenFailure, IsExplained) {
  const std::wstring scenario = WriteArtefact(L"scenario.txt", GetParam().scenario);
  ToolRun run;
  {
    testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
    run = RunTarncap(GetParam().arguments);
  }
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  const std::string text = GetParam().device ? DeviceBlock(run.output, GetParam().device) : run.output;
  for (const std::string& phrase : GetParam().phrases)
    EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Causes, TarncapOpenFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarncapTest, TheTraceSettingsTheToolNamesTellWhy) {
  // Slot 1 fails first and slot 2 opens after it: the driver's trace writer, which nobody drains
  // when the process ends, has the time of slot 2's listing to write slot 1's lines.
  const std::wstring scenario = WriteArtefact(L"scenario.txt", "version = 4.0.0\n[camera]\ncamera_id = 2\n");
  testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
  ToolRun run = RunTarncap("list");
  std::smatch mask;
  ASSERT_TRUE(std::regex_search(run.output, mask, std::regex("TARNCAPTURE_TRACE=([^ ]+)"))) << run.output;

  const std::wstring trace = ArtefactPath(L"trace.txt");
  {
    testing_support::ScopedEnvironment traceMask(L"TARNCAPTURE_TRACE", std::wstring(mask[1].first, mask[1].second));
    testing_support::ScopedEnvironment traceFile(L"TARNCAPTURE_TRACE_FILE", trace);
    run = RunTarncap("list");
  }
  EXPECT_EQ(run.exitCode, tarncap::kExitOk) << run.output;
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 2").find("camera opened"), std::string::npos) << run.output;
  const std::vector<unsigned char> bytes = ReadFileBytes(trace);
  const std::string lines(bytes.begin(), bytes.end());
  EXPECT_NE(lines.find("~1~ CTarnCapture::OpenCamera: ERROR: Cannot open camera!"), std::string::npos) << lines;
  EXPECT_NE(lines.find("~1~ CTarnCapture::CreateInstanceN: ERROR: Create instance failed!"), std::string::npos)
      << lines;
}

}  // namespace
}  // namespace tarncap_test

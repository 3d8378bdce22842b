// `tarncap trigger` and the trigger and flash settings of `set`: one frame per software trigger
// into BMP files (checked against what the simulator wrote for each frame) and an AVI file (its
// frames counted by ffprobe in tarncap_avi_trigger_3, area.cmake), the triggers in the
// simulator's call log, and the settings in the camera the tool's filter worked on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/frame_stamp.h"
#include "tests/support/expected_frame.h"
#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap_test {
namespace {

using namespace tarncap;
using testing_support::CameraState;

constexpr int kSoftwareTrigger = 0x1008;  // the camera library's trigger modes
constexpr int kRisingEdge = 0x1002;
constexpr int kFreeRunning = 0;
// The pin's own format on camera 1: RGB32 1280x1024, the camera's colour mode 0.
const testing_support::FrameGeometry kCameraOneFrame = {0, 1280, 1024, 32, 1280 * 4};

int CallCount(const std::vector<std::string>& log, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

TEST_F(TarncapTest, TriggerWritesOneFramePerSoftwareTrigger) {
  simctl_SetCallLogEnabled(1);
  simctl_ClearCallLog();
  const std::wstring prefix = ArtefactPath(L"triggered");
  ASSERT_EQ(RunTarncapHere({"trigger", "-d", "1", "-n", "3", "-o", Narrow(prefix)}), kExitOk);

  // The filter releases a software-triggered frame with tn_FreezeVideo (its tn_ForceTrigger at
  // the stop only wakes the camera). A trigger that comes before the streaming thread has started
  // live video is held by the filter until then, so the tool fires each trigger once.
  const std::vector<std::string> log = testing_support::CallLog();
  const int triggerMode = testing_support::FindCall(log, "tn_SetExternalTrigger(1, 4104)");
  ASSERT_GE(triggerMode, 0) << "software-trigger mode";
  const int live = testing_support::FindCall(log, "tn_CaptureVideo(1, 0)", triggerMode);
  ASSERT_GT(live, triggerMode) << "live video started in software-trigger mode";
  EXPECT_EQ(CallCount(log, "tn_FreezeVideo("), 3) << "one release per trigger, none fired again";
  const std::vector<std::string> whileLive(log.begin() + live, log.end());
  EXPECT_EQ(CallCount(whileLive, "tn_FreezeVideo("), 3) << "every release went to live video";

  uint64_t lastFrame = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::wstring path = prefix + L"_00000" + std::to_wstring(n) + L".bmp";
    Bmp bmp;
    ASSERT_TRUE(ReadBmp(path, &bmp)) << Narrow(path);
    EXPECT_EQ(bmp.info.biWidth, kCameraOneFrame.width);
    EXPECT_EQ(labs(bmp.info.biHeight), kCameraOneFrame.height);
    EXPECT_EQ(bmp.info.biBitCount, kCameraOneFrame.bitsPerPixel);
    sim::FrameStamp stamp;
    ASSERT_TRUE(sim::ReadFrameStamp(bmp.Pixels(), bmp.PixelBytes(), &stamp));
    EXPECT_EQ(stamp.deviceId, 1u);
    EXPECT_GT(stamp.frameNumber, lastFrame) << "a new frame for every trigger";
    lastFrame = stamp.frameNumber;
    const std::vector<char> expected = testing_support::ExpectedFrame(kCameraOneFrame, stamp);
    ASSERT_EQ(bmp.PixelBytes(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const char*>(bmp.Pixels())))
        << "frame " << n << " as the camera wrote it";
  }
  EXPECT_EQ(GetFileAttributesW((prefix + L"_000004.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TarncapTest, TriggerWritesAnAviFileWhenOutEndsInAvi) {
  const std::wstring path = ArtefactPath(L"trigger_3.avi");
  ToolRun run = RunTarncap("trigger -d 1 -n 3 -o " + Narrow(path));
  ASSERT_EQ(run.exitCode, kExitOk) << run.output;
  EXPECT_NE(run.output.find("trigger=software: the camera took software (mode 0x1008)"), std::string::npos)
      << run.output;
  const size_t summary = run.output.find("captured 3 frame(s), one per software trigger");
  ASSERT_NE(summary, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(Narrow(path) + ", RGB32 1280x1024", summary), std::string::npos) << run.output;
}

struct StateCase {
  const char* name;
  std::vector<std::string> settings;
  int triggerMode;
  int flashMode;
  int flashDelay;
  int flashDuration;
};

const StateCase kStateCases[] = {
    {"SoftwareTrigger", {"trigger=software"}, kSoftwareTrigger, 0, 0, 0},
    {"RisingEdge", {"trigger=rising"}, kRisingEdge, 0, 0, 0},
    {"TriggerOffAgain", {"trigger=software", "trigger=off"}, kFreeRunning, 0, 0, 0},
    {"FlashHighWithTimes", {"flash=high", "flash-delay=100", "flash-duration=2000"}, kFreeRunning, 2, 100, 2000},
    // Each time keeps the other as the camera has it.
    {"FlashTimesOneAtATime", {"flash-duration=300", "flash-delay=40", "flash=low-free-run"}, kFreeRunning, 5, 40, 300},
};

class TarncapTriggerFlashState : public TarncapTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TarncapTriggerFlashState, ReachesTheCamera) {
  const StateCase& testCase = GetParam();
  std::vector<std::string> arguments = {"set", "-d", "1"};
  arguments.insert(arguments.end(), testCase.settings.begin(), testCase.settings.end());
  ASSERT_EQ(RunTarncapHere(arguments), kExitOk);
  const SimCameraState state = CameraState(1);
  EXPECT_EQ(state.triggerMode, testCase.triggerMode);
  EXPECT_EQ(state.flashMode, testCase.flashMode);
  EXPECT_EQ(state.flashDelay, testCase.flashDelay);
  EXPECT_EQ(state.flashDuration, testCase.flashDuration);
}

INSTANTIATE_TEST_SUITE_P(Settings, TarncapTriggerFlashState, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarncap_test

// The SDK's examples run as an application runs them: against a filter from the module, with the
// simulator as camera, in a real graph where they need frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TarnCapture.h"
#include "tests/sdk/hot_pixel_example.h"
#include "tests/sdk/triggered_flash_example.h"
#include "tests/support/live_graph.h"
#include "tests/support/wait.h"

namespace sdk_test {
namespace {

// Compared with the low byte of flashMode; the tests mask off the bits above it.
constexpr long kHighWhileTriggered = 2;

class SdkExamplesTest : public live_test::LiveGraphTest {
 protected:
  // Searches what the recorder holds so far, so false can simply mean not yet. That is why the
  // test polls it through WaitUntil.
  bool Delivered(unsigned long long frameNumber) {
    for (const live_test::Delivered& sample : recorder.Samples())
      if (sample.frameNumber == frameNumber) return true;
    return false;
  }
};

TEST_F(SdkExamplesTest, TheCExampleReleasesOneFlashLitFramePerTrigger) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // Waiting for a sample ensures that the switch to software trigger happens while the graph is
  // streaming.
  ASSERT_TRUE(recorder.WaitFor(1)) << "free-running frames flow first";

  ASSERT_EQ(UseSoftwareTriggerWithFlash(source.Get(), 1500), S_OK);
  SimCameraState state = testing_support::CameraState();
  EXPECT_EQ(state.triggerMode, TARN_TRIGGER_SOFTWARE);
  EXPECT_EQ(state.flashMode & 0xFF, kHighWhileTriggered);
  EXPECT_EQ(state.flashDelay, 0);
  EXPECT_EQ(state.flashDuration, 1500);

  for (int release = 0; release < 3; ++release) {
    // The count is read before the release because it gives the number of the frame to expect:
    // with 7 frames so far, the release must produce frame 8. The camera's count is awaited first
    // and the recorder second, since a frame reaches the end of the graph later than it is
    // captured.
    const long long before = simctl_GetFrameCount(1);
    ASSERT_EQ(ReleaseOneFrame(source.Get()), S_OK);
    ASSERT_EQ(simctl_WaitForFrames(1, before + 1, testing_support::kHangTimeoutMs), 0);
    const auto released = static_cast<unsigned long long>(before + 1);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return Delivered(released); })) << "frame " << released;
    // Read again after delivery, so that a second frame from the same release would show up.
    EXPECT_EQ(simctl_GetFrameCount(1), before + 1) << "one frame per release";
  }

  ASSERT_EQ(UseFreeRunningCapture(source.Get()), S_OK);
  state = testing_support::CameraState();
  EXPECT_EQ(state.triggerMode, 0);
  EXPECT_EQ(state.flashMode & 0xFF, 0);
  // The baseline is taken after the switch, so the two further samples must arrive without any
  // release.
  const size_t before = recorder.Count();
  EXPECT_TRUE(recorder.WaitFor(before + 2)) << "free-running again";
  EXPECT_EQ(media->Stop(), S_OK);
}

TEST_F(SdkExamplesTest, TheCExampleSaysWhenTheCameraHasNoSoftwareTrigger) {
  LoadScenario(std::string(live_test::kSmallCameraScenario) + "trigger_modes = 0x1001\n");
  CreateFilter();
  // The filter is called directly, without a graph, and has to refuse before it changes the
  // trigger mode.
  EXPECT_EQ(UseSoftwareTriggerWithFlash(source.Get(), 1500), E_NOTIMPL);
  EXPECT_EQ(testing_support::CameraState().triggerMode, 0) << "nothing was switched";
}

// The scenario text is appended to the [camera] section. For a failing row, pixels is the
// untouched starting content of the caller's vector.
struct HotPixelCase {
  const char* scenario;
  HRESULT result;
  std::vector<std::pair<int, int>> pixels;
};

class SdkCppExampleTest : public testing_support::CaptureFilterTest {};

TEST_F(SdkCppExampleTest, ReadsTheFactoryListAndLetsTheCameraCorrectIt) {
  const HotPixelCase cases[] = {
      {"hot_pixel_factory_list = 1:2, 30:40, 1279:1023\n", S_OK, {{1, 2}, {30, 40}, {1279, 1023}}},
      {"hot_pixel_factory_list = 7:8\n", S_OK, {{7, 8}}},
      {"", E_FAIL, {{-1, -1}}},  // no factory list: nothing read, nothing switched
  };
  for (const HotPixelCase& row : cases) {
    LoadScenario(std::string("[camera]\ncamera_id = 1\n") + row.scenario);
    // Declared inside the loop so that each row's filter is released before the next scenario is
    // loaded.
    ComPtr<IBaseFilter> source;
    ASSERT_EQ(testing_support::CreateSlot(1, source), S_OK);
    simctl_ClearCallLog();
    // The marker pixel shows what happens to old content: success must replace it, so the second
    // row ends with {7, 8} alone, and failure must leave it in place.
    std::vector<HotPixel> pixels = {{-1, -1}};
    ASSERT_EQ(CorrectFactoryHotPixels(source.Get(), &pixels), row.result) << row.scenario;
    // Has to stop the test on a mismatch, as the loop below indexes row.pixels by the size of
    // pixels.
    ASSERT_EQ(pixels.size(), row.pixels.size()) << row.scenario;
    for (size_t i = 0; i < pixels.size(); ++i) {
      EXPECT_EQ(pixels[i].x, row.pixels[i].first) << row.scenario;
      EXPECT_EQ(pixels[i].y, row.pixels[i].second) << row.scenario;
    }
    const std::vector<std::string> log = testing_support::CallLog();
    const auto corrections = std::count_if(log.begin(), log.end(), [](const std::string& line) {
      // Matches the start of the line, so the arguments after the first two do not matter.
      return line.rfind("tn_HotPixel(1, 2,", 0) == 0;  // the camera's correction switched on
    });
    EXPECT_EQ(corrections, row.result == S_OK ? 1 : 0) << row.scenario;
  }
}

}  // namespace
}  // namespace sdk_test

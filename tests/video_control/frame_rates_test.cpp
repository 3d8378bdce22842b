// The frame rates of IAMVideoControl: the camera's fastest for the set size, the measured one, and
// no list of rates.
#include <algorithm>
#include <vector>

#include "tests/support/wait.h"
#include "tests/video_control/video_control_fixture.h"

namespace video_control_test {
namespace {

// Tests the frame-rate methods of IAMVideoControl, which express rates as frame times in units of
// 100 ns, so the highest rate is the smallest number. The fixture class wraps two queries: the
// shortest frame time from the stream capabilities and the one from the control interface, which
// must agree. The other tests read the measured rate of a stopped and a running camera, and check
// the answers to null outputs and to the unimplemented rate list.
constexpr double kUnitsPerSecond = 1e7;

// Two image formats, so that the set size moves the shortest frame time.
const char kTwoSizeCamera[] =
    "[camera]\n"
    "camera_id = 1\n"
    "image_formats = 13:640x480:0x13,14:320x240:0x13\n"
    "frame_rate = 25\n";

class FrameRateTest : public VideoControlTest {
 protected:
  // Returns the capabilities of one listed format. GetStreamCaps also allocates a media type,
  // which the caller owns and must delete even though only the capabilities are wanted.
  VIDEO_STREAM_CONFIG_CAPS CapsAt(int position) {
    ComPtr<IAMStreamConfig> config;
    AM_MEDIA_TYPE* type = nullptr;
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    EXPECT_EQ(pin.As(&config), S_OK);
    EXPECT_EQ(config->GetStreamCaps(position, &type, reinterpret_cast<BYTE*>(&caps)), S_OK);
    if (type != nullptr) DeleteMediaType(type);
    return caps;
  }
  LONGLONG MaxAvailable(SIZE size) {
    // Starts at -1, which is no valid frame time, so a call that leaves the output untouched
    // cannot pass for an answer.
    LONGLONG shortest = -1;
    EXPECT_EQ(control->GetMaxAvailableFrameRate(pin.Get(), 0, size, &shortest), S_OK);
    return shortest;
  }
};

TEST_F(FrameRateTest, TheHighestRateIsTheShortestFrameTimeOfTheSetSize) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOn(kTwoSizeCamera));
  const std::vector<CMediaType> types = ListedTypes();
  std::vector<LONG> heightsSeen;
  std::vector<LONGLONG> shortestSeen;
  for (size_t position = 0; position < types.size(); ++position) {
    const BITMAPINFOHEADER& bitmap = reinterpret_cast<const VIDEOINFOHEADER*>(types[position].pbFormat)->bmiHeader;
    // One type of each size is enough.
    if (std::find(heightsSeen.begin(), heightsSeen.end(), bitmap.biHeight) != heightsSeen.end()) continue;
    heightsSeen.push_back(bitmap.biHeight);
    // The format has to be set before asking, because the shortest frame time follows the size in
    // force.
    ASSERT_TRUE(SetListedFormat(static_cast<int>(position)).IsValid()) << "height " << bitmap.biHeight;
    const LONGLONG shortest = MaxAvailable(SIZE{bitmap.biWidth, bitmap.biHeight});
    EXPECT_EQ(shortest, CapsAt(static_cast<int>(position)).MinFrameInterval) << "height " << bitmap.biHeight;
    shortestSeen.push_back(shortest);
  }
  ASSERT_EQ(shortestSeen.size(), 2u);
  // Relies on the list giving the 640x480 types before the 320x240 ones, so index 0 holds the
  // longer time.
  EXPECT_GT(shortestSeen[0], shortestSeen[1]) << "the lower image has the shorter frames";
}

TEST_F(FrameRateTest, TheMeasuredRateNeedsARunningCamera) {
  // Makes the stopped camera measure a rate of 0, which has no period to return, so the call
  // fails.
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith("idle_fps = zero\n"));
  LONGLONG period = 0;
  EXPECT_EQ(control->GetCurrentActualFrameRate(pin.Get(), &period), E_FAIL) << "stopped, the camera measures 0";
  EXPECT_EQ(control->GetCurrentActualFrameRate(pin.Get(), nullptr), E_POINTER);

  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // The camera measures over its last 16 frames.
  ASSERT_EQ(simctl_WaitForFrames(1, 17, testing_support::kHangTimeoutMs), 0);
  ASSERT_EQ(control->GetCurrentActualFrameRate(pin.Get(), &period), S_OK);
  // 25 fps; Wine's timers may hold single frames up by a few milliseconds on a busy machine.
  EXPECT_NEAR(static_cast<double>(period), kUnitsPerSecond / 25.0, kUnitsPerSecond / 25.0 * 0.2);
  ASSERT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(control->GetCurrentActualFrameRate(pin.Get(), &period), E_FAIL) << "stopped again";
}

TEST_F(FrameRateTest, AStoppedCameraThatReadsItsSetRateHasThatPeriod) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  LONGLONG period = 0;
  ASSERT_EQ(control->GetCurrentActualFrameRate(pin.Get(), &period), S_OK);
  // Exact, unlike the running case: no timing is involved, just 10,000,000 / 25.
  EXPECT_EQ(period, 400000);
}

TEST_F(FrameRateTest, ThereIsNoListOfRates) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  long count = -1;
  LONGLONG* rates = nullptr;
  EXPECT_EQ(control->GetFrameRateList(pin.Get(), 0, SIZE{320, 240}, &count, &rates), E_NOTIMPL);
  EXPECT_EQ(rates, nullptr);
  // A null count gives E_POINTER instead of E_NOTIMPL, so the pointer is checked before the method
  // declines.
  EXPECT_EQ(control->GetFrameRateList(pin.Get(), 0, SIZE{320, 240}, nullptr, &rates), E_POINTER);
  LONGLONG shortest = 0;
  EXPECT_EQ(control->GetMaxAvailableFrameRate(pin.Get(), 0, SIZE{320, 240}, nullptr), E_POINTER);
  // The same arguments with a valid output succeed, which shows that the null pointer alone caused
  // the refusal above.
  EXPECT_EQ(control->GetMaxAvailableFrameRate(pin.Get(), 0, SIZE{320, 240}, &shortest), S_OK);
}

}  // namespace
}  // namespace video_control_test

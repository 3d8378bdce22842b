// SetMode swapping the listed formats while other threads read them and run and stop the graph:
// every reader sees a whole, valid list, and the camera ends stopped.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/gate.h"
#include "tests/support/wait.h"
#include "tests/video_control/video_control_fixture.h"

namespace video_control_test {
namespace {

constexpr int kSwitchRounds = 100;
constexpr int kReadRounds = 200;
constexpr int kRunStopRounds = 20;

// What is wrong with a type a reader got, "" when nothing is.
std::string Flaw(const AM_MEDIA_TYPE& type) {
  if (!IsEqualGUID(type.majortype, MEDIATYPE_Video)) return "not video";
  if (!IsEqualGUID(type.formattype, FORMAT_VideoInfo) || type.cbFormat < sizeof(VIDEOINFO) || type.pbFormat == nullptr)
    return "no VIDEOINFO block";
  const auto* header = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  if (header->bmiHeader.biWidth <= 0 || header->bmiHeader.biHeight == 0 || header->bmiHeader.biSizeImage == 0)
    return "no size";
  return "";
}

// The readers' findings, kept for the test's thread: gtest assertions belong there.
struct Findings {
  std::atomic<int> typesRead{0};
  std::atomic<int> flawed{0};
  std::atomic<int> failedCalls{0};
  void Note(const AM_MEDIA_TYPE& type) {
    ++typesRead;
    if (!Flaw(type).empty()) ++flawed;
  }
};

void ReadListedTypes(IAMStreamConfig* config, Findings* findings) {
  int count = 0, size = 0;
  if (config->GetNumberOfCapabilities(&count, &size) != S_OK || size != sizeof(VIDEO_STREAM_CONFIG_CAPS)) {
    ++findings->failedCalls;
    return;
  }
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    const HRESULT hr = config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps));
    // The list may have become shorter since it was counted.
    if (hr == S_FALSE) break;
    if (hr != S_OK || type == nullptr) {
      ++findings->failedCalls;
      break;
    }
    findings->Note(*type);
    DeleteMediaType(type);
  }
}

void ReadOfferedTypes(IPin* pin, Findings* findings) {
  ComPtr<IEnumMediaTypes> enumerator;
  if (pin->EnumMediaTypes(enumerator.GetAddressOf()) != S_OK) {
    ++findings->failedCalls;
    return;
  }
  for (;;) {
    AM_MEDIA_TYPE* type = nullptr;
    const HRESULT hr = enumerator->Next(1, &type, nullptr);
    if (hr == VFW_E_ENUM_OUT_OF_SYNC) {
      enumerator->Reset();
      continue;
    }
    if (hr != S_OK) break;
    findings->Note(*type);
    DeleteMediaType(type);
  }
}

TEST_F(VideoControlTest, SwitchingTheTriggerWhileListingAndRunningKeepsEveryTypeValid) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOn(kSwappingCameraScenario));
  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ComPtr<IAMStreamConfig> config;
  ASSERT_EQ(pin.As(&config), S_OK);

  std::atomic<int> failedSwitches{0};
  std::atomic<int> failedTransitions{0};
  Findings findings;
  // The three start together, so that their loops overlap.
  testing_support::Gate start(false);
  std::thread switcher([&] {
    start.Wait(testing_support::kHangTimeoutMs);
    for (int round = 0; round < kSwitchRounds; ++round) {
      if (control->SetMode(pin.Get(), kTriggerEnable) != S_OK) ++failedSwitches;
      if (control->SetMode(pin.Get(), 0) != S_OK) ++failedSwitches;
    }
  });
  std::thread reader([&] {
    start.Wait(testing_support::kHangTimeoutMs);
    for (int round = 0; round < kReadRounds; ++round) {
      ReadListedTypes(config.Get(), &findings);
      ReadOfferedTypes(pin.Get(), &findings);
    }
  });
  std::thread runner([&] {
    start.Wait(testing_support::kHangTimeoutMs);
    for (int round = 0; round < kRunStopRounds; ++round) {
      if (FAILED(media->Run())) ++failedTransitions;
      if (media->Stop() != S_OK) ++failedTransitions;
    }
  });
  start.Open();
  switcher.join();
  reader.join();
  runner.join();

  EXPECT_EQ(failedSwitches.load(), 0);
  EXPECT_EQ(failedTransitions.load(), 0);
  EXPECT_EQ(findings.failedCalls.load(), 0);
  EXPECT_EQ(findings.flawed.load(), 0) << "of " << findings.typesRead.load() << " types read";
  EXPECT_GT(findings.typesRead.load(), kReadRounds);
  // The last switch turned the trigger off: the list is the free-running one again.
  EXPECT_EQ(CameraState().triggerMode, kFreeRunning);
  for (const CMediaType& type : ListedTypes())
    EXPECT_EQ(reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biWidth, 640);
  EXPECT_EQ(CameraState().live, 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  char violation[256] = "";
  EXPECT_EQ(simctl_GetProtocolViolations(1, violation, sizeof(violation)), 0) << violation;
}

}  // namespace
}  // namespace video_control_test

// The protocol violation counter: changes a client must not make to a live camera are counted,
// and with live_reconfigure = refuse answered -1 without a change; others are not counted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// Starts from "unset" so that a call which leaves the buffer alone cannot pass for the empty text
// expected when there is no violation. Camera id 0 asks across all cameras.
std::string LastViolation(DWORD cameraId) {
  char text[256] = "unset";
  simctl_GetProtocolViolations(cameraId, text, sizeof(text));
  return text;
}

struct LiveChange {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything. The camera and
  // the ring memories therefore come in as parameters.
  int (*change)(CTarn& camera, const std::vector<Memory>& ring);  // a status
  const char* violation;  // part of the text of the violation it is; null for an allowed change
};

void PrintTo(const LiveChange& c, std::ostream* os) { *os << c.name; }

// Frees a memory that was never added to the sequence, which is allowed while live. A failed
// allocation returns -1, so it shows up as a wrong status in the test.
int FreeAnotherMemory(CTarn& c, const std::vector<Memory>&) {
  Memory other;
  if (c.AllocImageMem(64, 48, 32, &other.address, &other.id) != 0) return -1;
  return c.FreeImageMem(other.address, other.id);
}

// The ring's images are 64x48, which is where the old sizes in the texts come from, and r[1] is
// the memory with id 2. The allowed cases mark the border: moving the image keeps its size, and
// setting colour mode 0 again changes nothing.
const LiveChange kLiveChanges[] = {
    {"ColorModeChanged", [](CTarn& c, const std::vector<Memory>&) { return c.SetColorMode(1); },
     "tn_SetColorMode: colour mode 0 to 1 while live"},
    {"SequenceMemoryFreed",
     [](CTarn& c, const std::vector<Memory>& r) { return c.FreeImageMem(r[1].address, r[1].id); },
     "tn_FreeImageMem: memory 2 freed while live"},
    {"ImageSizeChanged", [](CTarn& c, const std::vector<Memory>&) { return c.SetImageSize(32, 24); },
     "tn_AOI: image size 64x48 to 32x24 while live"},
    {"ImageAoiResized", [](CTarn& c, const std::vector<Memory>&) { return c.SetImageAOI(8, 4, 48, 32); },
     "tn_AOI: image size 64x48 to 48x32"},
    {"ImageFormatSelected", [](CTarn& c, const std::vector<Memory>&) { return c.SetImageFormat(13); },
     "tn_ImageFormat: image format 13 selected"},
    {"SubsamplingChanged", [](CTarn& c, const std::vector<Memory>&) { return c.SetSubsampling(0x3); },
     "tn_SetSubSampling: mode 0 to 3"},
    {"BinningChanged", [](CTarn& c, const std::vector<Memory>&) { return c.SetBinning(0x3); },
     "tn_SetBinning: mode 0 to 3"},
    {"ImageMoved", [](CTarn& c, const std::vector<Memory>&) { return c.SetImagePos(8, 4); }, nullptr},
    {"SameColorModeSet", [](CTarn& c, const std::vector<Memory>&) { return c.SetColorMode(0); }, nullptr},
    {"FrameRateChanged", [](CTarn& c, const std::vector<Memory>&) { return SetFrameRate(c, 10.0); }, nullptr},
    {"OtherMemoryFreed", FreeAnotherMemory, nullptr},
};

// A change while live, on a camera that counts (false) or refuses (true) such changes.
class LiveReconfiguration : public SimulatorTest, public ::testing::WithParamInterface<std::tuple<LiveChange, bool>> {};

// Runs each of the 11 changes with both settings, 22 tests in all. The setting decides only
// whether a violation is carried out; it is counted either way.
TEST_P(LiveReconfiguration, IsCountedOrRefusedAsAViolation) {
  const LiveChange& c = std::get<0>(GetParam());
  const bool refuse = std::get<1>(GetParam());
  OpenWithRing(refuse ? "live_reconfigure = refuse" : "live_reconfigure = count");
  StartLive();
  // Taken after the start, so that the live flag is the same in both snapshots. Comparing them
  // byte by byte relies on SimCameraState holding nothing that moves by itself as frames arrive.
  const SimCameraState before = StateOf(1);
  const int status = c.change(*camera, ring);
  const SimCameraState after = StateOf(1);
  // An allowed change must succeed without being counted even when the scenario says refuse, so
  // this branch does not look at the setting.
  if (c.violation == nullptr) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
    EXPECT_EQ(LastViolation(1), "");
    return;
  }
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 1);
  // Id 0 gives the total over the cameras, which equals camera 1's count because no other camera
  // is used.
  EXPECT_EQ(simctl_GetProtocolViolations(0, nullptr, 0), 1);
  EXPECT_NE(LastViolation(1).find(std::string("camera 1: ") + c.violation), std::string::npos) << LastViolation(1);
  if (refuse) {
    EXPECT_EQ(status, -1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "a refused change changed the camera";
    EXPECT_NE(std::string(camera->GetLastErrorText()).find("not allowed while live"), std::string::npos);
  } else {
    EXPECT_EQ(status, 0);
    // Status 0 alone would not prove that the change took effect, so the state must differ too.
    EXPECT_NE(std::memcmp(&before, &after, sizeof(before)), 0) << "a counted change was not made";
  }
  // Neither a counted nor a refused change may stop the live video.
  EXPECT_EQ(after.live, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveReconfiguration,
                         ::testing::Combine(::testing::ValuesIn(kLiveChanges), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<LiveChange, bool>>& info) {
                           // Adds the setting to the case name, as in ColorModeChangedRefused,
                           // because test names within a suite must be unique.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Refused" : "Counted");
                         });

// What is forbidden while live is allowed before the start and after the stop.
TEST_F(SimulatorTest, ACleanLiveCycleHasNoViolations) {
  OpenWithRing();
  ASSERT_EQ(camera->SetColorMode(1), 0);
  StartLive();
  // Waits until frames have really arrived, so that the cycle covers a running camera and not just
  // a start followed by a stop.
  ASSERT_EQ(simctl_WaitForFrames(1, 3, testing_support::kHangTimeoutMs), 0);
  // Must come before the calls below: the same colour mode, size, subsampling and free calls count
  // as violations while the camera is live.
  ASSERT_EQ(camera->StopLiveVideo(0), 0);
  EXPECT_EQ(camera->SetColorMode(0), 0);
  EXPECT_EQ(camera->SetImageSize(32, 24), 0);
  EXPECT_EQ(camera->SetSubsampling(0x3), 0);
  // These memories still belong to the sequence; freeing them is no violation once the camera has
  // stopped.
  for (const Memory& memory : ring) EXPECT_EQ(camera->FreeImageMem(memory.address, memory.id), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(0, nullptr, 0), 0);
  EXPECT_EQ(LastViolation(0), "");
}

// Makes two violations, then checks that the counts survive the camera's removal and end with the
// scenario reset.
TEST_F(SimulatorTest, ViolationsOutliveTheCameraUntilTheScenarioReset) {
  OpenWithRing();
  StartLive();
  // OpenWithRing got no live_reconfigure key here, so this also shows the default: the change is
  // counted and still succeeds.
  ASSERT_EQ(camera->SetColorMode(1), 0);
  ASSERT_EQ(camera->FreeImageMem(ring[0].address, ring[0].id), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 2);
  // The text belongs to the latest violation, the free of ring[0] with id 1, and not to the colour
  // mode change before it.
  EXPECT_NE(LastViolation(1).find("memory 1 freed"), std::string::npos) << LastViolation(1);
  ASSERT_EQ(simctl_RemoveCamera(1), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 2);
  EXPECT_EQ(simctl_GetProtocolViolations(0, nullptr, 0), 2);
  // Counts are kept per camera, so camera 2 stays at 0 while the total is 2.
  EXPECT_EQ(simctl_GetProtocolViolations(2, nullptr, 0), 0);
  ASSERT_EQ(simctl_ResetScenario(), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
  EXPECT_EQ(simctl_GetProtocolViolations(0, nullptr, 0), 0);
  EXPECT_EQ(LastViolation(0), "");
}

TEST_F(SimulatorTest, AnUnknownLiveReconfigureValueIsRefused) {
  EXPECT_EQ(simctl_LoadScenario(OneCamera("live_reconfigure = sometimes").c_str()), -1);
  // Looks just for the key's name, which leaves the rest of the message free to change.
  EXPECT_NE(std::string(simctl_GetLastError()).find("live_reconfigure"), std::string::npos) << simctl_GetLastError();
}

}  // namespace
}  // namespace simulator_test

// The zoom's factor list and the counts a camera reports, as scenario keys: the list and its range
// as the camera answers them, a count that disagrees with the list, and malformed values refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// Command 5 fills this as three consecutive doubles, so the order and type of the members must
// stay.
struct ZoomRange {
  double minimum, maximum, increment;
};

int Zoom(CTarn& camera, UINT command, void* record, UINT size) {
  return CallEntry<PFN_tn_Zoom>("tn_Zoom", camera.Handle(), command, record, size);
}

TEST_F(SimulatorTest, ZoomFactorsKeyGivesTheListAndItsRange) {
  Open(OneCamera("zoom_factors = 1.0, 1.5, 2.0"));
  INT count = 0;
  // Command 1 answers the number of factors, 2 the factors themselves and 5 their range; the size
  // passed is that of the whole buffer, 24 bytes for three factors.
  ASSERT_EQ(Zoom(*camera, 1, &count, sizeof(count)), 0);
  EXPECT_EQ(count, 3);
  double factors[3] = {};
  ASSERT_EQ(Zoom(*camera, 2, factors, sizeof(factors)), 0);
  EXPECT_EQ(factors[2], 2.0);
  ZoomRange range = {};
  ASSERT_EQ(Zoom(*camera, 5, &range, sizeof(range)), 0);
  EXPECT_EQ(range.minimum, 1.0);
  EXPECT_EQ(range.maximum, 2.0);
  // The distance between neighbouring factors, 1.5 - 1.0. With a single factor there is no
  // neighbour, and the step is 0.
  EXPECT_EQ(range.increment, 0.5);
  EXPECT_EQ(StateOf(1).zoomFactor, 1.0);
}

TEST_F(SimulatorTest, ASingleZoomFactorHasAStepOfZero) {
  Open(OneCamera("zoom_factors = 2.0"));
  ZoomRange range = {};
  ASSERT_EQ(Zoom(*camera, 5, &range, sizeof(range)), 0);
  EXPECT_EQ(range.increment, 0.0);
}

TEST_F(SimulatorTest, CountKeysAreWhatTheCameraAnswers) {
  // Neither number is corrected to a plausible one: -1 comes back although no list can have that
  // length, and 2000000000 still fits a 32-bit INT.
  Open(OneCamera("zoom_count = -1\nmax_faces = 2000000000"));
  INT count = 0;
  ASSERT_EQ(Zoom(*camera, 1, &count, sizeof(count)), 0);
  EXPECT_EQ(count, -1);
  ASSERT_EQ(CallEntry<PFN_tn_FaceDetection>("tn_FaceDetection", camera->Handle(), 14u, &count,
                                            static_cast<UINT>(sizeof(count))),
            0);
  EXPECT_EQ(count, 2000000000);
}

TEST_F(SimulatorTest, MalformedZoomKeysAreRefused) {
  // In turn a falling list, a factor of 0, an empty list, a word among the factors, a fractional
  // count, and a count too large for 32 bits.
  for (const char* keys : {"zoom_factors = 2.0, 1.0", "zoom_factors = 0", "zoom_factors = ", "zoom_factors = 1.0, x",
                           "zoom_count = 1.5", "max_faces = 5000000000"}) {
    EXPECT_EQ(simctl_LoadScenario(OneCamera(keys).c_str()), -1) << keys;
    EXPECT_STRNE(simctl_GetLastError(), "") << keys;
  }
}

}  // namespace
}  // namespace simulator_test

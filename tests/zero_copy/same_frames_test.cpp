// Both deliveries hand the Sample Grabber the same frames, stamp and content, in every colour
// mode, and the copy path stays what it was when zero copy is off.
#include "tests/zero_copy/zero_copy_fixture.h"

namespace zero_copy_test {
namespace {

struct ModeCase {
  const char* name;
  int colorMode;
  const GUID* subtype;
};

class SameFrames : public ZeroCopyTest, public ::testing::WithParamInterface<ModeCase> {};

// The copy run comes first and serves as the reference for the zero-copy run.
TEST_P(SameFrames, ReachTheSampleGrabberInBothDeliveries) {
  constexpr int kFrames = 8;
  UseDelivery(Delivery::kCopy);
  const std::vector<SeenFrame> copied = CaptureTriggered(GetParam().colorMode, *GetParam().subtype, kFrames);
  // CaptureTriggered returns a vector, so a fatal failure inside it shows only in this flag.
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Lending());
  EXPECT_EQ(LentPeak(), 0);
  // Needed between the runs: the second needs a new filter to pick up the changed setting, and
  // frame copies still counted from the first would make Lending() false.
  ASSERT_NO_FATAL_FAILURE(StartAgain());

  UseDelivery(Delivery::kZeroCopy);
  const std::vector<SeenFrame> lent = CaptureTriggered(GetParam().colorMode, *GetParam().subtype, kFrames);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Lending());
  EXPECT_GE(LentPeak(), 1);
  // The graph is stopped by now, so every lent memory must be back and unlocked.
  EXPECT_EQ(CameraState().lockedMemoryCount, 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);

  ASSERT_EQ(copied.size(), static_cast<size_t>(kFrames));
  // Equal sizes keep lent[i] in range in the loop below.
  ASSERT_EQ(lent.size(), copied.size());
  for (size_t i = 0; i < copied.size(); ++i) {
    // Frame numbers start at 1 after a reset: sample 0 is frame 1 and sample 7 is frame 8.
    EXPECT_EQ(copied[i].frameNumber, i + 1) << "sample " << i;
    EXPECT_TRUE(lent[i] == copied[i]) << "sample " << i << ": frame " << lent[i].frameNumber << " hash "
                                      << lent[i].contentHash << ", copied frame " << copied[i].frameNumber << " hash "
                                      << copied[i].contentHash;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SameFrames,
                         ::testing::Values(ModeCase{"Rgb32", 0, &MEDIASUBTYPE_RGB32},
                                           ModeCase{"Rgb24", 1, &MEDIASUBTYPE_RGB24},
                                           ModeCase{"Uyvy", 12, &MEDIASUBTYPE_UYVY}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zero_copy_test

// Both deliveries into Wine's AVI Mux, the triggered camera straight into the mux: the
// zero_copy_avi_same_frames test reads both files back with ffmpeg and compares them byte for
// byte, frame by frame.
#include <fstream>
#include <string>

#include "tests/support/avi_capture.h"
#include "tests/support/gui_session.h"
#include "tests/zero_copy/zero_copy_fixture.h"
#include "tools/graphkit/graph_helpers.h"

namespace zero_copy_test {
namespace {

constexpr long kFrames = 25;

class IntoTheAviMux : public ZeroCopyTest {
 protected:
  // The RGB32 frames of kFrames triggers into the file; the delivered count beside it.
  void Capture(Delivery delivery, const wchar_t* file) {
    UseDelivery(delivery);
    UseSmallCamera(0, 1);
    CreateFilter();
    const std::wstring path = testing_support::ArtefactPath(file);
    testing_support::AviWriter writer;
    ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
    CMediaType format = SetListedFormat(ListedIndexOf(MEDIASUBTYPE_RGB32));
    ASSERT_TRUE(format.IsValid());
    ComPtr<IPin> muxIn;
    graphkit::FindPin(writer.mux.Get(), PINDIR_INPUT, muxIn.GetAddressOf());
    ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), muxIn.Get(), &format), S_OK);
    const long delivered = RunTriggeredFrames(kFrames);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(delivered, kFrames);
    EXPECT_EQ(Lending(), delivery == Delivery::kZeroCopy) << "the mux takes the camera's memories read-only";
    EXPECT_EQ(CameraState().lockedMemoryCount, 0);
    EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
    std::ofstream(std::string(path.begin(), path.end()) + ".frames") << delivered << "\n";
    writer.Reset();
  }
};

TEST_F(IntoTheAviMux, WritesTheSameFramesInBothDeliveries) {
  ASSERT_NO_FATAL_FAILURE(Capture(Delivery::kCopy, L"copied_rgb32.avi"));
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  ASSERT_NO_FATAL_FAILURE(Capture(Delivery::kZeroCopy, L"lent_rgb32.avi"));
}

}  // namespace
}  // namespace zero_copy_test

/*
 * Puts camera 1 into a known capture state and reads back the frames it wrote. Configure stores
 * the size that AllocRing then allocates with, so it has to run first when a test wants another
 * size than 64 by 48. StartFreeRunning chains both, then registers the event and starts capture.
 */
#include "tests/acquisition/live_fixture.h"

namespace acquisition_test {

void LiveTest::SetUp() {
  // A failed ASSERT only leaves the function it stands in; this wrapper ends the setup here too,
  // so no camera is opened on a broken fixture.
  ASSERT_NO_FATAL_FAILURE(CameraTest::SetUp());
  Open();
}

void LiveTest::Configure(int colorMode, int w, int h, double fps, int triggerMode) {
  width = w;
  height = h;
  ASSERT_EQ(simctl_ConfigureLive(1, colorMode, w, h, fps, triggerMode), 0) << simctl_GetLastError();
}

std::vector<Memory> LiveTest::AllocRing(int count, int bitsPerPixel) {
  std::vector<Memory> ring(static_cast<size_t>(count));
  for (Memory& memory : ring) {
    EXPECT_EQ(camera->AllocImageMem(width, height, bitsPerPixel, &memory.address, &memory.id), 0);
    EXPECT_NE(memory.address, nullptr);
    EXPECT_NE(memory.id, 0);
  }
  EXPECT_TRUE(camera->ClearSequence());
  for (const Memory& memory : ring) EXPECT_TRUE(camera->AddToSequence(memory.id, memory.address));
  return ring;
}

std::vector<Memory> LiveTest::StartFreeRunning(double fps, int w, int h) {
  Configure(0, w, h, fps);
  std::vector<Memory> ring = AllocRing(3, 32);
  // Registered before capture starts, so that even the first frame can signal it.
  Register(frame, 2);
  EXPECT_EQ(camera->CaptureVideo(0), 0);
  return ring;
}

void LiveTest::Register(const Event& event, UINT kind) {
  ASSERT_EQ(camera->InitEvent(event.Handle(), kind), 0);
  ASSERT_EQ(camera->EnableEvent(kind), 0);
}

std::vector<char> LiveTest::CopyOf(const Memory& memory) {
  INT w = 0, h = 0, bits = 0, pitch = 0;
  EXPECT_EQ(camera->InquireImageMem(memory.address, memory.id, &w, &h, &bits, &pitch), 0);
  std::vector<char> copy(static_cast<size_t>(pitch) * static_cast<size_t>(h));
  // A pitch or height of 0 gives an empty vector, whose data() may be null.
  if (!copy.empty()) {
    EXPECT_EQ(camera->CopyImageMem(memory.address, memory.id, copy.data()), 0);
  }
  return copy;
}

sim::FrameStamp LiveTest::StampOf(const Memory& memory) {
  std::vector<char> copy = CopyOf(memory);
  sim::FrameStamp stamp;
  EXPECT_TRUE(sim::ReadFrameStamp(copy.data(), copy.size(), &stamp)) << "memory " << memory.id;
  return stamp;
}

bool LiveTest::WaitForFrames(long long frames) {
  return simctl_WaitForFrames(1, frames, testing_support::kHangTimeoutMs) == 0;
}

}  // namespace acquisition_test

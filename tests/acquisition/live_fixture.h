// Fixture of the acquisition tests: camera 1 opened through the camera object, with helpers for a
// ring of image memories and for camera events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/tarn.h"
#include "sim/frame_stamp.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/wait.h"

namespace acquisition_test {

struct Memory {
  char* address = nullptr;
  INT id = 0;
};

// An auto-reset event, closed with the object.
class Event {
 public:
  Event() : m_handle(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(m_handle); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  HANDLE Handle() const { return m_handle; }
  bool Wait(DWORD milliseconds) const { return WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0; }

 private:
  HANDLE m_handle;
};

// The shared camera fixture with camera 1 of the default scenario opened.
class LiveTest : public testing_support::CameraTest {
 protected:
  void SetUp() override;

  // Sets camera 1's colour mode, size, frame rate and trigger mode.
  void Configure(int colorMode, int width, int height, double fps, int triggerMode = 0);
  // Allocates `count` memories of the configured size and makes them the sequence, in order.
  std::vector<Memory> AllocRing(int count, int bitsPerPixel);
  // RGB32 frames of this size at this rate into a ring of three, with the frame event registered;
  // live capture started.
  std::vector<Memory> StartFreeRunning(double fps, int w = 64, int h = 48);
  // Registers and enables an event of this kind.
  void Register(const Event& event, UINT kind);
  // A copy of a memory made by the library (safe while the camera writes into it).
  std::vector<char> CopyOf(const Memory& memory);
  // The stamp of a memory; fails the test when it has none.
  sim::FrameStamp StampOf(const Memory& memory);
  // Waits until the camera completed at least `frames` frames in all; false only when it hangs.
  bool WaitForFrames(long long frames);

  Event frame;
  int width = 64;
  int height = 48;
};

}  // namespace acquisition_test

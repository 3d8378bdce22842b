// What the acquisition family's files share: camera access for the models, event signalling, the
// frame producer and stopping live capture without deadlocks.
#pragma once

#include <mutex>

#include "sim/sim_camera.h"

namespace sim {

constexpr INT kEventFrame = 2;
constexpr INT kEventTransferFailed = 8;
constexpr INT kEventReconnected = 9;
constexpr INT kEventRemoved = 128;
// The notification message of tn_EnableMessage: the kind as wParam, the camera handle as lParam.
constexpr UINT kNotificationMessage = WM_USER + 0x100;

// Runs body(camera) under Lib().lock for an open, plugged-in camera; else the failing status.
template <class Body>
INT WithOpenCamera(HCAM handle, Body body) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT status = kSuccess;
  SimCamera* camera = OpenCamera(handle, &status);
  return camera != nullptr ? body(*camera) : status;
}

// The same for calls that only release something: they also work while the camera is unplugged.
template <class Body>
INT WithCamera(HCAM handle, Body body) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  SimCamera* camera = FindByHandle(handle);
  return camera != nullptr ? body(*camera) : kInvalidHandle;
}

// Bits per pixel of a colour mode (0 for a mode the simulator does not know) and bytes per pixel.
INT BitsOfColorMode(INT colorMode);
inline INT BytesOfBits(INT bits) { return (bits + 7) / 8; }

// Signals the client's event of this kind if it is registered and enabled. Lock held.
void SignalEvent(SimCamera& camera, INT kind);

// The memory with this id, if its address matches too; null otherwise.
ImageMemory* FindMemory(SimCamera& camera, const char* address, INT memoryId);

// Completes one frame into the next writable memory, or counts a failed transfer. `deadline`
// (performance counter) is when a free-running frame was due, 0 for a triggered one. Lock held.
void ProduceFrame(SimCamera& camera, int64_t deadline = 0);

// A frame thread taken from its camera: its destruction waits for the thread to end. It must be
// destroyed after Lib().lock was released, so declare it before the lock guard.
class LiveStop {
 public:
  LiveStop() = default;
  explicit LiveStop(LiveThread* thread) : m_thread(thread) {}
  LiveStop(LiveStop&& other) noexcept : m_thread(other.m_thread) { other.m_thread = nullptr; }
  LiveStop& operator=(LiveStop&& other) noexcept;
  LiveStop(const LiveStop&) = delete;
  LiveStop& operator=(const LiveStop&) = delete;
  ~LiveStop() { Join(); }

 private:
  void Join();
  LiveThread* m_thread = nullptr;
};

// Starts the camera's frame thread (nothing when it runs); false when it cannot be started.
bool StartLive(SimCamera& camera);
// Ends live capture (the video-started state and pending triggers too): no frame is produced
// once the lock is released. Lock held.
LiveStop StopLive(SimCamera& camera);
// Lets a waiting frame thread look again (a trigger, a resume). Lock held.
void WakeLive(SimCamera& camera);
// Everything a closing camera gives up: live capture, memories, sequence, events. Lock held.
LiveStop ReleaseAcquisition(SimCamera& camera);

}  // namespace sim

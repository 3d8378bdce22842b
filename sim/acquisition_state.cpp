// The acquisition family's state: events, memory lookup and what a closing camera gives up.
#include "sim/acquisition.h"

namespace sim {

// Closes the handles still registered; ReleaseAcquisition empties this map after closing, so no
// handle is closed twice.
AcquisitionModel::~AcquisitionModel() {
  for (auto& entry : events)
    if (entry.second.handle != nullptr) CloseHandle(entry.second.handle);
}

// These are bits that carry the pixel, not storage: BytesOfBits rounds 30 up to 4 bytes, and 15 or
// 12 up to 2.
INT BitsOfColorMode(INT colorMode) {
  switch (colorMode) {
    case 0:
    case 23:
    case 24:
    case 128:
    case 152:
      return 32;
    case 25:
    case 153:
      return 30;
    case 1:
    case 129:
      return 24;
    case 2:
    case 12:
    case 28:
    case 29:
      return 16;
    case 3:
      return 15;
    case 26:
    case 27:
      return 12;
    case 6:
    case 7:
    case 11:
      return 8;
    default:
      return 0;
  }
}

void SignalEvent(SimCamera& camera, INT kind) {
  auto window = camera.acquisition.messageWindows.find(kind);
  // Window message and event are independent, so a kind can trigger both. A post that fails is not
  // counted.
  if (window != camera.acquisition.messageWindows.end() &&
      PostMessage(window->second, kNotificationMessage, static_cast<WPARAM>(kind), static_cast<LPARAM>(camera.handle)))
    ++camera.acquisition.messagesPosted;
  auto found = camera.acquisition.events.find(kind);
  if (found != camera.acquisition.events.end() && found->second.enabled) SetEvent(found->second.handle);
}

ImageMemory* FindMemory(SimCamera& camera, const char* address, INT memoryId) {
  auto found = camera.acquisition.memories.find(memoryId);
  // The id alone is not enough: a stale address paired with a reused id must not reach another
  // memory.
  if (found == camera.acquisition.memories.end() || found->second.data != address) return nullptr;
  return &found->second;
}

LiveStop ReleaseAcquisition(SimCamera& camera) {
  // Capture stops before the memories are cleared, so no frame is produced into freed ones. The
  // returned LiveStop waits for the thread when destroyed, which the caller must let happen after
  // releasing the lock.
  LiveStop stopping = StopLive(camera);
  AcquisitionModel& model = camera.acquisition;
  for (auto& entry : model.events)
    if (entry.second.handle != nullptr) CloseHandle(entry.second.handle);
  model.events.clear();
  model.messageWindows.clear();
  model.messagesPosted = 0;
  model.memories.clear();
  model.sequence.clear();
  model.nextSequenceIndex = 0;
  model.activeMemoryId = 0;
  model.lastCompletedId = 0;
  model.paused = false;
  model.transferFailuresToInject = 0;
  model.vsyncCount = 0;
  model.framesCompleted = 0;
  return stopping;
}

}  // namespace sim

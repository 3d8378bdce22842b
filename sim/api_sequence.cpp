// The capture sequence and the locks that keep the camera out of a memory being read.
#include <algorithm>
#include <cstring>

#include "sim/acquisition.h"
#include "sim/model_table.h"
#include "sim/protocol_violations.h"

namespace sim {
namespace {

constexpr INT kIgnoreNumber = -1;

ImageMemory* FindByAddress(AcquisitionModel& model, const char* address) {
  for (auto& entry : model.memories)
    if (entry.second.data == address) return &entry.second;
  return nullptr;
}

size_t StampBytes(const ImageMemory& memory) { return std::min(memory.Bytes(), kFrameStampSize); }

// Lock and unlock name the memory by its address; the number is its memory id or -1. The camera
// never writes a locked memory, so a stamp that changed between lock and unlock was written by
// the client, which was only lent the memory to read. Unlocking only releases the memory, so it
// works while the camera is unplugged too: a client still reading frames at the removal gives
// them back afterwards.
INT SetLocked(HCAM handle, INT number, char* address, bool locked) {
  auto body = [&](SimCamera& camera) -> INT {
    ImageMemory* memory = address != nullptr ? FindByAddress(camera.acquisition, address) : nullptr;
    if (memory == nullptr || (number != kIgnoreNumber && number != memory->id))
      return Fail(camera, kInvalidParameter, "no such sequence memory");
    const size_t stamp = StampBytes(*memory);
    if (locked) {
      std::memcpy(memory->stampAtLock.data(), memory->data, stamp);
    } else if (memory->locked && std::memcmp(memory->stampAtLock.data(), memory->data, stamp) != 0) {
      RecordLockedMemoryViolation(camera, "tn_UnlockSeqBuf", memory->id, "written");
    }
    memory->locked = locked;
    return kSuccess;
  };
  return locked ? WithOpenCamera(handle, body) : WithCamera(handle, body);
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_AddToSequence, (HCAM hCam, char* pcMem, INT nMemId)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    if (FindMemory(camera, pcMem, nMemId) == nullptr) return Fail(camera, kInvalidParameter, "no such image memory");
    if (std::find(model.sequence.begin(), model.sequence.end(), nMemId) != model.sequence.end())
      return Fail(camera, kInvalidParameter, "the memory is already in the sequence");
    model.sequence.push_back(nMemId);
    return kSuccess;
  });
}

SIM_MODEL(tn_ClearSequence, (HCAM hCam)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    model.sequence.clear();
    model.nextSequenceIndex = 0;
    model.lastCompletedId = 0;
    return kSuccess;
  });
}

// Number and current address name the memory written next (1-based position in the sequence),
// the last address the memory completed most recently; 0 and null before the first frame.
SIM_MODEL(tn_GetActSeqBuf, (HCAM hCam, INT* pnNum, char** ppcMem, char** ppcMemLast)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    auto last = model.memories.find(model.lastCompletedId);
    bool started = last != model.memories.end() && !model.sequence.empty();
    INT number = started ? static_cast<INT>(model.nextSequenceIndex) + 1 : 0;
    auto next = started ? model.memories.find(model.sequence[model.nextSequenceIndex]) : model.memories.end();
    char* current = next != model.memories.end() ? next->second.data : nullptr;
    if (pnNum != nullptr) *pnNum = number;
    if (ppcMem != nullptr) *ppcMem = current;
    if (ppcMemLast != nullptr) *ppcMemLast = started ? last->second.data : nullptr;
    return kSuccess;
  });
}

SIM_MODEL(tn_LockSeqBuf, (HCAM hCam, INT nNum, char* pcMem)) { return SetLocked(hCam, nNum, pcMem, true); }

SIM_MODEL(tn_UnlockSeqBuf, (HCAM hCam, INT nNum, char* pcMem)) { return SetLocked(hCam, nNum, pcMem, false); }

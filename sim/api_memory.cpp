// Image memories: allocation (by the library or by the client), inquiry, copies, the active memory.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "sim/acquisition.h"
#include "sim/copy_gate.h"
#include "sim/frame_copy.h"
#include "sim/model_table.h"
#include "sim/protocol_violations.h"

namespace sim {
namespace {

constexpr INT kMaxSide = 16384;

bool KnownDepth(INT bits) {
  switch (bits) {
    case 8:
    case 12:
    case 15:
    case 16:
    case 24:
    case 30:
    case 32:
      return true;
    default:
      return false;
  }
}

// Line length in bytes: the pixels, the scenario's padding, rounded up to its alignment.
INT PitchFor(const AcquisitionModel& model, INT width, INT bits) {
  INT bytes = width * BytesOfBits(bits) + model.pitchPadding;
  INT align = model.pitchAlign > 0 ? model.pitchAlign : 1;
  return (bytes + align - 1) / align * align;
}

// Checks the geometry and fills in a new memory; the caller gives it its pixels.
INT NewMemory(SimCamera& camera, INT width, INT height, INT bits, ImageMemory* memory) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !KnownDepth(bits))
    return Fail(camera, kInvalidParameter, "bad image memory geometry");
  AcquisitionModel& model = camera.acquisition;
  memory->id = model.nextMemoryId;
  memory->width = width;
  memory->height = height;
  memory->bits = bits;
  memory->pitch = PitchFor(model, width, bits);
  return kSuccess;
}

ImageMemory& Keep(AcquisitionModel& model, ImageMemory&& memory) {
  ++model.nextMemoryId;
  INT id = memory.id;
  return model.memories.emplace(id, std::move(memory)).first->second;
}

void Forget(AcquisitionModel& model, INT memoryId) {
  auto position = std::find(model.sequence.begin(), model.sequence.end(), memoryId);
  if (position != model.sequence.end()) {
    size_t index = static_cast<size_t>(position - model.sequence.begin());
    model.sequence.erase(position);
    if (model.nextSequenceIndex > index) --model.nextSequenceIndex;
    if (model.nextSequenceIndex >= model.sequence.size()) model.nextSequenceIndex = 0;
  }
  if (model.activeMemoryId == memoryId) model.activeMemoryId = 0;
  if (model.lastCompletedId == memoryId) model.lastCompletedId = 0;
  model.memories.erase(memoryId);
}

INT NoMemory(SimCamera& camera) { return Fail(camera, kInvalidParameter, "no such image memory"); }

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_AllocImageMem, (HCAM hCam, INT width, INT height, INT bitsPerPixel, char** ppcMem, INT* pnMemId)) {
  if (ppcMem == nullptr || pnMemId == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    ImageMemory memory;
    INT status = NewMemory(camera, width, height, bitsPerPixel, &memory);
    if (status != kSuccess) return status;
    memory.owned.reset(new (std::nothrow) char[memory.Bytes()]());
    if (!memory.owned) return Fail(camera, kNoSuccess, "out of memory");
    memory.data = memory.owned.get();
    ImageMemory& kept = Keep(camera.acquisition, std::move(memory));
    *ppcMem = kept.data;
    *pnMemId = kept.id;
    return kSuccess;
  });
}

// The client's block must hold pitch x height bytes for the pitch the library would choose.
SIM_MODEL(tn_SetAllocatedImageMem, (HCAM hCam, INT width, INT height, INT bitsPerPixel, char* pcMem, INT* pnMemId)) {
  if (pcMem == nullptr || pnMemId == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    ImageMemory memory;
    INT status = NewMemory(camera, width, height, bitsPerPixel, &memory);
    if (status != kSuccess) return status;
    memory.data = pcMem;
    *pnMemId = Keep(camera.acquisition, std::move(memory)).id;
    return kSuccess;
  });
}

SIM_MODEL(tn_GetImageMemPitch, (HCAM hCam, INT* pnPitch)) {
  if (pnPitch == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    auto found = camera.acquisition.memories.find(camera.acquisition.activeMemoryId);
    if (found == camera.acquisition.memories.end()) return Fail(camera, kNoSuccess, "no active image memory");
    *pnPitch = found->second.pitch;
    return kSuccess;
  });
}

// Freeing works also while the camera is unplugged: releasing never fails for a valid memory, not
// even a locked one, which is counted as a violation all the same.
SIM_MODEL(tn_FreeImageMem, (HCAM hCam, char* pcMem, INT nMemId)) {
  return WithCamera(hCam, [&](SimCamera& camera) -> INT {
    const ImageMemory* memory = FindMemory(camera, pcMem, nMemId);
    if (memory == nullptr) return NoMemory(camera);
    if (memory->locked) RecordLockedMemoryViolation(camera, "tn_FreeImageMem", nMemId, "freed");
    if (IsLiveTarget(camera, nMemId)) {
      INT status = CheckLiveChange(camera, "tn_FreeImageMem", "memory " + std::to_string(nMemId) + " freed");
      if (status != kSuccess) return status;
    }
    Forget(camera.acquisition, nMemId);
    return kSuccess;
  });
}

SIM_MODEL(tn_InquireImageMem,
          (HCAM hCam, char* pcMem, INT nMemId, INT* pnWidth, INT* pnHeight, INT* pnBits, INT* pnPitch)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    const ImageMemory* memory = FindMemory(camera, pcMem, nMemId);
    if (memory == nullptr) return NoMemory(camera);
    const std::pair<INT*, INT> outputs[] = {
        {pnWidth, memory->width}, {pnHeight, memory->height}, {pnBits, memory->bits}, {pnPitch, memory->pitch}};
    for (const auto& output : outputs)
      if (output.first != nullptr) *output.first = output.second;
    return kSuccess;
  });
}

// Copies pitch x height bytes. A memory the client has locked (tn_LockSeqBuf) stays as it is
// until it is unlocked, so it is copied outside the library's lock: a long copy then holds up
// neither the frame thread nor the client's other calls. Any other memory is copied under the
// lock, so a frame is never half written.
SIM_MODEL(tn_CopyImageMem, (HCAM hCam, char* pcSource, INT nMemId, char* pcDest)) {
  if (pcDest == nullptr) return kInvalidParameter;
  const char* lockedSource = nullptr;
  size_t bytes = 0;
  const INT status = WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    const ImageMemory* memory = FindMemory(camera, pcSource, nMemId);
    if (memory == nullptr) return NoMemory(camera);
    if (memory->locked) {
      lockedSource = memory->data;
      bytes = memory->Bytes();
    } else {
      CopyFrame(pcDest, memory->data, memory->Bytes());
    }
    return kSuccess;
  });
  if (lockedSource != nullptr) {
    PassCopyGate();
    CopyFrame(pcDest, lockedSource, bytes);
  }
  return status;
}

SIM_MODEL(tn_CopyImageMemLines, (HCAM hCam, char* pcSource, INT nMemId, INT nLines, char* pcDest)) {
  if (pcDest == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    const ImageMemory* memory = FindMemory(camera, pcSource, nMemId);
    if (memory == nullptr) return NoMemory(camera);
    if (nLines <= 0 || nLines > memory->height) return Fail(camera, kInvalidParameter, "bad line count");
    std::memcpy(pcDest, memory->data, static_cast<size_t>(memory->pitch) * static_cast<size_t>(nLines));
    return kSuccess;
  });
}

SIM_MODEL(tn_SetImageMem, (HCAM hCam, char* pcMem, INT nMemId)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    if (FindMemory(camera, pcMem, nMemId) == nullptr) return NoMemory(camera);
    camera.acquisition.activeMemoryId = nMemId;
    return kSuccess;
  });
}

// The memory chosen with tn_SetImageMem; without one the memory completed last, else the first
// of the sequence.
SIM_MODEL(tn_GetActiveImageMem, (HCAM hCam, char** ppcMem, INT* pnMemId)) {
  if (ppcMem == nullptr || pnMemId == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    for (INT id : {model.activeMemoryId, model.lastCompletedId, model.sequence.empty() ? 0 : model.sequence.front()}) {
      auto found = model.memories.find(id);
      if (found == model.memories.end()) continue;
      *ppcMem = found->second.data;
      *pnMemId = id;
      return kSuccess;
    }
    *ppcMem = nullptr;
    *pnMemId = 0;
    return Fail(camera, kNoSuccess, "no active image memory");
  });
}

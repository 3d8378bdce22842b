// Completing one frame: choosing the memory, drawing it, marking and stamping it and telling the
// client.
#include "sim/acquisition.h"
#include "sim/frame_clock.h"
#include "sim/frame_stamp.h"
#include "sim/test_pattern.h"

namespace sim {
namespace {

// The next memory of the sequence that is not locked, moving the sequence on; without a sequence
// the active memory. Null when every candidate is locked: the frame is lost.
ImageMemory* NextTarget(AcquisitionModel& model) {
  size_t count = model.sequence.size();
  for (size_t i = 0; i < count; ++i) {
    size_t index = (model.nextSequenceIndex + i) % count;
    auto found = model.memories.find(model.sequence[index]);
    if (found == model.memories.end() || found->second.locked) continue;
    model.nextSequenceIndex = (index + 1) % count;
    return &found->second;
  }
  if (count != 0) return nullptr;
  auto active = model.memories.find(model.activeMemoryId);
  return active != model.memories.end() && !active->second.locked ? &active->second : nullptr;
}

// The camera's colour mode when it fits the memory's depth, else the common mode of that depth.
INT ModeForMemory(INT colorMode, const ImageMemory& memory) {
  if (BytesOfBits(BitsOfColorMode(colorMode)) == BytesOfBits(memory.bits)) return colorMode;
  switch (BytesOfBits(memory.bits)) {
    case 4:
      return 0;
    case 3:
      return 1;
    case 2:
      return 2;
    default:
      return 6;
  }
}

void Render(SimCamera& camera, ImageMemory& memory, uint64_t frameNumber) {
  INT mode = ModeForMemory(camera.colorMode, memory);
  bool fullWrite = camera.acquisition.fullWrite;
  if (fullWrite || memory.drawnMode != mode) {
    DrawTestPattern(memory.data, memory.width, memory.height, memory.pitch, BytesOfBits(memory.bits), mode,
                    fullWrite ? frameNumber : 0);
    memory.drawnMode = mode;
  }
  DrawFrameMarker(memory.data, memory.width, memory.height, memory.pitch, BytesOfBits(memory.bits), mode, frameNumber);
  if (memory.Bytes() >= kFrameStampSize)
    WriteFrameStamp(memory.data, FrameStamp{camera.deviceId, frameNumber, static_cast<uint32_t>(memory.id)});
}

// When the frame was due and completed, and the rate the camera really delivers over its last
// frames: what tn_GetFramesPerSecond reports while live.
void RecordFrameTimes(SimCamera& camera, int64_t deadline) {
  constexpr size_t kWindow = 16;
  AcquisitionModel& model = camera.acquisition;
  const int64_t now = CounterNow();
  const int64_t frequency = CounterFrequency();
  model.frameTimes[model.framesCompleted % AcquisitionModel::kRecentFrames] = {deadline, now};
  std::deque<int64_t>& ticks = model.recentFrameTicks;
  ticks.push_back(now);
  while (ticks.size() > kWindow || (ticks.size() > 2 && now - ticks.front() > 2 * frequency)) ticks.pop_front();
  if (ticks.size() >= 2 && ticks.back() > ticks.front())
    camera.geometry.measuredFps = static_cast<double>(ticks.size() - 1) * static_cast<double>(frequency) /
                                  static_cast<double>(ticks.back() - ticks.front());
}

}  // namespace

void ProduceFrame(SimCamera& camera, int64_t deadline) {
  if (!camera.plugged) return;
  AcquisitionModel& model = camera.acquisition;
  ++model.vsyncCount;
  if (model.transferFailuresToInject > 0) {
    --model.transferFailuresToInject;
    SignalEvent(camera, kEventTransferFailed);
    return;
  }
  ImageMemory* target = NextTarget(model);
  if (target == nullptr) return;
  Render(camera, *target, ++model.framesCompleted);
  model.lastCompletedId = target->id;
  RecordFrameTimes(camera, deadline);
  RunFrameHooks(camera);
  SignalEvent(camera, kEventFrame);
}

}  // namespace sim

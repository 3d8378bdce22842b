// Simulated camera state of the acquisition family: image memories, the capture sequence, events
// and live capture.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "sim/frame_stamp.h"

namespace sim {

struct ImageMemory {
  INT id = 0;
  INT width = 0;
  INT height = 0;
  INT bits = 0;
  INT pitch = 0;
  char* data = nullptr;
  std::unique_ptr<char[]> owned;  // null for memory the client allocated itself
  bool locked = false;
  // The first bytes (the frame stamp) as tn_LockSeqBuf found them: its unlock compares them.
  std::array<char, kFrameStampSize> stampAtLock = {};
  INT drawnMode = -1;  // colour mode the pattern was last drawn in; -1 while not drawn

  size_t Bytes() const { return static_cast<size_t>(pitch) * static_cast<size_t>(height); }
};

// An event handed in by the client; the library keeps its own duplicate of the handle.
struct CameraEvent {
  HANDLE handle = nullptr;
  bool enabled = false;
};

// The frame thread of a live camera (frame_producer.cpp). The model's pointer stops a thread that
// is still running when the camera goes away without stopping it first.
struct LiveThread;
struct LiveThreadAbandon {
  void operator()(LiveThread* thread) const;
};
using LiveThreadPtr = std::unique_ptr<LiveThread, LiveThreadAbandon>;

struct AcquisitionModel {
  AcquisitionModel() = default;
  AcquisitionModel(const AcquisitionModel&) = delete;
  AcquisitionModel& operator=(const AcquisitionModel&) = delete;
  ~AcquisitionModel();

  // Scenario options.
  INT pitchPadding = 0;                // bytes added to every line
  INT pitchAlign = 1;                  // line length rounded up to a multiple of this
  bool fullWrite = false;              // redraw every byte of every frame instead of only the stamp
  bool refuseLiveReconfigure = false;  // live_reconfigure = refuse (sim/protocol_violations.h)

  std::map<INT, ImageMemory> memories;  // by memory id
  INT nextMemoryId = 1;
  INT activeMemoryId = 0;     // chosen by tn_SetImageMem; 0 while none
  std::vector<INT> sequence;  // memory ids in capture order
  size_t nextSequenceIndex = 0;
  INT lastCompletedId = 0;

  std::map<INT, CameraEvent> events;  // by event kind
  // Windows that get the library's notification message when the kind's event happens, by kind,
  // and the messages posted to them.
  std::map<INT, HWND> messageWindows;
  INT messagesPosted = 0;

  LiveThreadPtr live;  // set while live capture runs
  bool videoStarted = false;
  bool paused = false;
  int pendingTriggers = 0;
  int transferFailuresToInject = 0;
  LONG vsyncCount = 0;
  uint64_t framesCompleted = 0;
  std::deque<int64_t> recentFrameTicks;  // completion times of the last frames, for the measured rate
  // When frame n was due (0: released by a trigger or a freeze) and completed, in performance
  // counter ticks, at n % kRecentFrames: for latency and pacing figures. Under Lib().lock, written
  // by the thread that completes the frame (the frame thread, or a client freezing one).
  struct FrameTimes {
    int64_t deadline = 0;
    int64_t completion = 0;
  };
  static constexpr size_t kRecentFrames = 1024;
  std::array<FrameTimes, kRecentFrames> frameTimes{};
};

}  // namespace sim

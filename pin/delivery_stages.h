// Where the streaming thread's time goes: the pin sums, per delivered sample, the time of each
// stage of the delivery path. Benchmarks ask the pin for IDeliveryStageTimes; it is a diagnostic
// interface of this module, not part of the published SDK.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <atomic>

// Totals since the pin was made, in performance-counter ticks (ticksPerSecond of them a second).
struct DeliveryStageTotals {
  LONGLONG samples;       // samples that got a frame
  LONGLONG waitTicks;     // waiting for the frame-ready event (frames passed over while paused included)
  LONGLONG lockTicks;     // the pin lock, choosing the ring entry and locking the camera memory
  LONGLONG copyTicks;     // inquiring the memory, copying it into the sample and unlocking it
  LONGLONG stampTicks;    // time stamps and sync point
  LONGLONG deliverTicks;  // from a filled sample's return until the next one is asked for: downstream
                          // delivery and the next delivery buffer
  LONGLONG ticksPerSecond;
  LONGLONG lentPeak;  // the most samples holding a lent camera memory at once; 0 on the copy path
};

// {6A0D7C52-3B1E-4F7A-9C8D-2E5B41A7F0D3}
inline const IID IID_IDeliveryStageTimes = {
    0x6a0d7c52, 0x3b1e, 0x4f7a, {0x9c, 0x8d, 0x2e, 0x5b, 0x41, 0xa7, 0xf0, 0xd3}};

class IDeliveryStageTimes : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE GetStageTotals(DeliveryStageTotals* totals) = 0;
};

// The pin's accumulator. Written only by the streaming thread; read from any thread (each total
// is read atomically, the set as a whole is not a snapshot of one instant).
class DeliveryStageClock {
 public:
  enum Stage { kWait, kLock, kCopy, kStamp, kDeliver, kStageCount };

  static LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }
  // Adds the time since `since` to the stage; returns now, the start of the next stage.
  LONGLONG Add(Stage stage, LONGLONG since) {
    const LONGLONG now = Now();
    m_ticks[stage].fetch_add(now - since, std::memory_order_relaxed);
    return now;
  }
  void CountSample() { m_samples.fetch_add(1, std::memory_order_relaxed); }
  DeliveryStageTotals Totals() const;

 private:
  std::atomic<LONGLONG> m_ticks[kStageCount] = {};
  std::atomic<LONGLONG> m_samples{0};
};

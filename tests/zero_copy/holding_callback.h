// A Sample Grabber callback that keeps samples as a consumer that works on several frames at
// once does: each sample's frame is read as it arrives, the first `limit` samples are kept with
// a reference until the test lets them go, and with `stallNext` the next one waits inside the
// callback (the streaming thread in Deliver) until the test opens the gate.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <wrl/client.h>

#include <mutex>
#include <vector>

#include "tests/support/gate.h"
#include "tests/support/live_graph.h"

namespace zero_copy_test {

class HoldingCallback : public ISampleGrabberCB {
 public:
  struct Held {
    Microsoft::WRL::ComPtr<IMediaSample> sample;
    live_test::FrameContent atDelivery;
  };

  HoldingCallback(size_t limit, bool stallNext) : m_limit(limit), m_stallNext(stallNext) { m_released.Close(); }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP SampleCB(double, IMediaSample* sample) override;
  STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

  // Waits until `limit` samples are kept (and the next one waits in the callback).
  bool WaitUntilFull();
  // The kept samples' frames read again now.
  std::vector<live_test::FrameContent> ReadHeldAgain();
  std::vector<live_test::FrameContent> HeldAtDelivery();
  // Lets the waiting callback go and keeps no more samples.
  void OpenGate();
  void ReleaseHeld();
  size_t Arrived();

 private:
  const size_t m_limit;
  const bool m_stallNext;
  std::mutex m_lock;  // guards the fields below
  std::vector<Held> m_held;
  size_t m_arrived = 0;
  bool m_waiting = false;
  testing_support::Gate m_released;
};

}  // namespace zero_copy_test

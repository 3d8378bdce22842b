/*
 * Sorts each arriving sample under one mutex: it is let through, kept with the content read on
 * arrival, or held at the gate on its own thread. The test's waits and read-backs take the same
 * mutex and so see the list and the counters agree. Opening the gate ends the keeping but leaves
 * the list alone; ReleaseHeld empties it.
 */
#include "tests/zero_copy/holding_callback.h"

#include "tests/support/wait.h"

namespace zero_copy_test {

STDMETHODIMP HoldingCallback::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  // AddRef and Release return constants here, so no reference is counted: whoever created the
  // object must keep it alive while the grabber can call it.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(ISampleGrabberCB))) {
    *ppv = static_cast<ISampleGrabberCB*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

namespace {

live_test::FrameContent ReadFrame(IMediaSample* sample) {
  live_test::FrameContent content;
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data))) data = nullptr;
  content.Read(data, sample->GetActualDataLength());
  return content;
}

}  // namespace

STDMETHODIMP HoldingCallback::SampleCB(double, IMediaSample* sample) {
  const live_test::FrameContent content = ReadFrame(sample);
  bool stall = false;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_arrived;
    if (m_released.IsOpen()) return S_OK;
    if (m_held.size() < m_limit) {
      m_held.push_back(Held{sample, content});
      return S_OK;
    }
    stall = m_stallNext;
    // With a limit of 1 and m_stallNext, sample 1 is kept and sample 2 sets this flag, which
    // WaitUntilFull looks for.
    m_waiting = stall;
  }
  // The wait is outside the lock, because WaitUntilFull needs the lock to see m_waiting.
  if (stall) m_released.Wait(testing_support::kHangTimeoutMs);
  return S_OK;
}

bool HoldingCallback::WaitUntilFull() {
  return testing_support::WaitUntil([&] {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_held.size() == m_limit && (m_waiting || !m_stallNext);
  });
}

std::vector<live_test::FrameContent> HoldingCallback::ReadHeldAgain() {
  std::lock_guard<std::mutex> guard(m_lock);
  std::vector<live_test::FrameContent> now;
  for (const Held& held : m_held) now.push_back(ReadFrame(held.sample.Get()));
  return now;
}

std::vector<live_test::FrameContent> HoldingCallback::HeldAtDelivery() {
  std::lock_guard<std::mutex> guard(m_lock);
  std::vector<live_test::FrameContent> seen;
  for (const Held& held : m_held) seen.push_back(held.atDelivery);
  return seen;
}

void HoldingCallback::OpenGate() { m_released.Open(); }

void HoldingCallback::ReleaseHeld() {
  std::vector<Held> held;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // The swap lets the samples' references drop after the lock is released, when the local vector
    // is destroyed.
    held.swap(m_held);
  }
}

size_t HoldingCallback::Arrived() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_arrived;
}

}  // namespace zero_copy_test

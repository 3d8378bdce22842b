// An ISampleGrabberCB that records what every sample carries when it reaches Wine's Sample
// Grabber, and a consumer that can be made to stall (the streaming thread then waits in Deliver).
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "tests/support/gate.h"
#include "tests/support/wait.h"

namespace testing_support {

// What a sample says of itself.
struct SampleProperties {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  HRESULT timeResult = E_FAIL;
  bool syncPoint = false;
  long length = 0;
};

// Content reads what a test wants of the sample's bytes: a default-constructible type with
//   void Read(const BYTE* data, long length);  // data is null when the sample has no buffer
// called on the streaming thread as the sample arrives.
template <class Content>
class SampleRecorder : public ISampleGrabberCB {
 public:
  struct Sample : SampleProperties, Content {};

  SampleRecorder() = default;
  SampleRecorder(const SampleRecorder&) = delete;
  SampleRecorder& operator=(const SampleRecorder&) = delete;

  // The recorder lives as long as the test's fixture, longer than the grabber that calls it.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(ISampleGrabberCB))) {
      *ppv = static_cast<ISampleGrabberCB*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP SampleCB(double, IMediaSample* sample) override {
    if (!m_released.IsOpen()) {
      {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_stalledCalls;
      }
      m_changed.notify_all();
      m_released.Wait(kHangTimeoutMs);
    }
    Sample seen;
    seen.timeResult = sample->GetTime(&seen.start, &seen.stop);
    seen.syncPoint = sample->IsSyncPoint() == S_OK;
    seen.length = sample->GetActualDataLength();
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data))) data = nullptr;
    seen.Read(data, seen.length);
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_samples.push_back(seen);
    }
    m_changed.notify_all();
    return S_OK;
  }
  STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

  std::vector<Sample> Samples() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_samples;
  }
  size_t Count() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_samples.size();
  }
  // Forgets the samples and the stalled calls, as for a new graph.
  void Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_samples.clear();
    m_stalledCalls = 0;
  }
  // Waits until at least `count` samples arrived; false after the time-out.
  bool WaitFor(size_t count, DWORD timeoutMs = kHangTimeoutMs) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_samples.size() >= count; });
  }

  // While stalled, each callback waits until the stall is lifted.
  void SetStalled(bool stalled) {
    if (stalled) {
      m_released.Close();
    } else {
      m_released.Open();
    }
  }
  // Callbacks that began while stalled.
  int StalledCalls() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stalledCalls;
  }
  // Waits until `count` callbacks are or were held by the stall; false after the time-out.
  bool WaitForStalledCalls(int count, DWORD timeoutMs = kHangTimeoutMs) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_stalledCalls >= count; });
  }

 private:
  std::mutex m_lock;  // guards the samples and the stalled-call count
  std::condition_variable m_changed;
  std::vector<Sample> m_samples;
  int m_stalledCalls = 0;
  Gate m_released;
};

}  // namespace testing_support

// Test support of the media types area: a camera object on a fresh simulator, a trace capture,
// and readers of the VIDEOINFO blocks the pin builds.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <amvideo.h>

#include <mutex>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "tests/support/camera_fixture.h"

namespace mediatypes_test {

class TraceCapture : public diag::TraceSink {
 public:
  void Write(DWORD category, const char* text) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.push_back(text);
  }
  // Some captured line contains the text.
  bool Contains(const std::string& text) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const std::string& line : m_lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<std::string> m_lines;
};

// The shared camera fixture with every trace line captured, and the area's way of opening.
class MediaTypesTest : public testing_support::CameraTest {
 protected:
  void SetUp() override {
    diag::SetTraceSink(&trace, 0xFFFFFFFF);
    CameraTest::SetUp();
  }
  void TearDown() override {
    CameraTest::TearDown();
    diag::SetTraceSink(nullptr, 0);
  }
  // Opens camera 1 of a one-camera scenario with these keys (the default scenario when empty).
  void Open(const std::string& keys = std::string()) { CameraTest::Open(keys.empty() ? keys : OneCamera(keys)); }

  TraceCapture trace;
};

inline const VIDEOINFO& InfoOf(const AM_MEDIA_TYPE& type) { return *reinterpret_cast<const VIDEOINFO*>(type.pbFormat); }

inline bool HasGreyPalette(const VIDEOINFO& info) {
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = info.bmiColors[i];
    if (entry.rgbBlue != i || entry.rgbGreen != i || entry.rgbRed != i || entry.rgbReserved != 0) return false;
  }
  return true;
}

// Counts the task allocator's blocks that are outstanding while it is installed, and can make one
// allocation fail.
class TaskAllocationSpy : public IMallocSpy {
 public:
  TaskAllocationSpy();
  ~TaskAllocationSpy();
  bool Installed() const { return m_installed; }
  size_t Outstanding() const;
  // The allocation after the next `skip` ones fails.
  void FailAllocation(int skip);

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override;
  STDMETHODIMP_(void*) PostAlloc(void* actual) override;
  STDMETHODIMP_(void*) PreFree(void* request, BOOL spyed) override;
  STDMETHODIMP_(void) PostFree(BOOL spyed) override {}
  STDMETHODIMP_(SIZE_T) PreRealloc(void* request, SIZE_T size, void** actual, BOOL spyed) override;
  STDMETHODIMP_(void*) PostRealloc(void* actual, BOOL spyed) override;
  STDMETHODIMP_(void*) PreGetSize(void* request, BOOL spyed) override { return request; }
  STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL spyed) override { return size; }
  STDMETHODIMP_(void*) PreDidAlloc(void* request, BOOL spyed) override { return request; }
  STDMETHODIMP_(int) PostDidAlloc(void* request, BOOL spyed, int actual) override { return actual; }
  STDMETHODIMP_(void) PreHeapMinimize() override {}
  STDMETHODIMP_(void) PostHeapMinimize() override {}

 private:
  mutable std::mutex m_lock;
  std::vector<void*> m_blocks;
  void* m_reallocating = nullptr;
  int m_allocationsBeforeFailure = -1;
  bool m_installed = false;
};

}  // namespace mediatypes_test

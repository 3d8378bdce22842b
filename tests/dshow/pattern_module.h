// Access to the test module (tarn_dshow_testfilter.dll) and the graph parts the tests build with
// it: Wine's Sample Grabber and Null Renderer, and a sample-counting grabber callback.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <wrl/client.h>

#include <mutex>
#include <vector>

#include "tests/dshow/testfilter/pattern_control.h"
#include "tests/support/com_module.h"

using Microsoft::WRL::ComPtr;

namespace dshow_test {

// Not in MinGW's headers.
// {C1F400A0-3F08-11d3-9F0B-006008039E37}
const CLSID kClsidSampleGrabber = {0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
// {C1F400A4-3F08-11d3-9F0B-006008039E37}
const CLSID kClsidNullRenderer = {0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

constexpr wchar_t kPatternModuleName[] = L"tarn_dshow_testfilter.dll";

// The loaded test module, loaded once per process and kept.
class PatternModule {
 public:
  static PatternModule& Get();
  HMODULE Handle() const { return m_module.Handle(); }
  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const;
  HRESULT CanUnloadNow() const;
  LONG ObjectCount() const;
  // A new pattern source through the module's class factory.
  HRESULT CreateSource(IBaseFilter** filter) const;

 private:
  PatternModule();
  testing_support::ComModule m_module;
};

// A COM apartment for the test's thread.
class ComTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
  void TearDown() override { CoUninitialize(); }
};

// A filter graph holding a new pattern source ("Pattern"). TearDown stops every filter (a graph
// whose Run failed can otherwise hang in its release), releases everything and checks that the
// source's filter and pin are gone and the module could unload.
class PatternGraphTest : public ComTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Stops and lets go of the graph and everything in it (the sink closes its file then).
  void ReleaseGraph();
  // Derived fixtures drop their own references here, before the graph goes.
  virtual void ReleaseParts() {}
  PatternCounters Counters();

  ComPtr<IGraphBuilder> graph;
  ComPtr<IMediaControl> media;
  ComPtr<IBaseFilter> source;
  ComPtr<IPatternControl> control;
};

struct GrabbedSample {
  REFERENCE_TIME start;
  REFERENCE_TIME stop;
  HRESULT timeResult;
  long length;
  BYTE firstPixel[3];
};

// ISampleGrabberCB that records every sample it sees.
class SampleRecorder : public ISampleGrabberCB {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP SampleCB(double time, IMediaSample* sample) override;
  STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

  std::vector<GrabbedSample> Samples();
  size_t Count();
  void Clear();
  // Waits until at least count samples were seen; false after the time-out.
  bool WaitFor(size_t count, DWORD timeoutMs);

 private:
  std::mutex m_lock;
  std::vector<GrabbedSample> m_samples;
};

// The pin's n-th preferred media type, as its enumerator hands it out.
bool PatternTypeAt(IBaseFilter* source, int position, AM_MEDIA_TYPE** type);

}  // namespace dshow_test

// Access to the test module (tarn_dshow_testfilter.dll) and the graph parts the tests build with
// it: Wine's Sample Grabber and Null Renderer, and what the grabber's recorder reads of a sample.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <wrl/client.h>

#include "tests/dshow/testfilter/pattern_control.h"
#include "tests/support/com_module.h"
#include "tests/support/filter_class_ids.h"
#include "tests/support/sample_recorder.h"

using Microsoft::WRL::ComPtr;

namespace dshow_test {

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

// The first pixel of a sample, which the pattern source derives from the frame number.
struct FirstPixel {
  BYTE firstPixel[3] = {};
  void Read(const BYTE* data, long length);
};
using SampleRecorder = testing_support::SampleRecorder<FirstPixel>;
using GrabbedSample = SampleRecorder::Sample;

// The pin's n-th preferred media type, as its enumerator hands it out.
bool PatternTypeAt(IBaseFilter* source, int position, AM_MEDIA_TYPE** type);

}  // namespace dshow_test

#include "tests/dshow/pattern_module.h"

#include "dshow/media_type.h"
#include "tools/graphkit/graph_helpers.h"

namespace dshow_test {

PatternModule& PatternModule::Get() {
  static PatternModule module;
  return module;
}

PatternModule::PatternModule() : m_module(LoadLibraryW(kPatternModuleName)) {}

HRESULT PatternModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object) const {
  auto entry = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(GetProcAddress(m_module, "DllGetClassObject")));
  return entry != nullptr ? entry(clsid, riid, object) : E_FAIL;
}

HRESULT PatternModule::CanUnloadNow() const {
  auto entry =
      reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(m_module, "DllCanUnloadNow")));
  return entry != nullptr ? entry() : E_FAIL;
}

LONG PatternModule::ObjectCount() const {
  auto entry =
      reinterpret_cast<LONG(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(m_module, "PatternObjectCount")));
  return entry != nullptr ? entry() : -1;
}

HRESULT PatternModule::CreateSource(IBaseFilter** filter) const {
  ComPtr<IClassFactory> factory;
  HRESULT hr = GetClassObject(CLSID_PatternSource, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf()));
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter));
}

void PatternGraphTest::SetUp() {
  ComTest::SetUp();
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph.As(&media), S_OK);
  ASSERT_EQ(PatternModule::Get().CreateSource(source.GetAddressOf()), S_OK);
  ASSERT_EQ(source.As(&control), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Pattern"), S_OK);
}

void PatternGraphTest::ReleaseGraph() {
  if (media) media->Stop();
  graphkit::StopAllFilters(graph.Get());
  ReleaseParts();
  media.Reset();
  control.Reset();
  source.Reset();
  graph.Reset();
}

void PatternGraphTest::TearDown() {
  ReleaseGraph();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
  EXPECT_EQ(PatternModule::Get().CanUnloadNow(), S_OK);
  ComTest::TearDown();
}

PatternCounters PatternGraphTest::Counters() {
  PatternCounters counters = {};
  if (control) control->GetCounters(&counters);
  return counters;
}

STDMETHODIMP SampleRecorder::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(ISampleGrabberCB))) {
    *ppv = static_cast<ISampleGrabberCB*>(this);
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP SampleRecorder::SampleCB(double, IMediaSample* sample) {
  GrabbedSample seen = {};
  seen.timeResult = sample->GetTime(&seen.start, &seen.stop);
  seen.length = sample->GetActualDataLength();
  BYTE* data = nullptr;
  if (SUCCEEDED(sample->GetPointer(&data)) && data != nullptr && seen.length >= 3)
    for (int i = 0; i < 3; ++i) seen.firstPixel[i] = data[i];
  std::lock_guard<std::mutex> guard(m_lock);
  m_samples.push_back(seen);
  return S_OK;
}

std::vector<GrabbedSample> SampleRecorder::Samples() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_samples;
}

size_t SampleRecorder::Count() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_samples.size();
}

void SampleRecorder::Clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_samples.clear();
}

bool SampleRecorder::WaitFor(size_t count, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 10) {
    if (Count() >= count) return true;
    Sleep(10);
  }
  return Count() >= count;
}

bool PatternTypeAt(IBaseFilter* source, int position, AM_MEDIA_TYPE** type) {
  ComPtr<IPin> pin;
  graphkit::FindPin(source, PINDIR_OUTPUT, pin.GetAddressOf());
  ComPtr<IEnumMediaTypes> types;
  if (!pin || FAILED(pin->EnumMediaTypes(types.GetAddressOf()))) return false;
  if (position > 0 && types->Skip(static_cast<ULONG>(position)) != S_OK) return false;
  return types->Next(1, type, nullptr) == S_OK;
}

}  // namespace dshow_test

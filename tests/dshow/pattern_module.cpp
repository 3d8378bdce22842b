/*
 * Gives the tests one shared handle on the test filter module and builds filter graphs around its
 * pattern source. The fixture's SetUp creates the graph, adds a source and keeps the interfaces a
 * test needs. Its teardown stops the filters and drops those references before it asks the module
 * for its object count, since a reference still held would show up as a live object.
 */
#include "tests/dshow/pattern_module.h"

#include "dshow/media_type.h"
#include "tools/graphkit/graph_helpers.h"

namespace dshow_test {

PatternModule& PatternModule::Get() {
  static PatternModule module;
  return module;
}

PatternModule::PatternModule() : m_module(kPatternModuleName) {}

HRESULT PatternModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object) const {
  return m_module.GetClassObject(clsid, riid, object);
}

HRESULT PatternModule::CanUnloadNow() const { return m_module.CanUnloadNow(); }

// Answers -1 when the export is missing, so a check for zero fails instead of passing by accident.
LONG PatternModule::ObjectCount() const {
  auto entry = reinterpret_cast<LONG(WINAPI*)()>(
      reinterpret_cast<void*>(GetProcAddress(m_module.Handle(), "PatternObjectCount")));
  return entry != nullptr ? entry() : -1;
}

HRESULT PatternModule::CreateSource(IBaseFilter** filter) const {
  return m_module.CreateInstance(CLSID_PatternSource, IID_IBaseFilter, reinterpret_cast<void**>(filter));
}

void PatternGraphTest::SetUp() {
  ComTest::SetUp();
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph.As(&media), S_OK);
  ASSERT_EQ(PatternModule::Get().CreateSource(source.GetAddressOf()), S_OK);
  ASSERT_EQ(source.As(&control), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Pattern"), S_OK);
}

// media is null when SetUp failed early or a test has already released the graph, and TearDown
// calls this again either way.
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

void FirstPixel::Read(const BYTE* data, long length) {
  if (data == nullptr || length < 3) return;
  for (int i = 0; i < 3; ++i) firstPixel[i] = data[i];
}

// The position counts from zero. On success the caller owns the type and frees it with
// DeleteMediaType; a position past the end gives false.
bool PatternTypeAt(IBaseFilter* source, int position, AM_MEDIA_TYPE** type) {
  ComPtr<IPin> pin;
  graphkit::FindPin(source, PINDIR_OUTPUT, pin.GetAddressOf());
  ComPtr<IEnumMediaTypes> types;
  if (!pin || FAILED(pin->EnumMediaTypes(types.GetAddressOf()))) return false;
  if (position > 0 && types->Skip(static_cast<ULONG>(position)) != S_OK) return false;
  return types->Next(1, type, nullptr) == S_OK;
}

}  // namespace dshow_test

// The graph's event sink and the filter's device thread: a notification in progress keeps the
// graph from detaching the filter until it is over, the sink is never called once detached, and
// the filter then goes without waiting for the device thread. A graph of the test's own, whose
// sink blocks in Notify, reaches the paths that Wine's graph (which only queues) does not.
#include <atomic>

#include "tests/support/capture_module.h"
#include "tests/support/wait.h"

namespace capture_test {
namespace {

using testing_support::CaptureFilterTest;
using testing_support::CreateSlot;
using testing_support::kHangTimeoutMs;

// An IFilterGraph that is nothing but an IMediaEventSink whose Notify can be held: it sets
// `entered` and waits for `release`. Counts calls and remembers whether the filter was already
// detached when a call began.
class BlockingGraph : public IFilterGraph, public IMediaEventSink {
 public:
  BlockingGraph() = default;
  ~BlockingGraph() {
    CloseHandle(entered);
    CloseHandle(release);
  }
  BlockingGraph(const BlockingGraph&) = delete;
  BlockingGraph& operator=(const BlockingGraph&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IFilterGraph) {
      *ppv = static_cast<IFilterGraph*>(this);
    } else if (riid == IID_IMediaEventSink) {
      *ppv = static_cast<IMediaEventSink*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--references); }

  STDMETHODIMP AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
  STDMETHODIMP RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
  STDMETHODIMP FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
  STDMETHODIMP ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  STDMETHODIMP Reconnect(IPin*) override { return E_NOTIMPL; }
  STDMETHODIMP Disconnect(IPin*) override { return E_NOTIMPL; }
  STDMETHODIMP SetDefaultSyncSource() override { return E_NOTIMPL; }

  STDMETHODIMP Notify(long code, LONG_PTR, LONG_PTR) override {
    ++calls;
    if (detached.load()) ++callsAfterDetach;
    lastCode = code;
    SetEvent(entered);
    WaitForSingleObject(release, INFINITE);
    detachedWhileNotifying = detachedWhileNotifying || detached.load();
    return S_OK;
  }

  HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<long> references{1};
  std::atomic<int> calls{0};
  std::atomic<int> callsAfterDetach{0};
  std::atomic<long> lastCode{0};
  std::atomic<bool> detached{false};
  bool detachedWhileNotifying = false;
};

struct Detach {
  IBaseFilter* filter;
  BlockingGraph* graph;
  HANDLE started;
};

DWORD WINAPI DetachFilter(void* parameter) {
  auto* detach = static_cast<Detach*>(parameter);
  SetEvent(detach->started);
  detach->filter->JoinFilterGraph(nullptr, nullptr);
  detach->graph->detached = true;
  return 0;
}

using EventSinkTest = CaptureFilterTest;

TEST_F(EventSinkTest, DetachingWaitsForANotificationInProgressAndTheFilterThenGoesAtOnce) {
  BlockingGraph graph;
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter->JoinFilterGraph(&graph, L"Tarn"), S_OK);

  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ASSERT_EQ(WaitForSingleObject(graph.entered, kHangTimeoutMs), WAIT_OBJECT_0) << "the device thread notifies";
  EXPECT_EQ(graph.lastCode.load(), EC_DEVICE_LOST);

  Detach detach = {filter.Get(), &graph, CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  HANDLE detacher = CreateThread(nullptr, 0, &DetachFilter, &detach, 0, nullptr);
  ASSERT_NE(detacher, nullptr);
  ASSERT_EQ(WaitForSingleObject(detach.started, kHangTimeoutMs), WAIT_OBJECT_0);
  // The detach cannot end while the sink is still in use: with the notification held, it keeps
  // waiting however long it is given.
  EXPECT_EQ(WaitForSingleObject(detacher, 200), static_cast<DWORD>(WAIT_TIMEOUT));

  SetEvent(graph.release);
  ASSERT_EQ(WaitForSingleObject(detacher, kHangTimeoutMs), WAIT_OBJECT_0);
  CloseHandle(detacher);
  CloseHandle(detach.started);
  EXPECT_FALSE(graph.detachedWhileNotifying) << "the graph was let go while its sink was in use";

  // The camera's return after the detach finds no sink; the filter's last release stops its
  // device thread without waiting on a notification.
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  filter.Reset();
  EXPECT_EQ(graph.callsAfterDetach.load(), 0);
  EXPECT_EQ(graph.references.load(), 1) << "the filter keeps no reference to its graph";
}

}  // namespace
}  // namespace capture_test

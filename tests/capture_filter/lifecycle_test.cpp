// The order in which a filter sets itself up and tears itself down, and what it leaves behind.
#include <memory>
#include <string>

#include "filter/registry_keys.h"
#include "tests/capture_filter/free_library_recorder.h"
#include "tests/support/capture_module.h"
#include "tests/support/registry_guard.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace capture_test {
namespace {

using testing_support::CallLog;
using testing_support::CallsOf;
using testing_support::CaptureFilterTest;
using testing_support::CaptureModule;
using testing_support::CreateSlot;
using testing_support::FindCall;
using testing_support::kHangTimeoutMs;
using testing_support::ProcessHandleCount;
using testing_support::ProcessThreadCount;

// GetModuleHandleW adds no reference, so the handle serves for comparison and must not be freed.
HMODULE Simulator() { return GetModuleHandleW(L"Tarn_api_64.dll"); }

TEST_F(CaptureFilterTest, TheDeviceEventsAreRegisteredAndEnabledAfterTheCameraOpens) {
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  auto log = CallLog();
  int open = FindCall(log, "tn_InitCamera(");
  // Each search starts from the previous hit, so the calls are found in sequence. The second
  // tn_InitEvent search starts one line further on, or it would find the first registration again.
  int reconnected = FindCall(log, "tn_InitEvent(", open);
  int removed = FindCall(log, "tn_InitEvent(", reconnected + 1);
  int enabled = FindCall(log, "tn_EnableEvent(", removed);
  // These checks stop the test before the log is indexed, as a call that was not found has the
  // index -1.
  ASSERT_GE(open, 0);
  ASSERT_GT(reconnected, open);
  ASSERT_GT(removed, reconnected);
  ASSERT_GT(enabled, removed);
  EXPECT_NE(log[reconnected].find(", 9)"), std::string::npos) << log[reconnected];
  EXPECT_NE(log[removed].find(", 128)"), std::string::npos) << log[removed];
  EXPECT_EQ(CallsOf("tn_EnableEvent").size(), 2u);
}

// A failed registration or enabling ends the creation before the device thread starts, and is
// undone before the camera closes.
struct EventFailureCase {
  // Becomes the last part of the test's name, through the generator given to
  // INSTANTIATE_TEST_SUITE_P.
  const char* name;
  const char* entryPoint;
  // How many calls of the entry point still succeed before the failing one: 0 fails the first
  // tn_InitEvent, 1 lets the first pass and fails the second.
  int skip;
};

class EventFailureTest : public CaptureFilterTest, public ::testing::WithParamInterface<EventFailureCase> {};

TEST_P(EventFailureTest, FailsWithoutStartingTheDeviceThread) {
  const int threads = ProcessThreadCount();
  // Set before the creation, because registering and enabling happen inside CreateSlot.
  simctl_InjectStatusAfter(GetParam().entryPoint, GetParam().skip, 1, 125);
  ComPtr<IBaseFilter> filter;
  EXPECT_EQ(CreateSlot(1, filter), E_UNEXPECTED);
  EXPECT_EQ(ProcessThreadCount(), threads) << "no device thread was started";
  auto log = CallLog();
  // Expected in every row, even the one whose very first registration fails: the cleanup
  // unregisters without regard to how far the setup came.
  int unregistered = FindCall(log, "tn_ExitEvent(");
  int closed = FindCall(log, "tn_ExitCamera(");
  ASSERT_GE(unregistered, 0);
  EXPECT_GT(closed, unregistered);
}

INSTANTIATE_TEST_SUITE_P(Events, EventFailureTest,
                         ::testing::Values(EventFailureCase{"RegisterReconnected", "tn_InitEvent", 0},
                                           EventFailureCase{"RegisterRemove", "tn_InitEvent", 1},
                                           EventFailureCase{"EnableRemove", "tn_EnableEvent", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureFilterTest, DestructionUnregistersTheEventsThenClosesTheCameraThenUnloadsTheLibrary) {
  // Installed before the filter exists, so that no unload in the filter's life is missed.
  FreeLibraryRecorder recorder(CaptureModule().Handle());
  ASSERT_TRUE(recorder.Installed());
  const int threads = ProcessThreadCount();
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  EXPECT_EQ(ProcessThreadCount(), threads + 1) << "the device thread runs";
  // From here the log holds only the calls of the destruction. The recorder measures the same log,
  // so its lengths and the indices found below count from the same start.
  simctl_ClearCallLog();

  filter.Reset();
  auto log = CallLog();
  int reconnected = FindCall(log, "tn_ExitEvent(");
  int removed = FindCall(log, "tn_ExitEvent(", reconnected + 1);
  int closed = FindCall(log, "tn_ExitCamera(");
  ASSERT_GE(reconnected, 0);
  EXPECT_NE(log[reconnected].find(", 9)"), std::string::npos) << log[reconnected];
  EXPECT_NE(log[removed].find(", 128)"), std::string::npos) << log[removed];
  ASSERT_GT(closed, removed);
  // Indices start at 0: in a log of three lines the close has to be at index 2.
  EXPECT_EQ(closed, static_cast<int>(log.size()) - 1) << "closing is the filter's last camera call";
  std::vector<FreeLibraryRecorder::Call> unloads;
  // The module may free other libraries as well; only the unloading of the simulator counts here.
  for (const auto& call : recorder.Calls())
    if (call.module == Simulator()) unloads.push_back(call);
  ASSERT_EQ(unloads.size(), 1u) << "the filter's camera object frees the library once";
  // The recorded value is a length and the close an index: a close at index 2 is in the log once
  // the length is at least 3.
  EXPECT_GT(unloads[0].callLogLines, static_cast<size_t>(closed)) << "the library is freed after the camera closed";
  EXPECT_EQ(ProcessThreadCount(), threads) << "the device thread has ended";
}

// The device thread waits for the camera's events in slices that only the events and the stop end:
// a stop that did not wake the wait would leave the thread running after the filter is gone. The
// graph's EC_DEVICE_LOST of the camera's return shows the thread back in its waits.
TEST_F(CaptureFilterTest, DestroyingAFilterWhoseDeviceThreadWaitsEndsTheThread) {
  ComPtr<IGraphBuilder> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  // Counted after the graph is created, so that threads of the graph itself belong to the baseline
  // and the difference of one is the filter's.
  const int threads = ProcessThreadCount();
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  ASSERT_EQ(graph->AddFilter(filter.Get(), L"Tarn"), S_OK);
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  // The removal's event is awaited before the camera returns. Both changes send the same code, so
  // otherwise the second wait could be met by the first event.
  ASSERT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_DEVICE_LOST, kHangTimeoutMs), S_OK) << "removed";
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  ASSERT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_DEVICE_LOST, kHangTimeoutMs), S_OK) << "available";
  EXPECT_EQ(ProcessThreadCount(), threads + 1) << "the device thread waits for the next removal";
  // The graph holds its own reference to the filter. Without this step the Reset below would not
  // be the last release, and the device thread would rightly go on running.
  ASSERT_EQ(graph->RemoveFilter(filter.Get()), S_OK);
  filter.Reset();
  EXPECT_EQ(ProcessThreadCount(), threads) << "the device thread ended with the filter";
}

TEST_F(CaptureFilterTest, TwoHundredCyclesLeaveNoThreadHandleOrObject) {
  // With the log off, the cycles do not fill it with their camera calls.
  simctl_SetCallLogEnabled(0);
  {
    // The first cycle makes the one-time allocations of the process (COM, loader, simulator).
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(CreateSlot(1, filter), S_OK);
  }
  const DWORD handles = ProcessHandleCount();
  const int threads = ProcessThreadCount();
  // Slots 1 and 2 take turns: cycle 0 uses slot 1, cycle 1 slot 2. The pointer lives in the loop
  // body, so each filter is gone before the next is created.
  for (int cycle = 0; cycle < 200; ++cycle) {
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(CreateSlot(1 + cycle % 2, filter), S_OK) << "cycle " << cycle;
  }
  // Compared for equality, with no tolerance: a single handle lost per cycle would show as 200
  // more.
  EXPECT_EQ(ProcessHandleCount(), handles);
  EXPECT_EQ(ProcessThreadCount(), threads);
  EXPECT_EQ(CaptureModule().CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace capture_test

namespace capture_test {
namespace {

using testing_support::ScopedRegistryValue;

// The vertical flip is undone before the camera closes only when both views of the machine key
// ask for it.
struct FlipCase {
  const char* name;
  bool nativeView;
  bool wow64View;
  // The expected outcome, true only in the row where both views are set.
  bool undone;
};

class VerticalFlipTest : public CaptureFilterTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(VerticalFlipTest, ClosingUndoesTheFlipOnlyWhenBothViewsSetIt) {
  // Declared outside the if blocks and before the filter, so that the values are still in place
  // while the filter is created and closed.
  std::unique_ptr<ScopedRegistryValue> native, wow64;
  if (GetParam().nativeView)
    native = std::make_unique<ScopedRegistryValue>(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "FlipImageVertical", 1);
  if (GetParam().wow64View)
    wow64 = std::make_unique<ScopedRegistryValue>(HKEY_LOCAL_MACHINE, kTarnRegistryKeyWow64, "FlipImageVertical", 1);
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  // Drops the calls of the creation, so that a flip made while opening is not taken for the
  // undoing.
  simctl_ClearCallLog();
  filter.Reset();
  auto log = CallLog();
  // The 8 selects the write of the vertical flip; the read of the current effects has 32768 in its
  // place and does not match this prefix.
  int flip = FindCall(log, "tn_SetRopEffect(1, 8, ");
  int closed = FindCall(log, "tn_ExitCamera(");
  ASSERT_GE(closed, 0);
  if (GetParam().undone) {
    ASSERT_GE(flip, 0);
    EXPECT_LT(flip, closed);
    // The opposite of the orientation the camera reported just before.
    int read = FindCall(log, "tn_SetRopEffect(1, 32768, ");
    ASSERT_GE(read, 0);
    ASSERT_LT(read, flip);
    // The number after the arrow is the call's result, and the 3 skips the arrow and its space. A
    // result with bit 8 set, such as 8, calls for writing 0; a result of 0 calls for writing 1.
    const int effects = std::stoi(log[read].substr(log[read].rfind("-> ") + 3));
    const std::string expected = (effects & 8) != 0 ? ", 8, 0, " : ", 8, 1, ";
    EXPECT_NE(log[flip].find(expected), std::string::npos) << log[read] << " then " << log[flip];
  } else {
    EXPECT_EQ(flip, -1);
  }
}

// All four combinations of the two views.
INSTANTIATE_TEST_SUITE_P(Views, VerticalFlipTest,
                         ::testing::Values(FlipCase{"Both", true, true, true},
                                           FlipCase{"NativeOnly", true, false, false},
                                           FlipCase{"Wow64Only", false, true, false},
                                           FlipCase{"Neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace capture_test

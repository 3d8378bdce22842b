// One filter per slot: repeated and concurrent creations through the class factory, and the
// interface lookup of the filter.
#include <atomic>
#include <thread>
#include <vector>

#include "filter/slot_ids.h"
#include "tests/support/capture_module.h"

namespace capture_test {
namespace {

using testing_support::CallsOf;
using testing_support::CaptureFilterTest;
using testing_support::CaptureModule;
using testing_support::CreateSlot;

// Gives the simulator a camera with id 3 for slot 3 to open. It has to be loaded before the slot
// is created.
constexpr char kCamera3[] = "[camera]\ncamera_id = 3\n";

TEST_F(CaptureFilterTest, TwoCreationsOfSlot3GiveOneFilter) {
  LoadScenario(kCamera3);
  ComPtr<IUnknown> first;
  ComPtr<IUnknown> second;
  ASSERT_EQ(CreateSlot(3, first), S_OK);
  ASSERT_EQ(CreateSlot(3, second), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  // The second creation handed out the existing filter and did not open the camera again.
  EXPECT_EQ(CallsOf("tn_InitCamera").size(), 1u);
  first.Reset();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 1) << "the second reference keeps the filter";
  second.Reset();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  EXPECT_EQ(CaptureModule().CanUnloadNow(), S_OK);

  ComPtr<IUnknown> third;
  ASSERT_EQ(CreateSlot(3, third), S_OK);
  // The log was not cleared in between, so the count is the first opening plus the new one.
  EXPECT_EQ(CallsOf("tn_InitCamera").size(), 2u) << "after the last release a new filter is built";
  EXPECT_EQ(simctl_GetOpenCameraCount(), 1);
}

TEST_F(CaptureFilterTest, EachSlotHasItsClassIdentifier) {
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(2, filter), S_OK);
  CLSID clsid = {};
  ASSERT_EQ(filter->GetClassID(&clsid), S_OK);
  // Slots count from 1 and the array from 0, so slot 2 has the identifier at index 1.
  EXPECT_TRUE(IsEqualCLSID(clsid, kSlotClassIds[1]));
}

TEST_F(CaptureFilterTest, TheLookupAnswersTheBaseInterfacesAndRefusesNull) {
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  ComPtr<IAMovieSetup> setup;
  ComPtr<IMediaFilter> media;
  EXPECT_EQ(filter.As(&setup), S_OK);
  EXPECT_EQ(filter.As(&media), S_OK);
  EXPECT_EQ(filter->QueryInterface(IID_IBaseFilter, nullptr), E_POINTER);
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(filter->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(unknown.GetAddressOf())), E_NOINTERFACE);
  // A refused lookup leaves a null pointer behind, as COM requires, so the caller has nothing to
  // release.
  EXPECT_EQ(unknown.Get(), nullptr);
}

TEST_F(CaptureFilterTest, TheFactoryRefusesUnknownClassesAndInterfaces) {
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(CaptureModule().GetClassObject(kSlotClassIds[6], IID_IClassFactory,
                                           reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  // An interface identifier stands in for a class the module does not know. ReleaseAndGetAddressOf
  // gives up the factory obtained above before its pointer is overwritten; otherwise that
  // reference would leak.
  EXPECT_EQ(CaptureModule().GetClassObject(IID_IBaseFilter, IID_IClassFactory,
                                           reinterpret_cast<void**>(factory.ReleaseAndGetAddressOf())),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(CaptureModule().GetClassObject(kSlotClassIds[6], IID_IBaseFilter,
                                           reinterpret_cast<void**>(factory.ReleaseAndGetAddressOf())),
            E_NOINTERFACE);
}

// Threads create and release the filters of two slots at once, while one reference of each is
// held or not: every creation succeeds, a held slot always gives the held filter, and at the end
// nothing is left.
TEST_F(CaptureFilterTest, ConcurrentCreationsStayConsistent) {
  simctl_SetCallLogEnabled(0);
  constexpr int kThreads = 6;
  constexpr int kRounds = 15;
  ComPtr<IUnknown> held;
  // Slot 1 stays held for the whole run, so its filter must never be rebuilt. Slot 2 is held by
  // nobody outside the loops, so its filter comes and goes while the threads compete for it.
  ASSERT_EQ(CreateSlot(1, held), S_OK);
  std::atomic<int> failures{0};
  std::atomic<int> otherFilters{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop changes it. The other variables are shared by
    // reference, which holds as all threads are joined before these go out of scope.
    threads.emplace_back([&, t] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      for (int round = 0; round < kRounds; ++round) {
        // Declared inside the loop, so both references are released before the thread leaves COM.
        ComPtr<IUnknown> same;
        ComPtr<IUnknown> other;
        if (FAILED(CreateSlot(1, same)) || FAILED(CreateSlot(2, other))) ++failures;
        // A failed creation of slot 1 leaves a null pointer and is counted here too. Six threads
        // of 15 rounds make 90 comparisons.
        if (same.Get() != held.Get()) ++otherFilters;
        // Half of the threads give way after each round, which varies how the creations and
        // releases interleave.
        if (t % 2 == 0) std::this_thread::yield();
      }
      CoUninitialize();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(otherFilters.load(), 0);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 1) << "only the held filter is left";
  held.Reset();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

}  // namespace
}  // namespace capture_test

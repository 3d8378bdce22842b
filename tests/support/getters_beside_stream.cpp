/*
 * Runs a getter loop on a second thread while the test's thread waits for frames, then stops and
 * joins that thread before it checks anything. Both share one Findings: the test's thread sets the
 * stop flag, the second thread counts loops and failed calls.
 */
#include "tests/support/getters_beside_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace live_test {
namespace {

constexpr size_t kFramesWhileCalling = 20;

// What the calling thread saw, for the test's thread: gtest assertions belong there.
struct Findings {
  std::atomic<bool> stop{false};
  std::atomic<int> loops{0};
  std::atomic<int> failedCalls{0};
};

void CallUntilStopped(const std::function<int()>& callEveryGetter, Findings* findings) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  while (!findings->stop.load()) {
    findings->failedCalls += callEveryGetter();
    ++findings->loops;
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace

int FailedCalls(std::initializer_list<HRESULT> results) {
  // Compares with S_OK instead of using FAILED, so a success code such as S_FALSE counts too.
  return static_cast<int>(std::count_if(results.begin(), results.end(), [](HRESULT hr) { return hr != S_OK; }));
}

void ExpectGettersBesideStream(DeliveryRecorder& recorder, const std::function<int()>& callEveryGetter,
                               int leastLoops) {
  Findings findings;
  std::thread caller(CallUntilStopped, std::cref(callEveryGetter), &findings);
  const size_t before = recorder.Count();
  const bool flowed = recorder.WaitFor(before + kFramesWhileCalling);
  // A failed wait for the next frame also ends this loop, so it does not spin on without frames.
  while (findings.loops.load() < leastLoops && recorder.WaitFor(recorder.Count() + 1)) {
  }
  findings.stop = true;
  caller.join();

  EXPECT_TRUE(flowed) << "frames kept coming while the getters ran";
  EXPECT_GE(findings.loops.load(), std::max(leastLoops, 1));
  EXPECT_EQ(findings.failedCalls.load(), 0);
}

}  // namespace live_test

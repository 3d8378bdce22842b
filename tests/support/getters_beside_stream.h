// Getters called in a loop on a thread of their own while a real graph streams: frames keep
// coming, and every call succeeds.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

#include "tests/support/live_graph.h"

namespace live_test {

// How many of the results did not succeed.
int FailedCalls(std::initializer_list<HRESULT> results);

// Runs callEveryGetter (which answers how many of its calls did not succeed) in a loop on a thread
// with COM of its own while the recorder's graph streams, until kFramesWhileCalling more frames
// arrived and, while frames keep coming, the thread has looped leastLoops times. Expects the
// frames to have come, the thread to have looped at least once and leastLoops times, and no call
// to have failed.
void ExpectGettersBesideStream(DeliveryRecorder& recorder, const std::function<int()>& callEveryGetter,
                               int leastLoops = 0);

}  // namespace live_test

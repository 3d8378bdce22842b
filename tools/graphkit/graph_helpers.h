// Small helpers for programs that build DirectShow graphs.
#pragma once

#include <windows.h>
#include <dshow.h>

namespace graphkit {

// The first pin of the filter with the given direction (and, when wantConnected is 0 or 1, whose
// connection state matches), with a reference; VFW_E_NOT_FOUND (and null) when there is none.
HRESULT FindPin(IBaseFilter* filter, PIN_DIRECTION direction, IPin** pin, int wantConnected = -1);

// Stops every filter of the graph one by one. Wine's graph can leave filters paused when Run
// fails halfway, and releasing such a graph never returns: call this before the release.
void StopAllFilters(IGraphBuilder* graph);

// Waits for one of the graph's events with the given code (others are taken and freed); returns
// S_OK with the event's first parameter, or E_ABORT after the time-out.
HRESULT WaitForGraphEvent(IGraphBuilder* graph, long code, DWORD timeoutMs, LONG_PTR* param1 = nullptr);

// IMemInputPin::ReceiveMultiple in terms of the pin's Receive: stops at the first sample that is
// not taken with S_OK and returns its result.
HRESULT ReceiveEach(IMemInputPin* pin, IMediaSample** samples, long count, long* processed);

}  // namespace graphkit

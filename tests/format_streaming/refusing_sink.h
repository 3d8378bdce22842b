// A sink that takes any video type QueryAccept asks about but refuses to be connected with one
// chosen shape, as a consumer does whose check of a type at connection time is stricter than its
// answer beforehand. It hands every sample it receives to a sample grabber callback.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <atomic>

namespace format_test {

// The shape refused at connection, and what the sink saw.
struct SinkRefusal {
  GUID subtype;
  LONG width;
  LONG height;  // either orientation
  std::atomic<int> refusedConnections{0};
};

// Creates the sink; `refusal` and `callback` belong to the caller and outlive the sink.
HRESULT CreateRefusingSink(SinkRefusal* refusal, ISampleGrabberCB* callback, IBaseFilter** sink);

}  // namespace format_test

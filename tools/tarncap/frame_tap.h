// The tool's own filter behind the capture pin: it counts the frames, hands each to a consumer
// (the BMP writer) and, when it has an output, passes them on (to the AVI Mux). After the frame
// limit it takes no more frames, so the output holds exactly that many.
#pragma once

#include <windows.h>
#include <dshow.h>

namespace tarncap {

class FrameConsumer {
 public:
  virtual ~FrameConsumer() = default;
  // One frame of the connection's type; a failure stops the capture.
  virtual HRESULT OnFrame(const AM_MEDIA_TYPE& type, const BYTE* data, long size) = 0;
};

struct FrameTapSettings {
  FrameConsumer* consumer = nullptr;          // may be null; must outlive the filter's streaming
  bool passThrough = false;                   // an output pin "Out" that delivers every taken frame
  long frameLimit = 0;                        // 0: no limit
  const AM_MEDIA_TYPE* wantedType = nullptr;  // accept only this subtype and size (null: any video)
};

// What the tap has seen, readable while the graph runs.
class FrameTapStatus {
 public:
  virtual ~FrameTapStatus() = default;
  virtual long FramesTaken() const = 0;
  // Every frame that reached the tap, taken or not (those after the limit or a failure too).
  virtual long FramesArrived() const = 0;
  // Auto-reset, signalled once a frame that arrived is taken or turned away.
  virtual HANDLE ArrivalEvent() const = 0;
  // Signalled when the frame limit is reached or a consumer or the downstream pin failed.
  virtual HANDLE DoneEvent() const = 0;
  // S_OK, or the consumer's or downstream pin's failure.
  virtual HRESULT Failure() const = 0;
};

// The filter with one reference for the caller; *status stays valid while the filter lives.
HRESULT CreateFrameTap(const FrameTapSettings& settings, IBaseFilter** filter, FrameTapStatus** status);

}  // namespace tarncap

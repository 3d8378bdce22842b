// What the output pin needs of the filter that owns it, as named operations: the pin depends on
// this and on no filter header, and the filter decides how each answer is kept and locked.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include "pin/media_type_lists.h"

class CTarn;

class ICaptureFilterPort {
 public:
  // The slot's camera object, null when the filter has none. It is made before the pin and
  // destroyed only after the graph stopped the filter, so any thread that reaches the pin may use
  // the pointer it gets; the camera object itself has no lock (see filter/tarn_capture.h).
  virtual CTarn* Camera() const = 0;
  // The camera is open (InitCamera succeeded and it was not closed since). Any thread.
  virtual bool CameraOpen() const = 0;
  // Capture waits for an external trigger (IAMVideoControl): a stop must trigger once. Any thread.
  virtual bool ExternalTrigger() const = 0;
  // The graph runs the filter; the streaming thread asks without taking the filter's locks.
  virtual bool IsRunning() const = 0;
  // The offered media type list; read it under the filter's state lock.
  virtual const MediaTypeList& MediaTypes() const = 0;
  // The pin reports whether live video runs. Any thread.
  virtual void SetLive(bool live) = 0;
  // The streaming thread has started live video for this run, holding no lock of the filter: a
  // software release held until then fires now.
  virtual void LiveVideoArmed() = 0;
  // A run begins (OnThreadCreate) or ends (Inactive), while the graph thread holds the state lock:
  // live video is not armed for it, and a release held for the run goes unfired.
  virtual void LiveVideoDisarmed() = 0;
  // The slot number, the first argument of every trace line of filter and pin.
  virtual int TraceNumber() const = 0;

  // What stream configuration needs of the filter. The options are read when the filter is
  // created; the flag and the areas change only under the state lock while the filter is stopped.
  struct FormatOptions {
    bool arbitraryAoi;        // the camera takes any AOI: sizes are set as AOIs
    bool useAbsHeight;        // "UseAbsHeight": heights are applied as positive numbers
    bool useNegHeight;        // "UseNegHeight": heights are applied negated
    RECT autoWbArea;          // (x, y, width, height) of white balance; empty: the camera's own
    RECT autoBrightnessArea;  // the same for the brightness automatics
  };
  virtual FormatOptions StreamFormatOptions() const = 0;
  // The camera's frame time range changed (pixel clock): the filter reads it again. Stopped
  // filter, under the state lock.
  virtual void FrameTimeRangeChanged() = 0;
  // The pin's property pages for the filter's camera (ISpecifyPropertyPages::GetPages). Any
  // thread.
  virtual HRESULT ListPinPages(CAUUID* pages) const = 0;

 protected:
  ~ICaptureFilterPort() = default;
};

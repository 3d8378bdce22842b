// Graphs around slot 1's capture filter, created through the module as a capture application
// creates it: the filter, Wine's Sample Grabber with a recording callback and the Null Renderer.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <mutex>
#include <string>
#include <vector>

#include "dshow/media_type.h"
#include "tests/capture_filter/capture_module.h"

namespace live_test {

// {C1F400A0-3F08-11d3-9F0B-006008039E37}, {C1F400A4-3F08-11d3-9F0B-006008039E37}: not in MinGW's headers.
const CLSID kClsidSampleGrabber = {0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
const CLSID kClsidNullRenderer = {0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

// A small camera: one image format of 320 x 240, free-running and software-triggered, at 25 fps.
extern const char kSmallCameraScenario[];

struct Delivered {
  REFERENCE_TIME start;
  REFERENCE_TIME stop;
  HRESULT timeResult;
  bool syncPoint;
  bool stamped;
  unsigned long long frameNumber;
  long length;
  unsigned long long simFramesAtArrival;
  // FNV-1a over every byte after the frame stamp, and the first pixel after it.
  unsigned int contentHash;
  unsigned char pixelAfterStamp[4];
};

// ISampleGrabberCB that records what each sample carries; it can be told to stall.
class DeliveryRecorder : public ISampleGrabberCB {
 public:
  DeliveryRecorder() = default;
  ~DeliveryRecorder() { CloseHandle(m_released); }
  DeliveryRecorder(const DeliveryRecorder&) = delete;
  DeliveryRecorder& operator=(const DeliveryRecorder&) = delete;
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP SampleCB(double time, IMediaSample* sample) override;
  STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

  std::vector<Delivered> Samples();
  size_t Count();
  bool WaitFor(size_t count, DWORD timeoutMs);
  // While set, each callback waits until it is cleared (the streaming thread stalls in Deliver).
  void SetStalled(bool stalled);
  // Callbacks that began while stalled.
  int StalledCalls();

 private:
  std::mutex m_lock;
  std::vector<Delivered> m_samples;
  HANDLE m_released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  volatile LONG m_stalledCalls = 0;
};

// A fresh simulator, slot 1's filter in a new graph. TearDown stops every filter, lets go of the
// graph and checks that the module holds no object and no camera stays open.
class LiveGraphTest : public capture_test::CaptureFilterTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the filter (the camera configured first with ConfigureSmallCamera when asked).
  void CreateFilter();
  // The small camera, producing in the given colour mode (one frame per trigger with a trigger mode).
  void UseSmallCamera(int colorMode, int triggerMode = 0);
  // One triggered frame, handled by the frame-event thread before the next one comes.
  void TriggerFrame();
  // source -> Sample Grabber -> Null Renderer, with the source's type at `position` of its list.
  void ConnectGrabberChain(int position = 0);
  void ReleaseGraph();

  ComPtr<IPin> SourcePin();
  // The pin's offered types, as its enumerator hands them out.
  std::vector<CMediaType> OfferedTypes();
  // Index of the first offered type of the subtype, -1 if none.
  int OfferedIndexOf(const GUID& subtype);
  // The dropped-frame count the pin keeps for the filter.
  LONG DroppedFrames();

  ComPtr<IGraphBuilder> graph;
  ComPtr<IMediaControl> media;
  ComPtr<IBaseFilter> source;
  ComPtr<IBaseFilter> grabber;
  ComPtr<IBaseFilter> renderer;
  ComPtr<ISampleGrabber> sampleGrabber;
  DeliveryRecorder recorder;
};

}  // namespace live_test

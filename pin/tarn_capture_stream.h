// CTarnCaptureStream: the filter's single output pin "Capture". It owns a ring of three camera
// image memories (the camera's capture sequence), the events it shares with the camera and with
// its frame-event thread, the frame counts of the current run, and turns the newest completed
// frame into each media sample.
//
// Threads that enter the pin: the streaming thread (OnThreadCreate, OnThreadStartPlay,
// FillBuffer, OnThreadDestroy), the frame-event thread (_RunFrameEvents), the thread that
// changes the graph's state or connects the pin (Inactive, negotiation, DecideBufferSize), the
// downstream filter's thread (Notify) and application threads (the interfaces, the frame counts).
// The lock order of filter and pin is written in filter/tarn_capture.h; the pin lock comes after
// the filter's state lock and before the camera library's own lock, and nobody waits for an
// event or copies a frame while holding it.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <wrl/client.h>

#include <array>
#include <atomic>

#include "TarnCapture.h"

#include "dshow/source_stream.h"
#include "dshow/sync.h"
#include "pin/camera_memory_allocator.h"
#include "oslib/event.h"
#include "oslib/wait_thread.h"
#include "pin/camera_snapshot.h"
#include "pin/delivery_stages.h"
#include "pin/format_request.h"
#include "pin/media_type_negotiation.h"

class CTarn;
class ICaptureFilterPort;

class CTarnCaptureStream : public CSourceStream,
                           public IAMCameraControl,
                           public IKsPropertySet,
                           public IAMStreamConfig,
                           public ITarnCapturePin,
                           public ISpecifyPropertyPages,
                           public IDeliveryStageTimes {
 public:
  // One image memory of the ring; `filled` while it holds a frame nobody has taken yet.
  struct RingEntry {
    char* address;
    INT memoryId;
    LONG filled;
  };
  // The copy path's ring; a ring lent downstream has kLentMemoryCount.
  static constexpr int kImageMemCount = 3;

  // Frame bookkeeping of the current run, reset when the streaming thread starts.
  struct FrameCounts {
    LONG received;          // frame and transfer-failed events of the camera
    LONG dropped;           // frames overwritten before delivery, and periods reported late downstream
    LONG delivered;         // frame-ready wake-ups of FillBuffer
    LONG transferFailures;  // transfer-failed events
    LONG lastImageIndex;    // ring index of the newest completed frame
  };

  // *phr becomes E_UNEXPECTED when the events cannot be created. The filter outlives the pin.
  CTarnCaptureStream(HRESULT* phr, CSource* filter, ICaptureFilterPort* port, LPCWSTR pinName);
  ~CTarnCaptureStream() override;

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  // IAMCameraControl: exposure (log2 of seconds) and focus.
  STDMETHODIMP GetRange(long property, long* minimum, long* maximum, long* steppingDelta, long* defaultValue,
                        long* capsFlags) override;
  STDMETHODIMP Set(long property, long value, long flags) override;
  STDMETHODIMP Get(long property, long* value, long* flags) override;

  // IAMStreamConfig: the media type list with capabilities, and the format the camera produces.
  // SetFormat works only while the filter is stopped; a refused format changes nothing.
  STDMETHODIMP SetFormat(AM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override;
  STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override;
  STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

  // ITarnCapturePin: pixel clock, exposure in microseconds, bandwidth, the RGB8 colour mode.
  STDMETHODIMP GetUsedBandwith(long* bandwidth) override;
  STDMETHODIMP GetPixelClock(long* pixelClock) override;
  STDMETHODIMP GetPixelClockRange(long* minimum, long* maximum, long* defaultValue) override;
  STDMETHODIMP SetPixelClock(long pixelClock) override;
  STDMETHODIMP GetRGB8ColorMode(long* colorMode) override;
  STDMETHODIMP SetRGB8ColorMode(long colorMode) override;
  STDMETHODIMP GetExposureRange(long* minimum, long* maximum, long* increment) override;
  STDMETHODIMP GetExposureTime(long* microseconds) override;
  STDMETHODIMP SetExposureTime(long microseconds) override;

  // ISpecifyPropertyPages: the pin's pages for the filter's camera (pin/pin_pages.cpp).
  STDMETHODIMP GetPages(CAUUID* pages) override;

  // IKsPropertySet: the pin category (PIN_CATEGORY_CAPTURE) and nothing else.
  STDMETHODIMP Set(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data,
                   DWORD dataLength) override;
  STDMETHODIMP Get(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data, DWORD dataLength,
                   DWORD* returned) override;
  STDMETHODIMP QuerySupported(REFGUID propSet, DWORD id, DWORD* support) override;

  // IQualityControl from downstream: a proportion other than 1000 rescales the camera's frame
  // rate; a positive lateness shifts the sample times and counts the late periods as drops.
  STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

  // IDeliveryStageTimes.
  STDMETHODIMP GetStageTotals(DeliveryStageTotals* totals) override;

  // Negotiation, forwarded to CMediaTypeNegotiation with the pin's state.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  using CSourceStream::GetMediaType;

  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
  // With zero copy on, the camera's memories are offered read-only first (pin/zero_copy_delivery.cpp);
  // a downstream pin that refuses them, or a format whose lines the camera lays out otherwise,
  // gets the copy path's negotiation.
  HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;
  // A lent ring is retired with the connection: its memories go as their samples come back.
  HRESULT BreakConnect() override;
  // The filter's zero-copy option, set once after construction.
  void SetZeroCopy(bool on) { m_zeroCopy = on; }
  // The camera is about to close (stopped filter): a lent ring makes no camera call after it.
  void CameraClosing();
  // Ends the frame-event thread (which stops live video) before the base stops streaming.
  HRESULT Inactive() override;

  bool IsLive();
  // 0, or -1 when live video cannot be started.
  int StartLiveVideo(BOOL startLive);
  void StopLiveVideo();

  // The frame counts of the current run, read under the pin lock. Any thread.
  FrameCounts GetFrameCounts();
  // Whoever changes the camera's frame rate tells the pin, which then reads the rate once for the
  // time stamps of the samples that follow. Any thread.
  void FrameRateChanged();

  // Sets the format of the camera's present configuration, as after opening it or loading its
  // settings (the RGB8 colour mode follows the camera's colour mode). SetFormat's results.
  HRESULT RestoreFormatFromCamera();

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  HRESULT OnThreadStartPlay() override;

 private:
  // The memory FillBuffer took from the ring: copied out of its entry under the pin lock.
  struct TakenFrame {
    char* address;
    INT memoryId;
  };

  // Events.
  bool _EventsValid() const;
  bool _RegisterEvents();
  bool _EnableEvents();
  bool _UnregisterEvents();
  bool _ForEachCameraEvent(const char* name, const char* verb, int (CTarn::*operation)(UINT), bool stopAtFailure);

  // The ring.
  bool _AllocImageMems(int width, int height, int bitsPerPixel);
  // The first `count` ring entries become the camera's capture sequence, in order.
  bool _QueueRing(int count);
  void _FreeImageMems();
  int _FindImageMem(const char* address) const;

  // The frame-event thread's body, once per activation.
  static bool _FrameEventThrdProc(BYTE reason, void* pin);
  void _RunFrameEvents();
  bool _RingFitsCamera();
  void _OnFrameEvent();
  void _OnTransferFailed();

  // Delivery, on the streaming thread: S_OK, or S_FALSE to end the stream.
  HRESULT _WaitForRunningFrame();
  void _PassOverNewestFrame();
  // A frame taken and copied while the graph left the running state goes uncounted.
  void _UncountDelivery();
  bool _TakeNewestFrame(TakenFrame* frame);
  HRESULT _CopyFrame(const TakenFrame& frame, BYTE* data, long size);
  // The locked memory into the sample instead of a copy; unlocked again when that fails.
  HRESULT _LendFrame(const TakenFrame& frame, IMediaSample* sample);
  HRESULT _LendCameraMemories(IMemInputPin* pin, IMemAllocator** allocator);
  void _RetireLentRing();
  HRESULT _StampSample(IMediaSample* sample);

  PinNegotiationState _NegotiationState() const;

  // One SetFormat under way: what it applies and what undoes it.
  struct FormatChange {
    CMediaType requested;  // straightened and configured
    CMediaType former;     // the connection type before
    CameraSnapshot cameraBefore = {};
    Microsoft::WRL::ComPtr<IPin> peer;  // set when the pin is reconnected
    bool formerSet = false;             // a format was set before, namely formerSetType
    CMediaType formerSetType;
  };
  HRESULT _SetExposureControl(long value, long flags);
  HRESULT _SetFocusControl(long value, long flags);

  FormatRules _FormatRules() const;
  HRESULT _PrepareFormatChange(const AM_MEDIA_TYPE* type, FormatChange* change);
  HRESULT _CommitFormat(const FormatChange& change, AM_MEDIA_TYPE* callerType);
  HRESULT _ReconnectWithFormat(FormatChange& change, AM_MEDIA_TYPE* callerType);
  // The frame period in 100 ns units, always positive: from the camera's rate, else the
  // connected format's, else a fallback.
  REFERENCE_TIME _ReadFramePeriod();

  CTarn* Camera() const;
  bool CameraOpen() const;
  bool CheckCamera(const char* name) const;

  // Set at construction, never changed. The port outlives the pin.
  ICaptureFilterPort* const m_port;
  const int m_traceNumber;

  // Created by OnThreadCreate and stopped by Inactive (graph thread) or the destructor.
  oslib::WaitThread m_frameEventThread;

  // Guards m_ring's filled flags and m_frames (frame-event thread, streaming thread, Notify,
  // GetFrameCounts). Never held while waiting for an event, copying a frame or calling downstream.
  CCritSec m_pinLock;
  FrameCounts m_frames = {};

  // Addresses and ids: written by DecideAllocator and DecideBufferSize under the filter's state
  // lock while no streaming thread exists; read by the streaming and frame-event threads. Filled
  // flags: the pin lock. The entries in use are the lent ring's while one is lent, else the copy
  // path's (_RingCount).
  std::array<RingEntry, kLentMemoryCount> m_ring = {};
  int _RingCount() const { return m_lending != nullptr ? kLentMemoryCount : kImageMemCount; }

  // Zero copy: the option, set at construction; the allocator whose memories form the ring while
  // they are lent downstream, set and reset with the ring (state lock, no streaming thread) and
  // used by the streaming thread. Null on the copy path.
  bool m_zeroCopy = false;
  Microsoft::WRL::ComPtr<CCameraMemoryAllocator> m_lending;

  // Time stamps of the next sample: streaming thread only (reset by OnThreadCreate).
  REFERENCE_TIME m_nextSampleTime = 0;
  REFERENCE_TIME m_nextMediaTime = 0;
  // Lateness reported by Notify (downstream thread) that the next stamp still has to add.
  std::atomic<LONGLONG> m_pendingLateness{0};
  // The frame period of the time stamps: read at the start of every run and when the rate
  // changes (FrameRateChanged), so that no sample costs a library call for it. Any thread.
  std::atomic<REFERENCE_TIME> m_framePeriod{0};

  // Unnamed auto-reset events, created with the pin, closed with it. The frame and
  // transfer-failed events are the camera's; frame ready and thread ended go from the
  // frame-event thread to FillBuffer; quit from Inactive and the destructor to the frame-event
  // thread.
  oslib::Event m_frameEvent;
  oslib::Event m_transferFailedEvent;
  oslib::Event m_frameReadyEvent;
  oslib::Event m_threadEndedEvent;
  oslib::Event m_quitEvent;

  // Set by Inactive (graph thread), read by the streaming thread: a streaming thread that only
  // now reaches its start must not start anew. Written under the pin lock.
  std::atomic<LONG> m_stopping{0};

  // Streaming thread only.
  DeliveryStageClock m_stages;
  LONGLONG m_deliverSince = 0;  // when the last filled sample went back to the base for delivery

  // Stream configuration (IAMStreamConfig): changed by the configuring thread under the filter's
  // state lock while the filter is stopped; read under the state lock by negotiation. The RGB8
  // colour mode is 6 or 11 (ITarnCapturePin, and the camera's colour mode when a format is
  // restored from it).
  CMediaType m_setMediaType;
  BYTE m_formatSet = 0;
  int m_rgb8ColorMode = 6;
  BYTE m_reconnecting = 0;
  CMediaType m_reconnectMediaType;
};

// CTarnCaptureStream: the filter's single output pin "Capture". It owns a ring of three camera
// image memories (the camera's capture sequence), the events it shares with the camera and with
// its frame-event thread, and turns the newest completed frame into each media sample.
#pragma once

#include <windows.h>
#include <dshow.h>

#include "dshow/source_stream.h"
#include "dshow/sync.h"
#include "oslib/wait_thread.h"
#include "pin/media_type_negotiation.h"

class CTarnCapture;
class CTarn;

class CTarnCaptureStream : public CSourceStream, public IKsPropertySet {
 public:
  // One image memory of the ring; `filled` while it holds a frame nobody has taken yet.
  struct RingEntry {
    char* address;
    INT memoryId;
    LONG filled;
  };
  static constexpr int kImageMemCount = 3;

  // *phr becomes E_UNEXPECTED when the events cannot be created.
  CTarnCaptureStream(HRESULT* phr, CTarnCapture* filter, LPCWSTR pinName);
  ~CTarnCaptureStream() override;

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  // IKsPropertySet: the pin category (PIN_CATEGORY_CAPTURE) and nothing else.
  STDMETHODIMP Set(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data,
                   DWORD dataLength) override;
  STDMETHODIMP Get(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data, DWORD dataLength,
                   DWORD* returned) override;
  STDMETHODIMP QuerySupported(REFGUID propSet, DWORD id, DWORD* support) override;

  // IQualityControl from downstream: a proportion other than 1000 rescales the camera's frame
  // rate; a positive lateness shifts the sample times and counts the late periods as drops.
  STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

  // Negotiation, forwarded to CMediaTypeNegotiation with the pin's state.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  using CSourceStream::GetMediaType;

  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
  // Ends the frame-event thread (which stops live video) before the base stops streaming.
  HRESULT Inactive() override;

  bool IsLive();
  // 0, or -1 when live video cannot be started.
  int StartLiveVideo(BOOL startLive);
  void StopLiveVideo();

  // The formats of IAMStreamConfig: set while a format is set or a reconnect runs.
  bool FormatIsSet() const { return m_formatSet != 0; }
  bool IsReconnecting() const { return m_reconnecting != 0; }
  int Rgb8ColorMode() const { return m_rgb8ColorMode; }

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  HRESULT OnThreadStartPlay() override;

 private:
  // Events.
  bool _CreateEvents();
  void _DestroyEvents();
  bool _RegisterEvents();
  bool _EnableEvents();
  bool _UnregisterEvents();
  bool _ForEachCameraEvent(const char* name, const char* verb, int (CTarn::*operation)(UINT), bool stopAtFailure);

  // The ring.
  bool _AllocImageMems(int width, int height, int bitsPerPixel);
  void _FreeImageMems();
  int _FindImageMem(const char* address) const;

  // The frame-event thread's body, once per activation.
  static bool _FrameEventThrdProc(BYTE reason, void* pin);
  void _RunFrameEvents();
  bool _RingFitsCamera();
  void _OnFrameEvent();
  void _OnTransferFailed();

  // One frame into the sample, under the pin lock; S_OK or S_FALSE.
  void _PassOverNewestFrame();
  HRESULT _TakeNewestFrame(IMediaSample* sample, BYTE* data, long size);
  HRESULT _CopyFrame(const RingEntry& entry, BYTE* data, long size);
  void _StampSample(IMediaSample* sample);

  PinNegotiationState _NegotiationState() const;
  // The frame period in 100 ns units, always positive.
  REFERENCE_TIME _FramePeriod();

  CTarn* Camera() const;
  bool CameraOpen() const;
  bool CheckCamera(const char* name) const;

  CTarnCapture* m_pTarnFilter;
  oslib::WaitThread m_frameEventThread;
  CCritSec m_pinLock;
  REFERENCE_TIME m_nextSampleTime;
  REFERENCE_TIME m_nextMediaTime;
  int m_traceNumber;
  int m_imageMemCount;
  RingEntry* m_ring;
  HANDLE m_hFrameEvent;
  HANDLE m_hTransferFailedEvent;
  HANDLE m_hFrameReadyEvent;
  HANDLE m_hQuitEvent;
  HANDLE m_hThreadEndedEvent;
  // Set by Inactive: a streaming thread that only now reaches its start must not start anew.
  LONG m_stopping;
  CMediaType m_setMediaType;
  BYTE m_formatSet;
  int m_rgb8ColorMode;
  BYTE m_reconnecting;
  CMediaType m_reconnectMediaType;
};

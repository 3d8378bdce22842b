// CTarnCapture: the capture source filter of one camera slot. A slot has at most one live filter;
// the filter owns the slot's camera object, its device events and the thread that watches them.
#pragma once

#include <windows.h>

#include "camera/tarn.h"
#include "dshow/source.h"
#include "filter/device_event_thread.h"
#include "pin/media_type_list_builder.h"
#include "pin/media_type_lists.h"

class CTarnCaptureStream;

class CTarnCapture : public CSource, public CDeviceManagementEventThread, public IAMDroppedFrames {
 public:
  // The slot's live filter, or a new one; null with *phr set when none can be had. The result
  // carries one reference for the caller (see CFactoryTemplate::m_bHandsOverReference).
  static CUnknown* CreateInstanceN(int slot, LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN

  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) NonDelegatingRelease() override;
  // A live source has no data to cue while paused.
  STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;

  // IAMDroppedFrames: the frame counts of the current run.
  STDMETHODIMP GetNumDropped(long* dropped) override;
  STDMETHODIMP GetNumNotDropped(long* notDropped) override;
  STDMETHODIMP GetDroppedInfo(long size, long* frames, long* copied) override;
  STDMETHODIMP GetAverageFrameSize(long* averageSize) override;

  // 0 when the camera is open, 3 when it cannot be opened. id is a camera id, or a device id
  // with kTnDeviceIdFlag set.
  int OpenCamera(DWORD id);
  void CloseCamera();

  int TraceNumber() const { return m_traceNumber; }
  CTarnCaptureStream* Pin() const { return m_pPin; }

  // Frame bookkeeping of the current run, kept by the pin.
  struct FrameCounts {
    LONG received;
    LONG dropped;
    LONG delivered;
    LONG transferFailures;
    LONG lastImageIndex;
  };

 protected:
  int _DeviceManagementEventThread(int waitTime) override;

 private:
  CTarnCapture(int slot, LPUNKNOWN outer, HRESULT* phr);
  ~CTarnCapture() override;

  // Empties the slot's table entry when it still names this filter.
  static void _ClearSlot(int slot, const CTarnCapture* filter);

  // Construction steps.
  void _ReadOptions(DWORD* deviceId, char* serialNumber);
  HRESULT _LoadCamera();
  HRESULT _OpenSlotCamera(DWORD deviceId, const char* serialNumber);
  HRESULT _CreatePin();
  HRESULT _BuildMediaTypes();
  void _FreeMediaTypes();
  HRESULT _StartDeviceEvents();

  // Camera connection steps.
  void _ReadFlipOption();
  int _InitCamera(DWORD id);
  void _ApplyStartupConfiguration(int parameterSetSetting) {}  // parameter set or registry settings join here
  void _SaveSettings() {}                                      // the slot's settings are saved here
  void _ToggleVerticalFlip();

  // Device events.
  bool _CreateEvents();
  bool _RegisterEvents();
  bool _EnableEvents();
  bool _UnregisterEvents();
  void _DestroyEvents();
  void _CloseEventHandles();
  void _UndoEventRegistration();

  LONG m_live;
  LONG m_open;
  BOOL m_useAbsHeight;
  BOOL m_useNegHeight;
  BOOL m_flipVertical;
  int m_traceNumber;
  double m_minFrameTime;
  double m_maxFrameTime;
  CTarn* m_pCam;
  HANDLE m_hRemoveEvent;
  HANDLE m_hReconnectedEvent;
  LONG m_externalTrigger;
  LONG m_triggerMode;
  CTarnCaptureStream* m_pPin;
  FrameCounts m_frames;
  ColorFormatList m_colorFormats;
  bool m_arbitraryAoi;
  bool m_sensorScaler;
  CMediaTypeLists m_mediaTypeLists;

  // The pin keeps the frame counts, the live flag and the pin pointer, and reads the camera, the
  // open and external-trigger flags and the media type list.
  friend class CTarnCaptureStream;
};

// CTarnCapture: the capture source filter of one camera slot. A slot has at most one live filter;
// the filter owns the slot's camera object, its output pin, its device events and the thread that
// watches them.
//
// Threads: application and graph threads call every COM method (any of them at any time); the
// streaming thread and the frame-event thread of the pin reach the filter only through the pin's
// ICaptureFilterPort; the device thread (CDeviceManagementEventThread) reads the filter inside its
// guard; camera library threads signal the events handed to the library.
//
// Locks, in the only order in which one is ever taken while another is held:
//   1. the module lock (filter/module_lock.h): the slot table, every creation and the last release
//      with the destruction it runs;
//   2. the device thread's guard (oslib::Thread::Guarded): the device thread's reads of the filter
//      and its notifications; the destructor's Stop waits for it;
//   3. the filter's state lock (CSource's, m_pLock of CBaseFilter): state changes, connection,
//      buffer negotiation, media type enumeration;
//   4. the filter's event sink lock (CBaseFilter): the graph's event sink while a notification
//      uses it;
//   5. the pin lock (CTarnCaptureStream): the ring's flags and the frame counts;
//   6. the camera library's own locks, inside every camera call.
// The filter graph's own lock comes before all of these: IAMStreamConfig::SetFormat configures the
// camera under the state lock but lets go of it before it asks the graph to reconnect the pin,
// since a graph that runs the filter holds its lock while it waits for the state lock.
// Nobody waits for an event, joins a thread or copies a frame while holding the pin lock. The
// camera object has no lock: the state lock serialises configuration; the streaming and
// frame-event threads make only the calls the library allows during capture.
#pragma once

#include <windows.h>

#include <memory>

#include "camera/tarn.h"
#include "dshow/source.h"
#include "filter/device_event_thread.h"
#include "filter/held_release.h"
#include "filter/slot_settings.h"
#include "interfaces/aoi_controls.h"
#include "interfaces/auto_feature_controls.h"
#include "interfaces/auto_parameter_controls.h"
#include "interfaces/auto_framerate_controls.h"
#include "interfaces/camera_lut_controls.h"
#include "interfaces/capture_controls.h"
#include "interfaces/color_converter_controls.h"
#include "interfaces/color_temperature_controls.h"
#include "interfaces/digital_zoom_controls.h"
#include "interfaces/edge_enhancement_controls.h"
#include "interfaces/focus_controls.h"
#include "interfaces/control_host.h"
#include "interfaces/device_feature_controls.h"
#include "interfaces/event_controls.h"
#include "interfaces/face_detection_controls.h"
#include "interfaces/flash_controls.h"
#include "interfaces/gain_controls.h"
#include "interfaces/hot_pixel_controls.h"
#include "interfaces/image_format_controls.h"
#include "interfaces/io_controls.h"
#include "interfaces/photometry_controls.h"
#include "interfaces/resample_controls.h"
#include "interfaces/scaler_controls.h"
#include "interfaces/sensor_function_controls.h"
#include "interfaces/trigger_controls.h"
#include "interfaces/trigger_debounce_controls.h"
#include "interfaces/value_feature_controls.h"
#include "oslib/event.h"
#include "pin/capture_filter_port.h"
#include "pin/media_type_list_builder.h"
#include "pin/media_type_lists.h"

class CParameterSetName;
class CTarnCaptureStream;

class CTarnCapture : public CSource,
                     public CDeviceManagementEventThread,
                     public IAMVideoProcAmp,
                     public IAMVideoControl,
                     public IAMDroppedFrames,
                     public IAMFilterMiscFlags,
                     public IKsPropertySet,
                     public ISpecifyPropertyPages,
                     private ICaptureFilterPort,
                     private ISlotSettingsHost,
                     private ICaptureControlHost,
                     public CTarnCaptureControls,
                     public CTarnAutoFeatureControls,
                     public CTarnFaceDetectionControls,
                     public CTarnImageStabilizationControls,
                     public CTarnSensorAwbControls,
                     public CTarnAutoContrastControls,
                     public CTarnAutoBacklightControls,
                     public CTarnAntiFlickerControls,
                     public CTarnScenePresetControls,
                     public CTarnDigitalZoomControls,
                     public CTarnFocusControls,
                     public CTarnSaturationControls,
                     public CTarnSharpnessControls,
                     public CTarnColorTemperatureControls,
                     public CTarnTriggerDebounceControls,
                     public CTarnPhotometryControls,
                     public CTarnAutoFramerateControls,
                     public CTarnFlashControls,
                     public CTarnResampleControls,
                     public CTarnTriggerControls,
                     public CTarnAoiControls,
                     public CTarnGainControls,
                     public CTarnScalerControls,
                     public CTarnIoControls,
                     public CTarnEventControls,
                     public CTarnDeviceFeatureControls,
                     public CTarnHotPixelControls,
                     public CTarnCameraLutControls,
                     public CTarnEdgeEnhancementControls,
                     public CTarnAutoParameterControls,
                     public CTarnImageFormatControls,
                     public CTarnColorConverterControls {
 public:
  // The slot's live filter, or a new one; null with *phr set when none can be had. The result
  // carries one reference for the caller (see CFactoryTemplate::m_bHandsOverReference).
  static CUnknown* CreateInstanceN(int slot, LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN

  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) NonDelegatingRelease() override;
  // A live source has no data to cue while paused.
  STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;

  // IAMVideoProcAmp: the camera's image controls behind the standard properties (black level as
  // Brightness and BacklightCompensation, gain as Contrast and Gain, edge enhancement as Sharpness,
  // gamma, colour correction as ColorEnable, white balance). Each holds the state lock.
  STDMETHODIMP GetRange(long property, long* minimum, long* maximum, long* steppingDelta, long* defaultValue,
                        long* capsFlags) override;
  STDMETHODIMP Set(long property, long value, long flags) override;
  STDMETHODIMP Get(long property, long* value, long* flags) override;

  // IAMVideoControl: mirroring, the external and software trigger, frame rates. The pin argument
  // is ignored: the filter has one pin.
  STDMETHODIMP GetCaps(IPin* pin, long* capsFlags) override;
  STDMETHODIMP SetMode(IPin* pin, long mode) override;
  STDMETHODIMP GetMode(IPin* pin, long* mode) override;
  STDMETHODIMP GetCurrentActualFrameRate(IPin* pin, LONGLONG* actualFrameRate) override;
  STDMETHODIMP GetMaxAvailableFrameRate(IPin* pin, long index, SIZE dimensions, LONGLONG* maxFrameRate) override;
  STDMETHODIMP GetFrameRateList(IPin* pin, long index, SIZE dimensions, long* listSize, LONGLONG** frameRates) override;

  // ISpecifyPropertyPages: the filter's pages for its camera (filter/filter_pages.cpp).
  STDMETHODIMP GetPages(CAUUID* pages) override;

  // IAMFilterMiscFlags: a source filter.
  STDMETHODIMP_(ULONG) GetMiscFlags() override;

  // IKsPropertySet: the pin category, as on the pin.
  STDMETHODIMP Set(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data,
                   DWORD dataLength) override;
  STDMETHODIMP Get(REFGUID propSet, DWORD id, LPVOID instanceData, DWORD instanceLength, LPVOID data, DWORD dataLength,
                   DWORD* returned) override;
  STDMETHODIMP QuerySupported(REFGUID propSet, DWORD id, DWORD* support) override;

  // IBaseFilter: the vendor text of the camera information.
  STDMETHODIMP QueryVendorInfo(LPWSTR* vendorInfo) override;

  // Automatic white balance, the library's software one or else the sensor's: E_FAIL without a
  // camera object or when the camera refuses, E_INVALIDARG for a null output, CO_E_NOT_SUPPORTED
  // without either. The variant is the library's second way of balancing.
  HRESULT _AutoWhiteBalance_IsSupported(bool* supported);
  HRESULT _AutoWhiteBalance_Enable(bool on, bool variant);
  HRESULT _AutoWhiteBalance_Get(bool* on, bool* variant);

  // IAMDroppedFrames: the pin's frame counts of the current run.
  STDMETHODIMP GetNumDropped(long* dropped) override;
  STDMETHODIMP GetNumNotDropped(long* notDropped) override;
  STDMETHODIMP GetDroppedInfo(long size, long* frames, long* copied) override;
  STDMETHODIMP GetAverageFrameSize(long* averageSize) override;

  // 0 when the camera is open, 3 when it cannot be opened. id is a camera id, or a device id
  // with kTnDeviceIdFlag set. Called while the filter is stopped.
  int OpenCamera(DWORD id);
  void CloseCamera();

  int TraceNumber() const override { return m_traceNumber; }
  CTarnCaptureStream* Pin() const { return m_pPin; }

 protected:
  int _DeviceManagementEventThread(int waitTime) override;

 private:
  CTarnCapture(int slot, LPUNKNOWN outer, HRESULT* phr);
  ~CTarnCapture() override;

  // ICaptureControlHost, for the custom control interfaces; the settings operations run on
  // application threads and refuse (VFW_E_NOT_STOPPED) unless the filter is stopped.
  CTarn* ControlCamera() const override { return m_pCam.get(); }
  int ControlSlot() const override { return m_traceNumber; }
  HRESULT ControlLoadSettings() override;
  HRESULT ControlSaveSettings() override;
  HRESULT ControlResetDefaults() override;
  HRESULT ControlLoadParameters(const char* name) override;
  HRESULT ControlSaveParameters(const char* name) override;
  // Image geometry: the state lock across the state check and the camera call, never across the
  // pin's format refresh (a connected pin reconnects through the graph).
  HRESULT ControlChangeGeometry(const char* method, CameraOperation change, int* status) override;
  // Under the state lock, which IAMVideoControl::SetMode holds while it reads the choice.
  void ControlSetTriggerMode(LONG mode) override;

  // Parameter sets: the camera's configuration brought in line with a set just loaded, and the
  // format of the pin with it.
  void _AlignGeometryToParameterSet();
  bool _AlignSequenceAois(INT supported);
  // The entry trace and the camera check of the settings methods (the parameter-set methods
  // also check and parse the name).
  bool _EnterSettingsMethod(const char* name) const;
  HRESULT _EnterParameterSetMethod(const char* method, const char* name, CParameterSetName* parsed) const;
  // S_OK while stopped; VFW_E_NOT_STOPPED, traced, otherwise. Under the state lock.
  HRESULT _RequireStopped(const char* name) const;

  // ICaptureFilterPort, for the pin.
  CTarn* Camera() const override { return m_pCam.get(); }
  bool CameraOpen() const override { return m_pCam != nullptr && InterlockedCompareExchange(&m_open, 0, 0) != 0; }
  bool ExternalTrigger() const override { return InterlockedCompareExchange(&m_externalTrigger, 0, 0) != 0; }
  bool IsRunning() const override { return IsRunningUnlocked() != FALSE; }
  const MediaTypeList& MediaTypes() const override { return m_mediaTypeLists.MediaTypes(); }
  void SetLive(bool live) override { InterlockedExchange(&m_live, live ? 1 : 0); }
  void LiveVideoArmed() override;
  void LiveVideoDisarmed() override { m_heldRelease.Disarm(); }
  FormatOptions StreamFormatOptions() const override;
  void FrameTimeRangeChanged() override;
  HRESULT ListPinPages(CAUUID* pages) const override;

  // ISlotSettingsHost, for the reader and the writer of the slot's settings.
  CTarn* SettingsCamera() const override { return m_pCam.get(); }
  int SettingsSlot() const override { return m_traceNumber; }
  bool SettingsFlipVertical() const override { return m_flipVertical != FALSE; }
  HRESULT SettingsAutoWhiteBalanceIsSupported(bool* supported) override;
  HRESULT SettingsAutoWhiteBalanceEnable(bool on, bool variant) override;
  HRESULT SettingsAutoWhiteBalanceGet(bool* on, bool* variant) override;
  void SettingsSetAutoWbArea(const RECT& area) override;
  void SettingsSetAutoBrightnessArea(const RECT& area) override;
  void SettingsChooseMediaTypeList() override;

  // The slot's settings in the current user's registry, on the caller's thread while the filter
  // is stopped. Applying puts them on the camera with the flip option (under the state lock, or
  // during construction); loading also sets the pin's format from the result and answers the
  // format's HRESULT. Saving: S_OK, or E_FAIL when nothing could be saved or a value could not
  // be written.
  void _ApplySlotSettings();
  HRESULT _LoadSlotSettings();
  HRESULT _SaveSlotSettings();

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
  // The camera's own start-up parameter set (setting 1 or 2) or else the slot's settings, and
  // the pin's format from the result.
  void _ApplyStartupConfiguration(int parameterSetSetting);
  void _SaveSettings();
  void _ToggleVerticalFlip();

  // IAMVideoProcAmp, property by property; under the state lock.
  HRESULT _BlackLevelRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps);
  HRESULT _SetBlackLevel(long value, long flags);
  HRESULT _GetBlackLevel(long* value, long* flags);
  HRESULT _GainRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps);
  HRESULT _SetGain(long value, long flags);
  HRESULT _GetGain(long* value, long* flags);
  HRESULT _SetSharpness(long value, long flags);
  HRESULT _GetSharpness(long* value, long* flags);
  HRESULT _SetGammaValue(long value, long flags);
  HRESULT _GetGammaValue(long* value, long* flags);
  HRESULT _SetColorEnable(long value, long flags);
  HRESULT _GetColorEnable(long* value, long* flags);
  HRESULT _WhiteBalanceRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps);
  HRESULT _SetWhiteBalance(long value, long flags);
  HRESULT _GetWhiteBalance(long* value, long* flags);

  // IAMVideoControl::SetMode's steps, under the state lock; each false after a failure.
  bool _ApplyMirror(INT effect, bool on, const char* which);
  bool _EnableTrigger();
  bool _DisableTrigger();
  bool _ReleaseOneImage();
  // Releases one image with the trigger the camera has in force: the software trigger's freeze, or
  // the trigger's force. Also on the streaming thread, for a held release, without a lock.
  bool _FireRelease(INT inForce, const char* name);
  // The trigger mode SetMode switches on: the stored choice when the camera has it (the single-bit
  // edge modes where the camera reports those bits), else the first kind the camera has (falling
  // edge, rising edge, software); 0 when it has none.
  INT _TriggerModeToEnable() const;
  void _UseMediaTypeAlternative(CMediaTypeLists::Alternative which);

  // Device events.
  bool _RegisterEvents();
  bool _EnableEvents();
  bool _UnregisterEvents();

  // Fixed at construction.
  const int m_traceNumber;

  // The camera object: made by the constructor (or by OpenCamera after a CloseCamera), destroyed
  // by CloseCamera, which only the destructor and stopped-filter paths call. Threads that reach
  // the filter while it lives see it unchanged. The camera's own state has no lock (see above).
  std::unique_ptr<CTarn> m_pCam;
  // Set by OpenCamera, cleared by CloseCamera; read by any thread. Interlocked.
  mutable LONG m_open;
  // Live video runs: written by the pin (streaming and graph threads). Interlocked.
  LONG m_live;
  // IAMVideoControl's trigger choice: written by application threads, read by the pin at a stop.
  // Interlocked.
  mutable LONG m_externalTrigger;
  // A software release that came before the streaming thread armed live video: its own
  // interlocked handshake between application, graph and streaming threads (filter/held_release.h).
  CHeldRelease m_heldRelease;
  // The trigger mode IAMVideoControl switches on: set at construction; chosen by application
  // threads through ITarnTrigger (ControlSetTriggerMode); read and written under the state lock.
  LONG m_triggerMode;
  // The white balance is the manual colour temperature (IAMVideoProcAmp): under the state lock.
  bool m_manualColorTemperature = false;

  // Read at construction from the registry, before any other thread exists.
  BOOL m_useAbsHeight;
  BOOL m_useNegHeight;
  // Read by OpenCamera, used by CloseCamera and by the slot settings' reader and writer: the
  // state lock's callers and the destructor, while the filter is stopped.
  BOOL m_flipVertical;
  double m_minFrameTime;
  double m_maxFrameTime;

  // The pin, owned by the CSource base (which deletes it with the filter); set once by
  // _CreatePin during construction.
  CTarnCaptureStream* m_pPin;

  // The camera's removal and reconnection events: created with the filter, closed with it. The
  // device thread waits on duplicates of its own, so the filter's handles may go first.
  oslib::Event m_removeEvent;
  oslib::Event m_reconnectedEvent;

  // Built at construction; later rebuilt only under the state lock while the filter is stopped.
  // The pin reads the offered list under the state lock.
  ColorFormatList m_colorFormats;
  bool m_arbitraryAoi;
  bool m_sensorScaler;
  CMediaTypeLists m_mediaTypeLists;

  // The measurement areas of white balance and the brightness automatics as (x, y, width,
  // height), which every format change applies to the camera again; empty until the slot's
  // settings give them. Changed under the state lock while the filter is stopped.
  RECT m_autoWbArea = {};
  RECT m_autoBrightnessArea = {};
};

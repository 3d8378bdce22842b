/* TarnCapture SDK: the interfaces and identifiers of the Tarn DirectShow capture driver
 * (TarnCapture.ax), for applications in C and C++.
 *
 * Each camera slot 1 to 24 is a capture filter of its own class (CLSID_TarnCaptureSlot1 ...
 * CLSID_TarnCaptureSlot24) in the video input device category; its output pin "Capture" carries
 * the standard IAMStreamConfig, IAMCameraControl and IKsPropertySet and the custom
 * ITarnCapturePin declared here. The filter itself carries the custom camera control interfaces,
 * beginning with ITarnCapture and ITarnCaptureEx.
 *
 * Types: long is 32-bit signed, UINT 32-bit unsigned; TarnBool is one byte (0 or 1): bool in
 * C++, unsigned char in C. Records have the byte layouts given with them. Names of files are ANSI
 * text in the process's code page. The interfaces are called in the caller's process only (the
 * filter is an in-process server; there is no proxy).
 *
 * The identifiers are declared with DEFINE_GUID: include <initguid.h> before this header in
 * exactly one translation unit of the program to define them. C callers reach the methods
 * through lpVtbl, or through the ITarnCapturePin_... macros when COBJMACROS is defined. The
 * identifiers and the order of the methods never change. */
#ifndef TARN_CAPTURE_SDK_H
#define TARN_CAPTURE_SDK_H

#include <windows.h>
#include <objbase.h>

/* ---- Camera slots ------------------------------------------------------------------------ */

DEFINE_GUID(CLSID_TarnCaptureSlot1, 0xA486C568, 0x86A9, 0x43A5, 0xB7, 0x24, 0x98, 0x20, 0x98, 0xCF, 0xC3, 0xFC);
DEFINE_GUID(CLSID_TarnCaptureSlot2, 0x07063589, 0x9E67, 0x4449, 0x9E, 0x89, 0x37, 0x7D, 0x9E, 0xE9, 0x1D, 0xB4);
DEFINE_GUID(CLSID_TarnCaptureSlot3, 0x1E69DEDD, 0xC59C, 0x41DF, 0x91, 0x2C, 0x71, 0x0A, 0x95, 0xC1, 0x77, 0xAD);
DEFINE_GUID(CLSID_TarnCaptureSlot4, 0x3DCBD545, 0xD8D3, 0x469F, 0x9C, 0x60, 0xEF, 0xD3, 0x8C, 0x90, 0x0D, 0x85);
DEFINE_GUID(CLSID_TarnCaptureSlot5, 0xEEE58D58, 0x00A0, 0x4B2A, 0x99, 0xFB, 0x1C, 0xB9, 0xE7, 0xF8, 0xA8, 0xD5);
DEFINE_GUID(CLSID_TarnCaptureSlot6, 0x0AAD033B, 0xDAF2, 0x4117, 0x91, 0xF2, 0x6D, 0xD0, 0xAA, 0x68, 0x29, 0xF9);
DEFINE_GUID(CLSID_TarnCaptureSlot7, 0x9FA71083, 0xF9D7, 0x4B0A, 0xA5, 0xC1, 0xE2, 0x24, 0x4F, 0xD4, 0x9F, 0x98);
DEFINE_GUID(CLSID_TarnCaptureSlot8, 0xA8CA46CE, 0x55E5, 0x470C, 0x8D, 0x28, 0x22, 0x33, 0xBC, 0x97, 0x9A, 0xFD);
DEFINE_GUID(CLSID_TarnCaptureSlot9, 0x4393D8BA, 0x8C79, 0x4803, 0xA8, 0x44, 0xA6, 0xF6, 0xC0, 0xB6, 0xA4, 0x3F);
DEFINE_GUID(CLSID_TarnCaptureSlot10, 0xC3EFE893, 0x1916, 0x4F77, 0xBC, 0x1A, 0x08, 0x25, 0xCC, 0xB6, 0x46, 0x1E);
DEFINE_GUID(CLSID_TarnCaptureSlot11, 0xCDE2D438, 0x30B2, 0x4353, 0x99, 0x33, 0xF7, 0x6C, 0xA7, 0x96, 0xAF, 0x1A);
DEFINE_GUID(CLSID_TarnCaptureSlot12, 0xD687AF8E, 0x4AB9, 0x46BB, 0xA1, 0x6D, 0x2C, 0x94, 0xAB, 0x25, 0x62, 0xE2);
DEFINE_GUID(CLSID_TarnCaptureSlot13, 0xDAA82B00, 0xCCFF, 0x45CB, 0xBF, 0xD2, 0x0A, 0x3A, 0xC3, 0x9D, 0x4D, 0x47);
DEFINE_GUID(CLSID_TarnCaptureSlot14, 0x0877B7B9, 0x471C, 0x49D8, 0x91, 0xF5, 0xD1, 0x25, 0xF6, 0x13, 0x95, 0xDA);
DEFINE_GUID(CLSID_TarnCaptureSlot15, 0x27E19E57, 0xF63E, 0x4802, 0xB5, 0xEA, 0x41, 0x1B, 0x07, 0xFB, 0xE5, 0xDF);
DEFINE_GUID(CLSID_TarnCaptureSlot16, 0xC01161D0, 0xDF8E, 0x478A, 0x95, 0x4E, 0x8C, 0x8D, 0xF6, 0xCB, 0x36, 0x33);
DEFINE_GUID(CLSID_TarnCaptureSlot17, 0xB41E6E32, 0x6A43, 0x454D, 0x9C, 0x2F, 0x3E, 0xC9, 0xE4, 0xDD, 0x39, 0x9B);
DEFINE_GUID(CLSID_TarnCaptureSlot18, 0x9B80E229, 0x7FED, 0x4847, 0xB2, 0x53, 0x4B, 0x8E, 0x5D, 0x9F, 0x44, 0x10);
DEFINE_GUID(CLSID_TarnCaptureSlot19, 0x5BE355D1, 0x8E27, 0x44B4, 0xAB, 0x0C, 0x92, 0xC3, 0x61, 0xD3, 0xF7, 0x68);
DEFINE_GUID(CLSID_TarnCaptureSlot20, 0x8C531E3A, 0x05BB, 0x4743, 0x9B, 0x4D, 0xE2, 0x2A, 0x93, 0x09, 0xBC, 0x55);
DEFINE_GUID(CLSID_TarnCaptureSlot21, 0xEDE0207F, 0x6349, 0x4D23, 0xB9, 0x56, 0xD8, 0x90, 0xD9, 0x10, 0x3A, 0xBB);
DEFINE_GUID(CLSID_TarnCaptureSlot22, 0xEC8FBF40, 0x6511, 0x4221, 0x80, 0x08, 0x56, 0x7F, 0x54, 0x47, 0x4D, 0x49);
DEFINE_GUID(CLSID_TarnCaptureSlot23, 0x206B8FBC, 0x8FAB, 0x4666, 0xA1, 0x6C, 0x28, 0x54, 0xF3, 0xF4, 0xCC, 0x28);
DEFINE_GUID(CLSID_TarnCaptureSlot24, 0x20C6A44B, 0x6A22, 0x498E, 0xA6, 0xB8, 0xEC, 0x8A, 0xA8, 0x23, 0x79, 0x7D);

/* ---- ITarnCapturePin: the output pin's camera timing and RGB8 colour mode ---------------------
 *
 * Values are 32-bit signed integers. Pixel clock in MHz; exposure in microseconds; used
 * bandwidth as the camera reports it. The RGB8 colour mode is the camera colour mode an RGB8
 * media type selects: 6 (Y8 monochrome) or 11 (raw Bayer). */

DEFINE_GUID(IID_ITarnCapturePin, 0x6EFCC5D0, 0xC58A, 0x4606, 0xB4, 0xB1, 0x97, 0xCD, 0x44, 0x2B, 0x4D, 0x62);

#undef INTERFACE
#define INTERFACE ITarnCapturePin
DECLARE_INTERFACE_IID_(ITarnCapturePin, IUnknown, "6EFCC5D0-C58A-4606-B4B1-97CD442B4D62") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(GetUsedBandwith)(THIS_ long* bandwidth) PURE;
  STDMETHOD(GetPixelClock)(THIS_ long* pixelClock) PURE;
  STDMETHOD(GetPixelClockRange)(THIS_ long* minimum, long* maximum, long* defaultValue) PURE;
  STDMETHOD(SetPixelClock)(THIS_ long pixelClock) PURE;
  STDMETHOD(GetRGB8ColorMode)(THIS_ long* colorMode) PURE;
  STDMETHOD(SetRGB8ColorMode)(THIS_ long colorMode) PURE;
  STDMETHOD(GetExposureRange)(THIS_ long* minimum, long* maximum, long* increment) PURE;
  STDMETHOD(GetExposureTime)(THIS_ long* microseconds) PURE;
  STDMETHOD(SetExposureTime)(THIS_ long microseconds) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnCapturePin, 0x6EFCC5D0, 0xC58A, 0x4606, 0xB4, 0xB1, 0x97, 0xCD, 0x44, 0x2B, 0x4D, 0x62)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnCapturePin_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnCapturePin_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnCapturePin_Release(p) (p)->lpVtbl->Release(p)
#define ITarnCapturePin_GetUsedBandwith(p, a) (p)->lpVtbl->GetUsedBandwith(p, a)
#define ITarnCapturePin_GetPixelClock(p, a) (p)->lpVtbl->GetPixelClock(p, a)
#define ITarnCapturePin_GetPixelClockRange(p, a, b, c) (p)->lpVtbl->GetPixelClockRange(p, a, b, c)
#define ITarnCapturePin_SetPixelClock(p, a) (p)->lpVtbl->SetPixelClock(p, a)
#define ITarnCapturePin_GetRGB8ColorMode(p, a) (p)->lpVtbl->GetRGB8ColorMode(p, a)
#define ITarnCapturePin_SetRGB8ColorMode(p, a) (p)->lpVtbl->SetRGB8ColorMode(p, a)
#define ITarnCapturePin_GetExposureRange(p, a, b, c) (p)->lpVtbl->GetExposureRange(p, a, b, c)
#define ITarnCapturePin_GetExposureTime(p, a) (p)->lpVtbl->GetExposureTime(p, a)
#define ITarnCapturePin_SetExposureTime(p, a) (p)->lpVtbl->SetExposureTime(p, a)
#endif

/* ---- Shared types ----------------------------------------------------------------------- */

#ifdef __cplusplus
typedef bool TarnBool;
#else
typedef unsigned char TarnBool;
#endif
typedef char TarnBoolIsOneByte[sizeof(TarnBool) == 1 ? 1 : -1];

/* The camera's sensor information, 80 bytes. */
typedef struct TARN_SENSOR_INFO {
  WORD sensorId;
  char sensorName[32]; /* not terminated when all 32 characters are used */
  BYTE colorMode;      /* 1: monochrome sensor; anything else: colour */
  BYTE reserved35;
  DWORD maxWidth;
  DWORD maxHeight;
  DWORD hasMasterGain;
  DWORD hasRedGain;
  DWORD hasGreenGain;
  DWORD hasBlueGain;
  BYTE reserved60[20];
} TARN_SENSOR_INFO;

/* The camera's own information, 64 bytes. */
typedef struct TARN_CAMERA_INFO {
  char serialNumber[12];
  char vendor[20];
  char version[10];
  char date[12];
  BYTE valid; /* non-zero when the camera delivered the record */
  BYTE type;
  BYTE reserved56[8];
} TARN_CAMERA_INFO;

typedef char TarnSensorInfoIs80Bytes[sizeof(TARN_SENSOR_INFO) == 80 ? 1 : -1];
typedef char TarnCameraInfoIs64Bytes[sizeof(TARN_CAMERA_INFO) == 64 ? 1 : -1];

/* ---- Results of the camera control interfaces ---------------------------------------------
 *
 *   S_OK                the call did what it says
 *   E_UNEXPECTED        the filter has no camera (none could be opened for the slot, or it was
 *                       lost); also ITarnCapture::ConnectToCamera always
 *   E_POINTER           a pointer argument is null (ITarnCapture, ITarnCaptureEx and the
 *                       automatics); E_INVALIDARG in the other interfaces
 *   E_INVALIDARG        a value or size the method cannot take
 *   CO_E_NOT_SUPPORTED  the camera lacks the feature
 *   E_FAIL              the camera refused or failed the operation
 *   VFW_E_NOT_STOPPED   the change needs a stopped graph
 *   E_OUTOFMEMORY       ITarnCapture::ReservedQuery always
 * A failed call leaves the caller's output variables untouched. */

/* ---- ITarnCapture: camera information, white balance multipliers, bad pixels -------------
 *
 * GetWhiteBalanceMultipliers / SetWhiteBalanceMultipliers: the camera's red, green and blue
 *   hardware gain factors (colour cameras only); -1 in a set leaves that colour alone.
 * GetNumberOfCameras: the cameras connected to the machine, -1 when they cannot be counted.
 * GetCameraInfo: the sensor and camera records; a record the camera could not give is zeros.
 * GetDLLVersion: the camera library's version, major << 24 | minor << 16 | build.
 * ReservedQuery: never succeeds.
 * ConnectToCamera: a filter keeps its slot's camera; always E_UNEXPECTED.
 * SetBadPixelCorrection / GetBadPixelCorrection: hot-pixel correction on (1) or off.
 * HotPixelCommand: a camera library hot-pixel command with its parameter block, passed through;
 *   a null parameter only with size 0. */

DEFINE_GUID(IID_ITarnCapture, 0x61B2E8EE, 0x8549, 0x469B, 0x8B, 0xF8, 0x94, 0xF9, 0x05, 0xA5, 0x56, 0x80);

#define TARN_ITARNCAPTURE_METHODS                                                                   \
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;                                    \
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;                                                             \
  STDMETHOD_(ULONG, Release)(THIS) PURE;                                                            \
  STDMETHOD(GetWhiteBalanceMultipliers)(THIS_ long* red, long* green, long* blue) PURE;             \
  STDMETHOD(SetWhiteBalanceMultipliers)(THIS_ long red, long green, long blue) PURE;                \
  STDMETHOD(GetNumberOfCameras)(THIS_ long* count) PURE;                                            \
  STDMETHOD(GetCameraInfo)(THIS_ TARN_SENSOR_INFO* sensorInfo, TARN_CAMERA_INFO* cameraInfo) PURE;  \
  STDMETHOD(GetDLLVersion)(THIS_ long* version) PURE;                                               \
  STDMETHOD(ReservedQuery)(THIS_ void** first, void** second, void* third) PURE;                    \
  STDMETHOD(ConnectToCamera)(THIS_ long lIndex) PURE;                                               \
  STDMETHOD(SetBadPixelCorrection)(THIS_ long enable) PURE;                                         \
  STDMETHOD(GetBadPixelCorrection)(THIS_ long* enable) PURE;                                        \
  STDMETHOD(HotPixelCommand)(THIS_ UINT command, void* parameter, UINT parameterSize) PURE;

#undef INTERFACE
#define INTERFACE ITarnCapture
DECLARE_INTERFACE_IID_(ITarnCapture, IUnknown, "61B2E8EE-8549-469B-8BF8-94F905A55680") {
  TARN_ITARNCAPTURE_METHODS
};
#undef INTERFACE

/* ---- ITarnCaptureEx: ITarnCapture, and the slot's settings, gain boost, hardware gamma, ----
 * ---- camera parameter sets -----------------------------------------------------------------
 *
 * The filter answers ITarnCapture and ITarnCaptureEx with the same pointer.
 *
 * LoadSettings: the settings saved for this slot and camera model, format included. SaveSettings:
 *   saves them now (the filter also saves them when it is released). ResetDefaults: the camera's
 *   own defaults and the format that goes with them; what is saved changes at the next save. The
 *   three refuse with VFW_E_NOT_STOPPED (SaveSettings excepted) while the graph runs or is paused.
 * SetGainBoost / GetGainBoost, SetHardwareGamma / GetHardwareGamma: the camera library's modes.
 * ParameterSetCommand: a camera library parameter-set command, passed through.
 * LoadParameters / SaveParameters: a camera parameter set by name: "/cam/set" is the set stored
 *   in the camera, "/host/registry1" the slot's saved settings, "" a file the camera library
 *   chooses, anything else a file name (at most 255 characters). */

DEFINE_GUID(IID_ITarnCaptureEx, 0xE40283E9, 0x6650, 0x456B, 0x80, 0x87, 0x9F, 0xF0, 0xB0, 0xB3, 0x59, 0x05);

#undef INTERFACE
#define INTERFACE ITarnCaptureEx
DECLARE_INTERFACE_IID_(ITarnCaptureEx, ITarnCapture, "E40283E9-6650-456B-8087-9FF0B0B35905") {
  TARN_ITARNCAPTURE_METHODS
  STDMETHOD(LoadSettings)(THIS) PURE;
  STDMETHOD(SaveSettings)(THIS) PURE;
  STDMETHOD(ResetDefaults)(THIS) PURE;
  STDMETHOD(SetGainBoost)(THIS_ long mode) PURE;
  STDMETHOD(GetGainBoost)(THIS_ long* mode) PURE;
  STDMETHOD(SetHardwareGamma)(THIS_ long mode) PURE;
  STDMETHOD(GetHardwareGamma)(THIS_ long* mode) PURE;
  STDMETHOD(ParameterSetCommand)(THIS_ UINT command, void* parameter, UINT parameterSize) PURE;
  STDMETHOD(LoadParameters)(THIS_ const char* filename) PURE;
  STDMETHOD(SaveParameters)(THIS_ const char* filename) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnCapture, 0x61B2E8EE, 0x8549, 0x469B, 0x8B, 0xF8, 0x94, 0xF9, 0x05, 0xA5, 0x56, 0x80)
__CRT_UUID_DECL(ITarnCaptureEx, 0xE40283E9, 0x6650, 0x456B, 0x80, 0x87, 0x9F, 0xF0, 0xB0, 0xB3, 0x59, 0x05)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnCapture_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnCapture_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnCapture_Release(p) (p)->lpVtbl->Release(p)
#define ITarnCapture_GetWhiteBalanceMultipliers(p, a, b, c) (p)->lpVtbl->GetWhiteBalanceMultipliers(p, a, b, c)
#define ITarnCapture_SetWhiteBalanceMultipliers(p, a, b, c) (p)->lpVtbl->SetWhiteBalanceMultipliers(p, a, b, c)
#define ITarnCapture_GetNumberOfCameras(p, a) (p)->lpVtbl->GetNumberOfCameras(p, a)
#define ITarnCapture_GetCameraInfo(p, a, b) (p)->lpVtbl->GetCameraInfo(p, a, b)
#define ITarnCapture_GetDLLVersion(p, a) (p)->lpVtbl->GetDLLVersion(p, a)
#define ITarnCapture_ReservedQuery(p, a, b, c) (p)->lpVtbl->ReservedQuery(p, a, b, c)
#define ITarnCapture_ConnectToCamera(p, a) (p)->lpVtbl->ConnectToCamera(p, a)
#define ITarnCapture_SetBadPixelCorrection(p, a) (p)->lpVtbl->SetBadPixelCorrection(p, a)
#define ITarnCapture_GetBadPixelCorrection(p, a) (p)->lpVtbl->GetBadPixelCorrection(p, a)
#define ITarnCapture_HotPixelCommand(p, a, b, c) (p)->lpVtbl->HotPixelCommand(p, a, b, c)
#define ITarnCaptureEx_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnCaptureEx_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnCaptureEx_Release(p) (p)->lpVtbl->Release(p)
#define ITarnCaptureEx_GetWhiteBalanceMultipliers(p, a, b, c) (p)->lpVtbl->GetWhiteBalanceMultipliers(p, a, b, c)
#define ITarnCaptureEx_SetWhiteBalanceMultipliers(p, a, b, c) (p)->lpVtbl->SetWhiteBalanceMultipliers(p, a, b, c)
#define ITarnCaptureEx_GetNumberOfCameras(p, a) (p)->lpVtbl->GetNumberOfCameras(p, a)
#define ITarnCaptureEx_GetCameraInfo(p, a, b) (p)->lpVtbl->GetCameraInfo(p, a, b)
#define ITarnCaptureEx_GetDLLVersion(p, a) (p)->lpVtbl->GetDLLVersion(p, a)
#define ITarnCaptureEx_ReservedQuery(p, a, b, c) (p)->lpVtbl->ReservedQuery(p, a, b, c)
#define ITarnCaptureEx_ConnectToCamera(p, a) (p)->lpVtbl->ConnectToCamera(p, a)
#define ITarnCaptureEx_SetBadPixelCorrection(p, a) (p)->lpVtbl->SetBadPixelCorrection(p, a)
#define ITarnCaptureEx_GetBadPixelCorrection(p, a) (p)->lpVtbl->GetBadPixelCorrection(p, a)
#define ITarnCaptureEx_HotPixelCommand(p, a, b, c) (p)->lpVtbl->HotPixelCommand(p, a, b, c)
#define ITarnCaptureEx_LoadSettings(p) (p)->lpVtbl->LoadSettings(p)
#define ITarnCaptureEx_SaveSettings(p) (p)->lpVtbl->SaveSettings(p)
#define ITarnCaptureEx_ResetDefaults(p) (p)->lpVtbl->ResetDefaults(p)
#define ITarnCaptureEx_SetGainBoost(p, a) (p)->lpVtbl->SetGainBoost(p, a)
#define ITarnCaptureEx_GetGainBoost(p, a) (p)->lpVtbl->GetGainBoost(p, a)
#define ITarnCaptureEx_SetHardwareGamma(p, a) (p)->lpVtbl->SetHardwareGamma(p, a)
#define ITarnCaptureEx_GetHardwareGamma(p, a) (p)->lpVtbl->GetHardwareGamma(p, a)
#define ITarnCaptureEx_ParameterSetCommand(p, a, b, c) (p)->lpVtbl->ParameterSetCommand(p, a, b, c)
#define ITarnCaptureEx_LoadParameters(p, a) (p)->lpVtbl->LoadParameters(p, a)
#define ITarnCaptureEx_SaveParameters(p, a) (p)->lpVtbl->SaveParameters(p, a)
#endif

#endif /* TARN_CAPTURE_SDK_H */

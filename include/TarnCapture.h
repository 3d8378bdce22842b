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

/* ---- Property pages ----------------------------------------------------------------------
 *
 * The classes of the property pages that the filter and its pin list through
 * ISpecifyPropertyPages; a host creates them with CoCreateInstance and shows them in a property
 * frame (OleCreatePropertyFrame). */

DEFINE_GUID(CLSID_TarnPageImageParameters, 0x88307F52, 0x5B24, 0x4948, 0x94, 0xFC, 0x52, 0x9A, 0xFE, 0xD2, 0x5C, 0x45);
DEFINE_GUID(CLSID_TarnPageImageProcessing, 0xD8015BA6, 0xA14C, 0x4931, 0x97, 0x80, 0x6A, 0x37, 0x3E, 0x31, 0x47, 0x3D);
DEFINE_GUID(CLSID_TarnPageWhiteBalance, 0x3AACD033, 0x8F42, 0x42AF, 0x87, 0x41, 0xF1, 0x3B, 0xCD, 0x74, 0x6E, 0x37);
DEFINE_GUID(CLSID_TarnPageTrigger, 0x22332AA7, 0x261B, 0x4285, 0x81, 0xFB, 0x23, 0xBD, 0x5A, 0xED, 0x02, 0xCE);
DEFINE_GUID(CLSID_TarnPageInputOutput, 0x9C94984E, 0xFDD1, 0x4CBD, 0x90, 0xBA, 0xFE, 0x0E, 0x20, 0xED, 0x2B, 0x72);
DEFINE_GUID(CLSID_TarnPageDevice, 0xCE57D379, 0xAA1C, 0x488E, 0x9A, 0x41, 0x0D, 0xE8, 0xF8, 0x4D, 0x05, 0xA6);
DEFINE_GUID(CLSID_TarnPageMisc, 0x5993C360, 0x729B, 0x44B8, 0x8B, 0xC0, 0x57, 0x3A, 0xC4, 0xBF, 0xC5, 0xDE);
DEFINE_GUID(CLSID_TarnPageColorFormat, 0xBB8DABD7, 0xB818, 0x449B, 0x95, 0x8B, 0x7C, 0x49, 0x17, 0xE3, 0xAB, 0xFC);
DEFINE_GUID(CLSID_TarnPageImageFormat, 0x537ACEA5, 0x918F, 0x4656, 0x96, 0x5D, 0x8E, 0x65, 0xAE, 0x4F, 0xB0, 0x37);
DEFINE_GUID(CLSID_TarnPageImageSize, 0x839CCD3A, 0xE403, 0x468F, 0x82, 0xC0, 0x78, 0x1B, 0x99, 0xB9, 0x18, 0x87);
DEFINE_GUID(CLSID_TarnPageResampling, 0x796DEA27, 0x8D47, 0x42F0, 0x91, 0xA3, 0x6B, 0x02, 0x8A, 0x9A, 0x8A, 0xAD);
DEFINE_GUID(CLSID_TarnPageScaler, 0x9B6EEAF6, 0x1399, 0x4727, 0xA1, 0x5B, 0xF4, 0x04, 0xB1, 0xA1, 0x21, 0x6B);
DEFINE_GUID(CLSID_TarnPageTiming, 0x023369AD, 0xA64C, 0x4596, 0xAB, 0xE0, 0x17, 0x8A, 0x85, 0xB0, 0xC3, 0xA4);
DEFINE_GUID(CLSID_TarnPageLens, 0x77BB89CE, 0xA6DD, 0x4EA4, 0xB3, 0x54, 0xD7, 0x9B, 0xFA, 0x0F, 0xA0, 0xAA);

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

/* ---- Image geometry: ITarnAOI, ITarnResample, ITarnScaler, ITarnImageFormat ----------------
 *
 * The image AOI, the measurement areas of the automatics, subsampling, binning, the sensor's
 * scaler and the camera's predefined image formats. A change of the picture's size (the image
 * AOI, AOI_Generic commands 1, 3 and 5, a mode of subsampling or binning, the sensor scaler,
 * SetImageSize, ImageFormat_SetFormat) needs a stopped graph (VFW_E_NOT_STOPPED before the camera
 * is touched otherwise); once the camera took a new size, the pin's format (IAMStreamConfig
 * GetFormat) describes it, and a format the pin cannot take back is the method's failure, with
 * the camera keeping its new geometry. The measurement areas may change at any time; the camera
 * takes the part of an area that lies inside the image AOI.
 *
 * Null pointers give E_INVALIDARG (E_POINTER for GetSensorScalerInfo). The scaler's methods
 * answer HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for a camera without a sensor scaler. */

/* An AOI in the camera's form: position from the top-left corner and size, in image pixels. */
typedef struct TARN_AOI_RECT {
  INT x;
  INT y;
  INT width;
  INT height;
} TARN_AOI_RECT;

/* A position or a size of the camera's AOI commands (AOI_Generic), horizontal first. */
typedef struct TARN_AOI_PAIR {
  INT x;
  INT y;
} TARN_AOI_PAIR;

/* One of the camera's predefined image formats, 192 bytes. */
typedef struct TARN_IMAGE_FORMAT_INFO {
  INT formatId;
  UINT width;
  UINT height;
  INT x;
  INT y;
  UINT captureModes; /* 0x1 | 0x2: free-running live video; 0x10: software trigger */
  UINT binningMode;
  UINT subsamplingMode;
  char name[64];
  double sensorScalerFactor;
  BYTE reserved[88];
} TARN_IMAGE_FORMAT_INFO;

/* The list ImageFormat_GetList fills: the caller writes entrySize (192) and entryCount (the
 * entries its buffer holds, at least ImageFormat_GetNumberOfEntries) into the 24-byte header. */
typedef struct TARN_IMAGE_FORMAT_LIST {
  UINT entrySize;
  UINT entryCount;
  UINT reserved[4];
  TARN_IMAGE_FORMAT_INFO formats[1];
} TARN_IMAGE_FORMAT_LIST;

typedef char TarnAoiRectIs16Bytes[sizeof(TARN_AOI_RECT) == 16 ? 1 : -1];
typedef char TarnAoiPairIs8Bytes[sizeof(TARN_AOI_PAIR) == 8 ? 1 : -1];
typedef char TarnImageFormatInfoIs192Bytes[sizeof(TARN_IMAGE_FORMAT_INFO) == 192 ? 1 : -1];
typedef char TarnImageFormatListHeaderIs24Bytes[sizeof(TARN_IMAGE_FORMAT_LIST) == 24 + 192 ? 1 : -1];

/* Commands of AOI_Generic, the camera library's own; the parameter is the record named. */
#define TARN_AOI_SET_IMAGE 1           /* TARN_AOI_RECT */
#define TARN_AOI_GET_IMAGE 2           /* TARN_AOI_RECT */
#define TARN_AOI_SET_POSITION 3        /* TARN_AOI_PAIR */
#define TARN_AOI_GET_POSITION 4        /* TARN_AOI_PAIR */
#define TARN_AOI_SET_SIZE 5            /* TARN_AOI_PAIR */
#define TARN_AOI_GET_SIZE 6            /* TARN_AOI_PAIR */
#define TARN_AOI_GET_POSITION_MIN 7    /* TARN_AOI_PAIR */
#define TARN_AOI_GET_SIZE_MIN 8        /* TARN_AOI_PAIR */
#define TARN_AOI_GET_POSITION_MAX 9    /* TARN_AOI_PAIR */
#define TARN_AOI_GET_SIZE_MAX 0x10     /* TARN_AOI_PAIR */
#define TARN_AOI_GET_POSITION_INC 0x11 /* TARN_AOI_PAIR */
#define TARN_AOI_GET_SIZE_INC 0x12     /* TARN_AOI_PAIR */

/* Mode bits of subsampling and binning (Subsampling_SetMode, Binning_SetMode): one factor per
 * direction, 0 for none. Binning has the factors 2, 3, 4 and 6. */
#define TARN_RESAMPLE_2X_VERTICAL 0x1
#define TARN_RESAMPLE_2X_HORIZONTAL 0x2
#define TARN_RESAMPLE_4X_VERTICAL 0x4
#define TARN_RESAMPLE_4X_HORIZONTAL 0x8
#define TARN_RESAMPLE_3X_VERTICAL 0x10
#define TARN_RESAMPLE_3X_HORIZONTAL 0x20
#define TARN_RESAMPLE_5X_VERTICAL 0x40
#define TARN_RESAMPLE_5X_HORIZONTAL 0x80
#define TARN_RESAMPLE_6X_VERTICAL 0x100
#define TARN_RESAMPLE_6X_HORIZONTAL 0x200
#define TARN_RESAMPLE_8X_VERTICAL 0x400
#define TARN_RESAMPLE_8X_HORIZONTAL 0x800
#define TARN_RESAMPLE_16X_VERTICAL 0x1000
#define TARN_RESAMPLE_16X_HORIZONTAL 0x2000

/* ITarnAOI: the image AOI and the measurement areas of the automatic brightness and white
 * balance, each in the camera's form (TARN_AOI_RECT) and as a RECT (right and bottom exclusive);
 * the steps and ranges of the image AOI's position and size; AOI_Generic passes any AOI command
 * of the camera library on. C++ callers may use the RECT forms under the names of the camera
 * forms. */

DEFINE_GUID(IID_ITarnAOI, 0x2B968DDA, 0xB5C0, 0x4AC0, 0xA5, 0x9B, 0x27, 0x47, 0xAA, 0xAB, 0x3F, 0x60);

#undef INTERFACE
#define INTERFACE ITarnAOI
DECLARE_INTERFACE_IID_(ITarnAOI, IUnknown, "2B968DDA-B5C0-4AC0-A59B-2747AAAB3F60") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AOI_IsArbitraryAOISupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AOI_GetImageAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_GetImageAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_SetImageAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_SetImageAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_GetAutoBrightnessAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_GetAutoBrightnessAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_SetAutoBrightnessAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_SetAutoBrightnessAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_GetAutoWBAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_GetAutoWBAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_SetAutoWBAOI)(THIS_ TARN_AOI_RECT* aoi) PURE;
  STDMETHOD(AOI_SetAutoWBAOIRect)(THIS_ RECT* rect) PURE;
  STDMETHOD(AOI_GetIncPosX)(THIS_ long* increment) PURE;
  STDMETHOD(AOI_GetIncPosY)(THIS_ long* increment) PURE;
  STDMETHOD(AOI_GetIncSizeX)(THIS_ long* increment) PURE;
  STDMETHOD(AOI_GetIncSizeY)(THIS_ long* increment) PURE;
  STDMETHOD(AOI_GetMinMaxPosX)(THIS_ long* minimum, long* maximum) PURE;
  STDMETHOD(AOI_GetMinMaxPosY)(THIS_ long* minimum, long* maximum) PURE;
  STDMETHOD(AOI_GetMinMaxSizeX)(THIS_ long* minimum, long* maximum) PURE;
  STDMETHOD(AOI_GetMinMaxSizeY)(THIS_ long* minimum, long* maximum) PURE;
  STDMETHOD(AOI_Generic)(THIS_ UINT command, void* parameter, UINT parameterSize) PURE;

#ifdef __cplusplus
  HRESULT AOI_GetImageAOI(RECT* rect) { return AOI_GetImageAOIRect(rect); }
  HRESULT AOI_SetImageAOI(RECT* rect) { return AOI_SetImageAOIRect(rect); }
  HRESULT AOI_GetAutoBrightnessAOI(RECT* rect) { return AOI_GetAutoBrightnessAOIRect(rect); }
  HRESULT AOI_SetAutoBrightnessAOI(RECT* rect) { return AOI_SetAutoBrightnessAOIRect(rect); }
  HRESULT AOI_GetAutoWBAOI(RECT* rect) { return AOI_GetAutoWBAOIRect(rect); }
  HRESULT AOI_SetAutoWBAOI(RECT* rect) { return AOI_SetAutoWBAOIRect(rect); }
#endif
};
#undef INTERFACE

/* ITarnResample: subsampling and binning modes, which of their factors the camera has, the
 * resulting factor per direction (the same from both halves) and the image size. */

DEFINE_GUID(IID_ITarnResample, 0x979CEE2F, 0xE81D, 0x40EB, 0xB5, 0xC4, 0x7E, 0x1C, 0x85, 0xB1, 0x2B, 0x47);

#undef INTERFACE
#define INTERFACE ITarnResample
DECLARE_INTERFACE_IID_(ITarnResample, IUnknown, "979CEE2F-E81D-40EB-B5C4-7E1C85B12B47") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Subsampling_SetMode)(THIS_ long mode) PURE;
  STDMETHOD(Subsampling_GetMode)(THIS_ long* mode) PURE;
  STDMETHOD(Subsampling_GetVerticalResolution)(THIS_ long* factor) PURE;
  STDMETHOD(Subsampling_GetHorizontalResolution)(THIS_ long* factor) PURE;
  STDMETHOD(Subsampling_IsVertical2xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal2xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical3xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal3xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical4xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal4xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical5xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal5xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical6xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal6xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical8xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal8xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsVertical16xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsHorizontal16xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Subsampling_IsTypeFlagSet)(THIS_ TarnBool* set) PURE;
  STDMETHOD(Binning_SetMode)(THIS_ long mode) PURE;
  STDMETHOD(Binning_GetMode)(THIS_ long* mode) PURE;
  STDMETHOD(Binning_GetVerticalResolution)(THIS_ long* factor) PURE;
  STDMETHOD(Binning_GetHorizontalResolution)(THIS_ long* factor) PURE;
  STDMETHOD(Binning_GetImageWidth)(THIS_ long* width) PURE;
  STDMETHOD(Binning_GetImageHeight)(THIS_ long* height) PURE;
  STDMETHOD(Binning_IsVertical2xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsHorizontal2xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsVertical3xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsHorizontal3xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsVertical4xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsHorizontal4xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsVertical6xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsHorizontal6xSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Binning_IsTypeFlagSet)(THIS_ TarnBool* set) PURE;
};
#undef INTERFACE

/* ITarnScaler: the sensor's own scaler (mode bit 0x1 scales by the factor, 0x2 smooths), its
 * information record (the camera library's, up to 128 bytes, passed through), and the image size. */

DEFINE_GUID(IID_ITarnScaler, 0x416DCC29, 0x4B49, 0x40CC, 0xAA, 0x0F, 0xDA, 0xAD, 0x59, 0x14, 0x3E, 0x6F);

#undef INTERFACE
#define INTERFACE ITarnScaler
DECLARE_INTERFACE_IID_(ITarnScaler, IUnknown, "416DCC29-4B49-40CC-AA0F-DAAD59143E6F") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(SetSensorScaler)(THIS_ UINT mode, double factor) PURE;
  STDMETHOD(GetSensorScalerInfo)(THIS_ void* info, UINT size) PURE;
  STDMETHOD(GetScalerImageWidth)(THIS_ long* width) PURE;
  STDMETHOD(GetScalerImageHeight)(THIS_ long* height) PURE;
  STDMETHOD(SetImageSize)(THIS_ long width, long height) PURE;
};
#undef INTERFACE

/* ITarnImageFormat: the camera's predefined image formats (the list, its length, choosing one by
 * its id) and whether the camera takes any AOI besides them. */

DEFINE_GUID(IID_ITarnImageFormat, 0xC01E68B6, 0x635D, 0x43DB, 0x9B, 0x3D, 0x07, 0x43, 0x4A, 0x23, 0xE3, 0x9A);

#undef INTERFACE
#define INTERFACE ITarnImageFormat
DECLARE_INTERFACE_IID_(ITarnImageFormat, IUnknown, "C01E68B6-635D-43DB-9B3D-07434A23E39A") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(ImageFormat_GetList)(THIS_ void* list, UINT size) PURE;
  STDMETHOD(ImageFormat_GetNumberOfEntries)(THIS_ UINT* count) PURE;
  STDMETHOD(ImageFormat_SetFormat)(THIS_ UINT formatId) PURE;
  STDMETHOD(ImageFormat_GetArbitraryAOISupported)(THIS_ UINT* supported) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnAOI, 0x2B968DDA, 0xB5C0, 0x4AC0, 0xA5, 0x9B, 0x27, 0x47, 0xAA, 0xAB, 0x3F, 0x60)
__CRT_UUID_DECL(ITarnResample, 0x979CEE2F, 0xE81D, 0x40EB, 0xB5, 0xC4, 0x7E, 0x1C, 0x85, 0xB1, 0x2B, 0x47)
__CRT_UUID_DECL(ITarnScaler, 0x416DCC29, 0x4B49, 0x40CC, 0xAA, 0x0F, 0xDA, 0xAD, 0x59, 0x14, 0x3E, 0x6F)
__CRT_UUID_DECL(ITarnImageFormat, 0xC01E68B6, 0x635D, 0x43DB, 0x9B, 0x3D, 0x07, 0x43, 0x4A, 0x23, 0xE3, 0x9A)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnAOI_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAOI_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAOI_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAOI_AOI_IsArbitraryAOISupported(p, a) (p)->lpVtbl->AOI_IsArbitraryAOISupported(p, a)
#define ITarnAOI_AOI_GetImageAOI(p, a) (p)->lpVtbl->AOI_GetImageAOI(p, a)
#define ITarnAOI_AOI_GetImageAOIRect(p, a) (p)->lpVtbl->AOI_GetImageAOIRect(p, a)
#define ITarnAOI_AOI_SetImageAOI(p, a) (p)->lpVtbl->AOI_SetImageAOI(p, a)
#define ITarnAOI_AOI_SetImageAOIRect(p, a) (p)->lpVtbl->AOI_SetImageAOIRect(p, a)
#define ITarnAOI_AOI_GetAutoBrightnessAOI(p, a) (p)->lpVtbl->AOI_GetAutoBrightnessAOI(p, a)
#define ITarnAOI_AOI_GetAutoBrightnessAOIRect(p, a) (p)->lpVtbl->AOI_GetAutoBrightnessAOIRect(p, a)
#define ITarnAOI_AOI_SetAutoBrightnessAOI(p, a) (p)->lpVtbl->AOI_SetAutoBrightnessAOI(p, a)
#define ITarnAOI_AOI_SetAutoBrightnessAOIRect(p, a) (p)->lpVtbl->AOI_SetAutoBrightnessAOIRect(p, a)
#define ITarnAOI_AOI_GetAutoWBAOI(p, a) (p)->lpVtbl->AOI_GetAutoWBAOI(p, a)
#define ITarnAOI_AOI_GetAutoWBAOIRect(p, a) (p)->lpVtbl->AOI_GetAutoWBAOIRect(p, a)
#define ITarnAOI_AOI_SetAutoWBAOI(p, a) (p)->lpVtbl->AOI_SetAutoWBAOI(p, a)
#define ITarnAOI_AOI_SetAutoWBAOIRect(p, a) (p)->lpVtbl->AOI_SetAutoWBAOIRect(p, a)
#define ITarnAOI_AOI_GetIncPosX(p, a) (p)->lpVtbl->AOI_GetIncPosX(p, a)
#define ITarnAOI_AOI_GetIncPosY(p, a) (p)->lpVtbl->AOI_GetIncPosY(p, a)
#define ITarnAOI_AOI_GetIncSizeX(p, a) (p)->lpVtbl->AOI_GetIncSizeX(p, a)
#define ITarnAOI_AOI_GetIncSizeY(p, a) (p)->lpVtbl->AOI_GetIncSizeY(p, a)
#define ITarnAOI_AOI_GetMinMaxPosX(p, a, b) (p)->lpVtbl->AOI_GetMinMaxPosX(p, a, b)
#define ITarnAOI_AOI_GetMinMaxPosY(p, a, b) (p)->lpVtbl->AOI_GetMinMaxPosY(p, a, b)
#define ITarnAOI_AOI_GetMinMaxSizeX(p, a, b) (p)->lpVtbl->AOI_GetMinMaxSizeX(p, a, b)
#define ITarnAOI_AOI_GetMinMaxSizeY(p, a, b) (p)->lpVtbl->AOI_GetMinMaxSizeY(p, a, b)
#define ITarnAOI_AOI_Generic(p, a, b, c) (p)->lpVtbl->AOI_Generic(p, a, b, c)
#define ITarnResample_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnResample_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnResample_Release(p) (p)->lpVtbl->Release(p)
#define ITarnResample_Subsampling_SetMode(p, a) (p)->lpVtbl->Subsampling_SetMode(p, a)
#define ITarnResample_Subsampling_GetMode(p, a) (p)->lpVtbl->Subsampling_GetMode(p, a)
#define ITarnResample_Subsampling_GetVerticalResolution(p, a) (p)->lpVtbl->Subsampling_GetVerticalResolution(p, a)
#define ITarnResample_Subsampling_GetHorizontalResolution(p, a) (p)->lpVtbl->Subsampling_GetHorizontalResolution(p, a)
#define ITarnResample_Subsampling_IsVertical2xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical2xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal2xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal2xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical3xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical3xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal3xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal3xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical4xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical4xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal4xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal4xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical5xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical5xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal5xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal5xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical6xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical6xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal6xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal6xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical8xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical8xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal8xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal8xSupported(p, a)
#define ITarnResample_Subsampling_IsVertical16xSupported(p, a) (p)->lpVtbl->Subsampling_IsVertical16xSupported(p, a)
#define ITarnResample_Subsampling_IsHorizontal16xSupported(p, a) (p)->lpVtbl->Subsampling_IsHorizontal16xSupported(p, a)
#define ITarnResample_Subsampling_IsTypeFlagSet(p, a) (p)->lpVtbl->Subsampling_IsTypeFlagSet(p, a)
#define ITarnResample_Binning_SetMode(p, a) (p)->lpVtbl->Binning_SetMode(p, a)
#define ITarnResample_Binning_GetMode(p, a) (p)->lpVtbl->Binning_GetMode(p, a)
#define ITarnResample_Binning_GetVerticalResolution(p, a) (p)->lpVtbl->Binning_GetVerticalResolution(p, a)
#define ITarnResample_Binning_GetHorizontalResolution(p, a) (p)->lpVtbl->Binning_GetHorizontalResolution(p, a)
#define ITarnResample_Binning_GetImageWidth(p, a) (p)->lpVtbl->Binning_GetImageWidth(p, a)
#define ITarnResample_Binning_GetImageHeight(p, a) (p)->lpVtbl->Binning_GetImageHeight(p, a)
#define ITarnResample_Binning_IsVertical2xSupported(p, a) (p)->lpVtbl->Binning_IsVertical2xSupported(p, a)
#define ITarnResample_Binning_IsHorizontal2xSupported(p, a) (p)->lpVtbl->Binning_IsHorizontal2xSupported(p, a)
#define ITarnResample_Binning_IsVertical3xSupported(p, a) (p)->lpVtbl->Binning_IsVertical3xSupported(p, a)
#define ITarnResample_Binning_IsHorizontal3xSupported(p, a) (p)->lpVtbl->Binning_IsHorizontal3xSupported(p, a)
#define ITarnResample_Binning_IsVertical4xSupported(p, a) (p)->lpVtbl->Binning_IsVertical4xSupported(p, a)
#define ITarnResample_Binning_IsHorizontal4xSupported(p, a) (p)->lpVtbl->Binning_IsHorizontal4xSupported(p, a)
#define ITarnResample_Binning_IsVertical6xSupported(p, a) (p)->lpVtbl->Binning_IsVertical6xSupported(p, a)
#define ITarnResample_Binning_IsHorizontal6xSupported(p, a) (p)->lpVtbl->Binning_IsHorizontal6xSupported(p, a)
#define ITarnResample_Binning_IsTypeFlagSet(p, a) (p)->lpVtbl->Binning_IsTypeFlagSet(p, a)
#define ITarnScaler_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnScaler_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnScaler_Release(p) (p)->lpVtbl->Release(p)
#define ITarnScaler_SetSensorScaler(p, a, b) (p)->lpVtbl->SetSensorScaler(p, a, b)
#define ITarnScaler_GetSensorScalerInfo(p, a, b) (p)->lpVtbl->GetSensorScalerInfo(p, a, b)
#define ITarnScaler_GetScalerImageWidth(p, a) (p)->lpVtbl->GetScalerImageWidth(p, a)
#define ITarnScaler_GetScalerImageHeight(p, a) (p)->lpVtbl->GetScalerImageHeight(p, a)
#define ITarnScaler_SetImageSize(p, a, b) (p)->lpVtbl->SetImageSize(p, a, b)
#define ITarnImageFormat_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnImageFormat_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnImageFormat_Release(p) (p)->lpVtbl->Release(p)
#define ITarnImageFormat_ImageFormat_GetList(p, a, b) (p)->lpVtbl->ImageFormat_GetList(p, a, b)
#define ITarnImageFormat_ImageFormat_GetNumberOfEntries(p, a) (p)->lpVtbl->ImageFormat_GetNumberOfEntries(p, a)
#define ITarnImageFormat_ImageFormat_SetFormat(p, a) (p)->lpVtbl->ImageFormat_SetFormat(p, a)
#define ITarnImageFormat_ImageFormat_GetArbitraryAOISupported(p, a) \
  (p)->lpVtbl->ImageFormat_GetArbitraryAOISupported(p, a)
#endif

/* ---- ITarnGain: the sensor's hardware gains, gain factors and gain boost -------------------
 *
 * A gain is chosen by its selector: TARN_GAIN_MASTER (0), TARN_GAIN_RED, TARN_GAIN_GREEN,
 * TARN_GAIN_BLUE (1 to 3); the master gain is present when the sensor has one, the colour gains
 * when it has all three. Another selector, or a gain the sensor lacks, gives E_INVALIDARG before
 * the camera is asked. Hardware gains run from 0 to 100; gain factors are in the camera's factor
 * units, 100 being the factor of gain 0.
 *
 * Gain_IsMasterGainSupported / Gain_IsRGBGainSupported: which gains the sensor has.
 * Gain_GetHwGain / Gain_SetHwGain: one gain; a set leaves the others alone.
 * Gain_GetHwGainDefaults: the default of every gain, -1 for a gain the sensor lacks.
 * Gain_GetHwGainRange: 0 and 100.
 * Gain_GetHwGainFactor / Gain_SetHwGainFactor: one gain's factor; setting it moves the gain.
 * Gain_GetHwGainFactorDefaults: the default factor of every gain the sensor has, 0 for the others.
 * Gain_InquireHwGainFactor: the factor that a gain value would give, changing nothing.
 * Gain_GetHwGainFactorRange: 100 and the factor of gain 100.
 * Gain_IsGainBoostSupported, Gain_GetGainBoostValue / Gain_SetGainBoostValue: gain boost, the
 *   camera library's modes (0 off, 1 on); the same as ITarnCaptureEx's gain boost. */

enum { TARN_GAIN_MASTER = 0, TARN_GAIN_RED = 1, TARN_GAIN_GREEN = 2, TARN_GAIN_BLUE = 3 };

DEFINE_GUID(IID_ITarnGain, 0xB23508A1, 0x8A10, 0x4D62, 0x9A, 0x95, 0xDE, 0x92, 0xE1, 0xF9, 0x62, 0xA1);

#undef INTERFACE
#define INTERFACE ITarnGain
DECLARE_INTERFACE_IID_(ITarnGain, IUnknown, "B23508A1-8A10-4D62-9A95-DE92E1F962A1") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Gain_IsMasterGainSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Gain_IsRGBGainSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Gain_GetHwGain)(THIS_ long which, long* gain) PURE;
  STDMETHOD(Gain_SetHwGain)(THIS_ long which, long gain) PURE;
  STDMETHOD(Gain_GetHwGainDefaults)(THIS_ long* master, long* red, long* green, long* blue) PURE;
  STDMETHOD(Gain_GetHwGainRange)(THIS_ long which, long* minimum, long* maximum) PURE;
  STDMETHOD(Gain_GetHwGainFactor)(THIS_ long which, long* factor) PURE;
  STDMETHOD(Gain_SetHwGainFactor)(THIS_ long which, long factor) PURE;
  STDMETHOD(Gain_GetHwGainFactorDefaults)(THIS_ long* master, long* red, long* green, long* blue) PURE;
  STDMETHOD(Gain_InquireHwGainFactor)(THIS_ long which, long gain, long* factor) PURE;
  STDMETHOD(Gain_GetHwGainFactorRange)(THIS_ long which, long* minimum, long* maximum) PURE;
  STDMETHOD(Gain_IsGainBoostSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Gain_GetGainBoostValue)(THIS_ long* mode) PURE;
  STDMETHOD(Gain_SetGainBoostValue)(THIS_ long mode) PURE;
};
#undef INTERFACE

/* ---- ITarnAutoFeatures: the parameters of the camera library's brightness and white --------
 * ---- balance automatics ------------------------------------------------------------------
 *
 * Null pointer arguments give E_POINTER, as in ITarnCapture.
 *
 * Set/GetAutoBrightnessReference: the brightness the automatics aim at (0 to 255).
 * Set/GetAutoBrightnessMaxExposure: the longest exposure they may choose, in microseconds (0: no
 *   limit).
 * Set/GetAutoBrightnessMaxGain: the highest gain they may choose (0 to 100).
 * Set/GetAutoBrightnessSpeed, Set/GetAutoWBSpeed: how fast they follow (0 to 100).
 * Set/GetAutoBrightnessAOI, Set/GetAutoWBAOI: the measurement areas (x, y, width, height) in the
 *   image's coordinates; a set is cut to the image. The pin's format stays as it is.
 * Set/GetAutoWBGainOffsets: offsets of the red and blue gains from balance (-50 to 50).
 * Set/GetAutoWBGainRange: the gains the white balance keeps within; -1 in a set leaves that end
 *   alone. */

DEFINE_GUID(IID_ITarnAutoFeatures, 0x07A109EE, 0x39C8, 0x422C, 0x82, 0x27, 0xFC, 0xFE, 0x2B, 0xDF, 0x04, 0xA3);

#undef INTERFACE
#define INTERFACE ITarnAutoFeatures
DECLARE_INTERFACE_IID_(ITarnAutoFeatures, IUnknown, "07A109EE-39C8-422C-8227-FCFE2BDF04A3") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(SetAutoBrightnessReference)(THIS_ long value) PURE;
  STDMETHOD(GetAutoBrightnessReference)(THIS_ long* value) PURE;
  STDMETHOD(SetAutoBrightnessMaxExposure)(THIS_ long microseconds) PURE;
  STDMETHOD(GetAutoBrightnessMaxExposure)(THIS_ long* microseconds) PURE;
  STDMETHOD(SetAutoBrightnessMaxGain)(THIS_ long value) PURE;
  STDMETHOD(GetAutoBrightnessMaxGain)(THIS_ long* value) PURE;
  STDMETHOD(SetAutoBrightnessSpeed)(THIS_ long value) PURE;
  STDMETHOD(GetAutoBrightnessSpeed)(THIS_ long* value) PURE;
  STDMETHOD(SetAutoBrightnessAOI)(THIS_ long x, long y, long width, long height) PURE;
  STDMETHOD(GetAutoBrightnessAOI)(THIS_ long* x, long* y, long* width, long* height) PURE;
  STDMETHOD(SetAutoWBGainOffsets)(THIS_ long red, long blue) PURE;
  STDMETHOD(GetAutoWBGainOffsets)(THIS_ long* red, long* blue) PURE;
  STDMETHOD(SetAutoWBGainRange)(THIS_ long minimum, long maximum) PURE;
  STDMETHOD(GetAutoWBGainRange)(THIS_ long* minimum, long* maximum) PURE;
  STDMETHOD(SetAutoWBSpeed)(THIS_ long value) PURE;
  STDMETHOD(GetAutoWBSpeed)(THIS_ long* value) PURE;
  STDMETHOD(SetAutoWBAOI)(THIS_ long x, long y, long width, long height) PURE;
  STDMETHOD(GetAutoWBAOI)(THIS_ long* x, long* y, long* width, long* height) PURE;
};
#undef INTERFACE

/* ---- ITarnPhotometry: the sensor's own automatic gain and shutter --------------------------
 *
 * Photometry_Is...Supported: whether the sensor has the automatic; Photometry_Is...Enabled:
 *   whether it is on (false when the sensor lacks it).
 * Photometry_AutoGainEnable / Photometry_AutoShutterEnable: switch it on or off.
 * Photometry_Get/Set...Mode, Photometry_GetDefault...Mode: its photometry mode, one bit of
 *   Photometry_GetSupported...Modes. A sensor without the automatic gives E_FAIL.
 * Photometry_IsAutoGainShutterSupported / ...Enabled: both together, as one automatic. */

DEFINE_GUID(IID_ITarnPhotometry, 0x279F225A, 0x2795, 0x4D02, 0xAD, 0x77, 0x1D, 0xC4, 0x1C, 0xCF, 0x91, 0x7F);

#undef INTERFACE
#define INTERFACE ITarnPhotometry
DECLARE_INTERFACE_IID_(ITarnPhotometry, IUnknown, "279F225A-2795-4D02-AD77-1DC41CCF917F") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Photometry_IsAutoGainSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Photometry_IsAutoGainEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(Photometry_AutoGainEnable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(Photometry_GetAutoGainMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(Photometry_SetAutoGainMode)(THIS_ UINT mode) PURE;
  STDMETHOD(Photometry_GetDefaultAutoGainMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(Photometry_GetSupportedAutoGainModes)(THIS_ UINT * modes) PURE;
  STDMETHOD(Photometry_IsAutoShutterSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Photometry_IsAutoShutterEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(Photometry_AutoShutterEnable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(Photometry_GetAutoShutterMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(Photometry_SetAutoShutterMode)(THIS_ UINT mode) PURE;
  STDMETHOD(Photometry_GetDefaultAutoShutterMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(Photometry_GetSupportedAutoShutterModes)(THIS_ UINT * modes) PURE;
  STDMETHOD(Photometry_IsAutoGainShutterSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Photometry_IsAutoGainShutterEnabled)(THIS_ TarnBool* enabled) PURE;
};
#undef INTERFACE

/* ---- ITarnAutoFramerate: automatic frame rate, by the sensor or by the camera library -------
 *
 * AutoFramerateSensor_...: the sensor's own; AutoFramerateDriver_...: the camera library's.
 * AutoFramerate_GetFramerate: the camera's current frame rate in frames per second. */

DEFINE_GUID(IID_ITarnAutoFramerate, 0x75C2EC2F, 0xA2B9, 0x4389, 0xAD, 0xB4, 0xCA, 0xF6, 0xA0, 0xAC, 0x82, 0xB1);

#undef INTERFACE
#define INTERFACE ITarnAutoFramerate
DECLARE_INTERFACE_IID_(ITarnAutoFramerate, IUnknown, "75C2EC2F-A2B9-4389-ADB4-CAF6A0AC82B1") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AutoFramerateSensor_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AutoFramerateSensor_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(AutoFramerateSensor_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(AutoFramerateDriver_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AutoFramerateDriver_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(AutoFramerateDriver_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(AutoFramerate_GetFramerate)(THIS_ double* framesPerSecond) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnGain, 0xB23508A1, 0x8A10, 0x4D62, 0x9A, 0x95, 0xDE, 0x92, 0xE1, 0xF9, 0x62, 0xA1)
__CRT_UUID_DECL(ITarnAutoFeatures, 0x07A109EE, 0x39C8, 0x422C, 0x82, 0x27, 0xFC, 0xFE, 0x2B, 0xDF, 0x04, 0xA3)
__CRT_UUID_DECL(ITarnPhotometry, 0x279F225A, 0x2795, 0x4D02, 0xAD, 0x77, 0x1D, 0xC4, 0x1C, 0xCF, 0x91, 0x7F)
__CRT_UUID_DECL(ITarnAutoFramerate, 0x75C2EC2F, 0xA2B9, 0x4389, 0xAD, 0xB4, 0xCA, 0xF6, 0xA0, 0xAC, 0x82, 0xB1)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnGain_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnGain_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnGain_Release(p) (p)->lpVtbl->Release(p)
#define ITarnGain_Gain_IsMasterGainSupported(p, a) (p)->lpVtbl->Gain_IsMasterGainSupported(p, a)
#define ITarnGain_Gain_IsRGBGainSupported(p, a) (p)->lpVtbl->Gain_IsRGBGainSupported(p, a)
#define ITarnGain_Gain_GetHwGain(p, a, b) (p)->lpVtbl->Gain_GetHwGain(p, a, b)
#define ITarnGain_Gain_SetHwGain(p, a, b) (p)->lpVtbl->Gain_SetHwGain(p, a, b)
#define ITarnGain_Gain_GetHwGainDefaults(p, a, b, c, d) (p)->lpVtbl->Gain_GetHwGainDefaults(p, a, b, c, d)
#define ITarnGain_Gain_GetHwGainRange(p, a, b, c) (p)->lpVtbl->Gain_GetHwGainRange(p, a, b, c)
#define ITarnGain_Gain_GetHwGainFactor(p, a, b) (p)->lpVtbl->Gain_GetHwGainFactor(p, a, b)
#define ITarnGain_Gain_SetHwGainFactor(p, a, b) (p)->lpVtbl->Gain_SetHwGainFactor(p, a, b)
#define ITarnGain_Gain_GetHwGainFactorDefaults(p, a, b, c, d) (p)->lpVtbl->Gain_GetHwGainFactorDefaults(p, a, b, c, d)
#define ITarnGain_Gain_InquireHwGainFactor(p, a, b, c) (p)->lpVtbl->Gain_InquireHwGainFactor(p, a, b, c)
#define ITarnGain_Gain_GetHwGainFactorRange(p, a, b, c) (p)->lpVtbl->Gain_GetHwGainFactorRange(p, a, b, c)
#define ITarnGain_Gain_IsGainBoostSupported(p, a) (p)->lpVtbl->Gain_IsGainBoostSupported(p, a)
#define ITarnGain_Gain_GetGainBoostValue(p, a) (p)->lpVtbl->Gain_GetGainBoostValue(p, a)
#define ITarnGain_Gain_SetGainBoostValue(p, a) (p)->lpVtbl->Gain_SetGainBoostValue(p, a)
#define ITarnAutoFeatures_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAutoFeatures_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAutoFeatures_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAutoFeatures_SetAutoBrightnessReference(p, a) (p)->lpVtbl->SetAutoBrightnessReference(p, a)
#define ITarnAutoFeatures_GetAutoBrightnessReference(p, a) (p)->lpVtbl->GetAutoBrightnessReference(p, a)
#define ITarnAutoFeatures_SetAutoBrightnessMaxExposure(p, a) (p)->lpVtbl->SetAutoBrightnessMaxExposure(p, a)
#define ITarnAutoFeatures_GetAutoBrightnessMaxExposure(p, a) (p)->lpVtbl->GetAutoBrightnessMaxExposure(p, a)
#define ITarnAutoFeatures_SetAutoBrightnessMaxGain(p, a) (p)->lpVtbl->SetAutoBrightnessMaxGain(p, a)
#define ITarnAutoFeatures_GetAutoBrightnessMaxGain(p, a) (p)->lpVtbl->GetAutoBrightnessMaxGain(p, a)
#define ITarnAutoFeatures_SetAutoBrightnessSpeed(p, a) (p)->lpVtbl->SetAutoBrightnessSpeed(p, a)
#define ITarnAutoFeatures_GetAutoBrightnessSpeed(p, a) (p)->lpVtbl->GetAutoBrightnessSpeed(p, a)
#define ITarnAutoFeatures_SetAutoBrightnessAOI(p, a, b, c, d) (p)->lpVtbl->SetAutoBrightnessAOI(p, a, b, c, d)
#define ITarnAutoFeatures_GetAutoBrightnessAOI(p, a, b, c, d) (p)->lpVtbl->GetAutoBrightnessAOI(p, a, b, c, d)
#define ITarnAutoFeatures_SetAutoWBGainOffsets(p, a, b) (p)->lpVtbl->SetAutoWBGainOffsets(p, a, b)
#define ITarnAutoFeatures_GetAutoWBGainOffsets(p, a, b) (p)->lpVtbl->GetAutoWBGainOffsets(p, a, b)
#define ITarnAutoFeatures_SetAutoWBGainRange(p, a, b) (p)->lpVtbl->SetAutoWBGainRange(p, a, b)
#define ITarnAutoFeatures_GetAutoWBGainRange(p, a, b) (p)->lpVtbl->GetAutoWBGainRange(p, a, b)
#define ITarnAutoFeatures_SetAutoWBSpeed(p, a) (p)->lpVtbl->SetAutoWBSpeed(p, a)
#define ITarnAutoFeatures_GetAutoWBSpeed(p, a) (p)->lpVtbl->GetAutoWBSpeed(p, a)
#define ITarnAutoFeatures_SetAutoWBAOI(p, a, b, c, d) (p)->lpVtbl->SetAutoWBAOI(p, a, b, c, d)
#define ITarnAutoFeatures_GetAutoWBAOI(p, a, b, c, d) (p)->lpVtbl->GetAutoWBAOI(p, a, b, c, d)
#define ITarnPhotometry_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnPhotometry_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnPhotometry_Release(p) (p)->lpVtbl->Release(p)
#define ITarnPhotometry_Photometry_IsAutoGainSupported(p, a) (p)->lpVtbl->Photometry_IsAutoGainSupported(p, a)
#define ITarnPhotometry_Photometry_IsAutoGainEnabled(p, a) (p)->lpVtbl->Photometry_IsAutoGainEnabled(p, a)
#define ITarnPhotometry_Photometry_AutoGainEnable(p, a) (p)->lpVtbl->Photometry_AutoGainEnable(p, a)
#define ITarnPhotometry_Photometry_GetAutoGainMode(p, a) (p)->lpVtbl->Photometry_GetAutoGainMode(p, a)
#define ITarnPhotometry_Photometry_SetAutoGainMode(p, a) (p)->lpVtbl->Photometry_SetAutoGainMode(p, a)
#define ITarnPhotometry_Photometry_GetDefaultAutoGainMode(p, a) (p)->lpVtbl->Photometry_GetDefaultAutoGainMode(p, a)
#define ITarnPhotometry_Photometry_GetSupportedAutoGainModes(p, a) \
  (p)->lpVtbl->Photometry_GetSupportedAutoGainModes(p, a)
#define ITarnPhotometry_Photometry_IsAutoShutterSupported(p, a) (p)->lpVtbl->Photometry_IsAutoShutterSupported(p, a)
#define ITarnPhotometry_Photometry_IsAutoShutterEnabled(p, a) (p)->lpVtbl->Photometry_IsAutoShutterEnabled(p, a)
#define ITarnPhotometry_Photometry_AutoShutterEnable(p, a) (p)->lpVtbl->Photometry_AutoShutterEnable(p, a)
#define ITarnPhotometry_Photometry_GetAutoShutterMode(p, a) (p)->lpVtbl->Photometry_GetAutoShutterMode(p, a)
#define ITarnPhotometry_Photometry_SetAutoShutterMode(p, a) (p)->lpVtbl->Photometry_SetAutoShutterMode(p, a)
#define ITarnPhotometry_Photometry_GetDefaultAutoShutterMode(p, a) \
  (p)->lpVtbl->Photometry_GetDefaultAutoShutterMode(p, a)
#define ITarnPhotometry_Photometry_GetSupportedAutoShutterModes(p, a) \
  (p)->lpVtbl->Photometry_GetSupportedAutoShutterModes(p, a)
#define ITarnPhotometry_Photometry_IsAutoGainShutterSupported(p, a) \
  (p)->lpVtbl->Photometry_IsAutoGainShutterSupported(p, a)
#define ITarnPhotometry_Photometry_IsAutoGainShutterEnabled(p, a) (p)->lpVtbl->Photometry_IsAutoGainShutterEnabled(p, a)
#define ITarnAutoFramerate_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAutoFramerate_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAutoFramerate_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAutoFramerate_AutoFramerateSensor_IsSupported(p, a) (p)->lpVtbl->AutoFramerateSensor_IsSupported(p, a)
#define ITarnAutoFramerate_AutoFramerateSensor_IsEnabled(p, a) (p)->lpVtbl->AutoFramerateSensor_IsEnabled(p, a)
#define ITarnAutoFramerate_AutoFramerateSensor_Enable(p, a) (p)->lpVtbl->AutoFramerateSensor_Enable(p, a)
#define ITarnAutoFramerate_AutoFramerateDriver_IsSupported(p, a) (p)->lpVtbl->AutoFramerateDriver_IsSupported(p, a)
#define ITarnAutoFramerate_AutoFramerateDriver_IsEnabled(p, a) (p)->lpVtbl->AutoFramerateDriver_IsEnabled(p, a)
#define ITarnAutoFramerate_AutoFramerateDriver_Enable(p, a) (p)->lpVtbl->AutoFramerateDriver_Enable(p, a)
#define ITarnAutoFramerate_AutoFramerate_GetFramerate(p, a) (p)->lpVtbl->AutoFramerate_GetFramerate(p, a)
#endif

/* ---- ITarnDeviceFeature: the camera's model-specific features ------------------------------
 *
 * Each method sends one command of the camera library's device feature call; the values and their
 * meaning (modes, capability bits) are the camera library's, passed through unchanged. A get hands
 * out the value only after the camera answered it; a range is its minimum, maximum and increment.
 * A camera lacking a feature gives E_FAIL; a null pointer E_INVALIDARG.
 *
 * DeviceFeature_GetSupportedFeatures: the capability word of the camera's features.
 * LineScan (mode, number of lines), ShutterMode, PreferQJHSMode, LogMode with its manual value and
 *   gain, VerticalAOIMerge (mode, position), FPNCorrectionMode (fixed-pattern noise),
 *   SensorSourceGain, BlackReferenceMode, AllowRawWithLUT, SensorBitDepth, ImageEffectMode,
 *   JPEGCompression and NoiseReductionMode: get and set the feature, and where the camera has them
 *   its default, range and supported values. */

DEFINE_GUID(IID_ITarnDeviceFeature, 0xFB5643F4, 0xE750, 0x4CCD, 0xBB, 0x44, 0x3B, 0x6B, 0x5E, 0xF9, 0xF7, 0xD5);

#undef INTERFACE
#define INTERFACE ITarnDeviceFeature
DECLARE_INTERFACE_IID_(ITarnDeviceFeature, IUnknown, "FB5643F4-E750-4CCD-BB44-3B6B5EF9F7D5") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(DeviceFeature_GetSupportedFeatures)(THIS_ UINT* features) PURE;
  STDMETHOD(DeviceFeature_SetLineScanMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetLineScanMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetLineScanNumber)(THIS_ UINT number) PURE;
  STDMETHOD(DeviceFeature_GetLineScanNumber)(THIS_ UINT* number) PURE;
  STDMETHOD(DeviceFeature_SetShutterMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetShutterMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetPreferQJHSMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetPreferQJHSMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_GetDefaultPreferQJHSMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_GetDefaultLogMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetLogMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetLogMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualValueDefault)(THIS_ UINT* value) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualValueRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(DeviceFeature_SetLogModeManualValue)(THIS_ UINT value) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualValue)(THIS_ UINT* value) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualGainDefault)(THIS_ UINT* gain) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualGainRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(DeviceFeature_SetLogModeManualGain)(THIS_ UINT gain) PURE;
  STDMETHOD(DeviceFeature_GetLogModeManualGain)(THIS_ UINT* gain) PURE;
  STDMETHOD(DeviceFeature_GetVerticalAOIMergeMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetVerticalAOIMergeMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetVerticalAOIMergePosition)(THIS_ UINT* position) PURE;
  STDMETHOD(DeviceFeature_SetVerticalAOIMergePosition)(THIS_ UINT position) PURE;
  STDMETHOD(DeviceFeature_GetDefaultFPNCorrectionMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_GetFPNCorrectionMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetFPNCorrectionMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetSensorSourceGainRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(DeviceFeature_GetSensorSourceGainDefault)(THIS_ UINT* gain) PURE;
  STDMETHOD(DeviceFeature_GetSensorSourceGain)(THIS_ UINT* gain) PURE;
  STDMETHOD(DeviceFeature_SetSensorSourceGain)(THIS_ UINT gain) PURE;
  STDMETHOD(DeviceFeature_GetBlackReferenceMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetBlackReferenceMode)(THIS_ UINT mode) PURE;
  STDMETHOD(DeviceFeature_GetAllowRawWithLUT)(THIS_ UINT* allow) PURE;
  STDMETHOD(DeviceFeature_SetAllowRawWithLUT)(THIS_ UINT allow) PURE;
  STDMETHOD(DeviceFeature_GetSensorBitDepthSupported)(THIS_ UINT* supported) PURE;
  STDMETHOD(DeviceFeature_GetSensorBitDepthDefault)(THIS_ UINT* bitDepth) PURE;
  STDMETHOD(DeviceFeature_GetSensorBitDepth)(THIS_ UINT* bitDepth) PURE;
  STDMETHOD(DeviceFeature_SetSensorBitDepth)(THIS_ UINT bitDepth) PURE;
  STDMETHOD(DeviceFeature_GetImageEffectModeDefault)(THIS_ UINT* effect) PURE;
  STDMETHOD(DeviceFeature_GetImageEffectMode)(THIS_ UINT* effect) PURE;
  STDMETHOD(DeviceFeature_SetImageEffectMode)(THIS_ UINT effect) PURE;
  STDMETHOD(DeviceFeature_GetJPEGCompressionRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(DeviceFeature_GetJPEGCompressionDefault)(THIS_ UINT* value) PURE;
  STDMETHOD(DeviceFeature_GetJPEGCompression)(THIS_ UINT* value) PURE;
  STDMETHOD(DeviceFeature_SetJPEGCompression)(THIS_ UINT value) PURE;
  STDMETHOD(DeviceFeature_GetNoiseReductionModeDefault)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_GetNoiseReductionMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(DeviceFeature_SetNoiseReductionMode)(THIS_ UINT mode) PURE;
};
#undef INTERFACE

/* ---- ITarnHotPixel: hot-pixel correction and the hot-pixel lists ----------------------------
 *
 * A hot-pixel list is TARN_HOT_PIXEL_LIST_WORDS(n) 16-bit words: the number of pixels n, then n
 * pairs (x, y). The list methods take the list and n, the number of pixels the buffer holds (at
 * most 0xFFFF, which is all the first word can count); a set's first word must be n. Both are
 * checked before the camera is asked: E_INVALIDARG. Ask the matching ...Number method first to
 * size a buffer for a get.
 *
 * HotPixel_DisableCorrection, HotPixel_EnableCameraCorrection, HotPixel_EnableSoftwareUserCorrection:
 *   which correction runs (the camera's and the software's exclude each other).
 * HotPixel_SensorCorrection: the sensor's own correction on (1) or off (any other value).
 * HotPixel_GetCorrectionMode / HotPixel_GetSupportedCorrectionModes: the camera library's mode bits.
 * The software user list (kept by the camera library), the camera's factory list and the camera's
 *   user list (stored in the camera): Check (S_OK when the camera has the list), Number, Get, Set;
 *   the camera user list can be deleted and holds at most ...MaxNumber pixels; the merged camera
 *   list is the factory and the user list together.
 * HotPixel_SaveUserList / HotPixel_LoadUserList (ANSI name), ...Unicode (UTF-16 name): the
 *   software user list to or from a file. */

#define TARN_HOT_PIXEL_MAX_PIXELS 0xFFFF
#define TARN_HOT_PIXEL_LIST_WORDS(n) (1 + 2 * (n))

DEFINE_GUID(IID_ITarnHotPixel, 0x98091999, 0xC1CA, 0x43A4, 0xAE, 0xCB, 0xB7, 0xF7, 0xBD, 0x2B, 0x4A, 0x71);

#undef INTERFACE
#define INTERFACE ITarnHotPixel
DECLARE_INTERFACE_IID_(ITarnHotPixel, IUnknown, "98091999-C1CA-43A4-AECB-B7F7BD2B4A71") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(HotPixel_DisableCorrection)(THIS) PURE;
  STDMETHOD(HotPixel_EnableCameraCorrection)(THIS) PURE;
  STDMETHOD(HotPixel_EnableSoftwareUserCorrection)(THIS) PURE;
  STDMETHOD(HotPixel_SensorCorrection)(THIS_ TarnBool enable) PURE;
  STDMETHOD(HotPixel_GetCorrectionMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(HotPixel_GetSupportedCorrectionModes)(THIS_ UINT* modes) PURE;
  STDMETHOD(HotPixel_CheckSoftwareUserList)(THIS) PURE;
  STDMETHOD(HotPixel_GetSoftwareUserListNumber)(THIS_ UINT* count) PURE;
  STDMETHOD(HotPixel_GetSoftwareUserList)(THIS_ WORD* list, UINT count) PURE;
  STDMETHOD(HotPixel_SetSoftwareUserList)(THIS_ WORD* list, UINT count) PURE;
  STDMETHOD(HotPixel_SaveUserList)(THIS_ const char* fileName) PURE;
  STDMETHOD(HotPixel_LoadUserList)(THIS_ const char* fileName) PURE;
  STDMETHOD(HotPixel_SaveUserListUnicode)(THIS_ const wchar_t* fileName) PURE;
  STDMETHOD(HotPixel_LoadUserListUnicode)(THIS_ const wchar_t* fileName) PURE;
  STDMETHOD(HotPixel_CheckCameraFactoryList)(THIS) PURE;
  STDMETHOD(HotPixel_GetCameraFactoryListNumber)(THIS_ UINT* count) PURE;
  STDMETHOD(HotPixel_GetCameraFactoryList)(THIS_ WORD* list, UINT count) PURE;
  STDMETHOD(HotPixel_CheckCameraUserList)(THIS) PURE;
  STDMETHOD(HotPixel_GetCameraUserListNumber)(THIS_ UINT* count) PURE;
  STDMETHOD(HotPixel_GetCameraUserList)(THIS_ WORD* list, UINT count) PURE;
  STDMETHOD(HotPixel_SetCameraUserList)(THIS_ WORD* list, UINT count) PURE;
  STDMETHOD(HotPixel_DeleteCameraUserList)(THIS) PURE;
  STDMETHOD(HotPixel_GetCameraUserListMaxNumber)(THIS_ UINT* count) PURE;
  STDMETHOD(HotPixel_GetMergedCameraListNumber)(THIS_ UINT* count) PURE;
  STDMETHOD(HotPixel_GetMergedCameraList)(THIS_ WORD* list, UINT count) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnDeviceFeature, 0xFB5643F4, 0xE750, 0x4CCD, 0xBB, 0x44, 0x3B, 0x6B, 0x5E, 0xF9, 0xF7, 0xD5)
__CRT_UUID_DECL(ITarnHotPixel, 0x98091999, 0xC1CA, 0x43A4, 0xAE, 0xCB, 0xB7, 0xF7, 0xBD, 0x2B, 0x4A, 0x71)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnDeviceFeature_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnDeviceFeature_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnDeviceFeature_Release(p) (p)->lpVtbl->Release(p)
#define ITarnDeviceFeature_DeviceFeature_GetSupportedFeatures(p, a) \
  (p)->lpVtbl->DeviceFeature_GetSupportedFeatures(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetLineScanMode(p, a) (p)->lpVtbl->DeviceFeature_SetLineScanMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLineScanMode(p, a) (p)->lpVtbl->DeviceFeature_GetLineScanMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetLineScanNumber(p, a) (p)->lpVtbl->DeviceFeature_SetLineScanNumber(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLineScanNumber(p, a) (p)->lpVtbl->DeviceFeature_GetLineScanNumber(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetShutterMode(p, a) (p)->lpVtbl->DeviceFeature_SetShutterMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetShutterMode(p, a) (p)->lpVtbl->DeviceFeature_GetShutterMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetPreferQJHSMode(p, a) (p)->lpVtbl->DeviceFeature_SetPreferQJHSMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetPreferQJHSMode(p, a) (p)->lpVtbl->DeviceFeature_GetPreferQJHSMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetDefaultPreferQJHSMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetDefaultPreferQJHSMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetDefaultLogMode(p, a) (p)->lpVtbl->DeviceFeature_GetDefaultLogMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetLogMode(p, a) (p)->lpVtbl->DeviceFeature_SetLogMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogMode(p, a) (p)->lpVtbl->DeviceFeature_GetLogMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualValueDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualValueDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualValueRange(p, a, b, c) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualValueRange(p, a, b, c)
#define ITarnDeviceFeature_DeviceFeature_SetLogModeManualValue(p, a) \
  (p)->lpVtbl->DeviceFeature_SetLogModeManualValue(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualValue(p, a) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualValue(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualGainDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualGainDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualGainRange(p, a, b, c) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualGainRange(p, a, b, c)
#define ITarnDeviceFeature_DeviceFeature_SetLogModeManualGain(p, a) \
  (p)->lpVtbl->DeviceFeature_SetLogModeManualGain(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetLogModeManualGain(p, a) \
  (p)->lpVtbl->DeviceFeature_GetLogModeManualGain(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetVerticalAOIMergeMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetVerticalAOIMergeMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetVerticalAOIMergeMode(p, a) \
  (p)->lpVtbl->DeviceFeature_SetVerticalAOIMergeMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetVerticalAOIMergePosition(p, a) \
  (p)->lpVtbl->DeviceFeature_GetVerticalAOIMergePosition(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetVerticalAOIMergePosition(p, a) \
  (p)->lpVtbl->DeviceFeature_SetVerticalAOIMergePosition(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetDefaultFPNCorrectionMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetDefaultFPNCorrectionMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetFPNCorrectionMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetFPNCorrectionMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetFPNCorrectionMode(p, a) \
  (p)->lpVtbl->DeviceFeature_SetFPNCorrectionMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetSensorSourceGainRange(p, a, b, c) \
  (p)->lpVtbl->DeviceFeature_GetSensorSourceGainRange(p, a, b, c)
#define ITarnDeviceFeature_DeviceFeature_GetSensorSourceGainDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetSensorSourceGainDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetSensorSourceGain(p, a) (p)->lpVtbl->DeviceFeature_GetSensorSourceGain(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetSensorSourceGain(p, a) (p)->lpVtbl->DeviceFeature_SetSensorSourceGain(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetBlackReferenceMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetBlackReferenceMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetBlackReferenceMode(p, a) \
  (p)->lpVtbl->DeviceFeature_SetBlackReferenceMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetAllowRawWithLUT(p, a) (p)->lpVtbl->DeviceFeature_GetAllowRawWithLUT(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetAllowRawWithLUT(p, a) (p)->lpVtbl->DeviceFeature_SetAllowRawWithLUT(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetSensorBitDepthSupported(p, a) \
  (p)->lpVtbl->DeviceFeature_GetSensorBitDepthSupported(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetSensorBitDepthDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetSensorBitDepthDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetSensorBitDepth(p, a) (p)->lpVtbl->DeviceFeature_GetSensorBitDepth(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetSensorBitDepth(p, a) (p)->lpVtbl->DeviceFeature_SetSensorBitDepth(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetImageEffectModeDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetImageEffectModeDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetImageEffectMode(p, a) (p)->lpVtbl->DeviceFeature_GetImageEffectMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetImageEffectMode(p, a) (p)->lpVtbl->DeviceFeature_SetImageEffectMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetJPEGCompressionRange(p, a, b, c) \
  (p)->lpVtbl->DeviceFeature_GetJPEGCompressionRange(p, a, b, c)
#define ITarnDeviceFeature_DeviceFeature_GetJPEGCompressionDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetJPEGCompressionDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetJPEGCompression(p, a) (p)->lpVtbl->DeviceFeature_GetJPEGCompression(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetJPEGCompression(p, a) (p)->lpVtbl->DeviceFeature_SetJPEGCompression(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetNoiseReductionModeDefault(p, a) \
  (p)->lpVtbl->DeviceFeature_GetNoiseReductionModeDefault(p, a)
#define ITarnDeviceFeature_DeviceFeature_GetNoiseReductionMode(p, a) \
  (p)->lpVtbl->DeviceFeature_GetNoiseReductionMode(p, a)
#define ITarnDeviceFeature_DeviceFeature_SetNoiseReductionMode(p, a) \
  (p)->lpVtbl->DeviceFeature_SetNoiseReductionMode(p, a)
#define ITarnHotPixel_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnHotPixel_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnHotPixel_Release(p) (p)->lpVtbl->Release(p)
#define ITarnHotPixel_HotPixel_DisableCorrection(p) (p)->lpVtbl->HotPixel_DisableCorrection(p)
#define ITarnHotPixel_HotPixel_EnableCameraCorrection(p) (p)->lpVtbl->HotPixel_EnableCameraCorrection(p)
#define ITarnHotPixel_HotPixel_EnableSoftwareUserCorrection(p) (p)->lpVtbl->HotPixel_EnableSoftwareUserCorrection(p)
#define ITarnHotPixel_HotPixel_SensorCorrection(p, a) (p)->lpVtbl->HotPixel_SensorCorrection(p, a)
#define ITarnHotPixel_HotPixel_GetCorrectionMode(p, a) (p)->lpVtbl->HotPixel_GetCorrectionMode(p, a)
#define ITarnHotPixel_HotPixel_GetSupportedCorrectionModes(p, a) (p)->lpVtbl->HotPixel_GetSupportedCorrectionModes(p, a)
#define ITarnHotPixel_HotPixel_CheckSoftwareUserList(p) (p)->lpVtbl->HotPixel_CheckSoftwareUserList(p)
#define ITarnHotPixel_HotPixel_GetSoftwareUserListNumber(p, a) (p)->lpVtbl->HotPixel_GetSoftwareUserListNumber(p, a)
#define ITarnHotPixel_HotPixel_GetSoftwareUserList(p, a, b) (p)->lpVtbl->HotPixel_GetSoftwareUserList(p, a, b)
#define ITarnHotPixel_HotPixel_SetSoftwareUserList(p, a, b) (p)->lpVtbl->HotPixel_SetSoftwareUserList(p, a, b)
#define ITarnHotPixel_HotPixel_SaveUserList(p, a) (p)->lpVtbl->HotPixel_SaveUserList(p, a)
#define ITarnHotPixel_HotPixel_LoadUserList(p, a) (p)->lpVtbl->HotPixel_LoadUserList(p, a)
#define ITarnHotPixel_HotPixel_SaveUserListUnicode(p, a) (p)->lpVtbl->HotPixel_SaveUserListUnicode(p, a)
#define ITarnHotPixel_HotPixel_LoadUserListUnicode(p, a) (p)->lpVtbl->HotPixel_LoadUserListUnicode(p, a)
#define ITarnHotPixel_HotPixel_CheckCameraFactoryList(p) (p)->lpVtbl->HotPixel_CheckCameraFactoryList(p)
#define ITarnHotPixel_HotPixel_GetCameraFactoryListNumber(p, a) (p)->lpVtbl->HotPixel_GetCameraFactoryListNumber(p, a)
#define ITarnHotPixel_HotPixel_GetCameraFactoryList(p, a, b) (p)->lpVtbl->HotPixel_GetCameraFactoryList(p, a, b)
#define ITarnHotPixel_HotPixel_CheckCameraUserList(p) (p)->lpVtbl->HotPixel_CheckCameraUserList(p)
#define ITarnHotPixel_HotPixel_GetCameraUserListNumber(p, a) (p)->lpVtbl->HotPixel_GetCameraUserListNumber(p, a)
#define ITarnHotPixel_HotPixel_GetCameraUserList(p, a, b) (p)->lpVtbl->HotPixel_GetCameraUserList(p, a, b)
#define ITarnHotPixel_HotPixel_SetCameraUserList(p, a, b) (p)->lpVtbl->HotPixel_SetCameraUserList(p, a, b)
#define ITarnHotPixel_HotPixel_DeleteCameraUserList(p) (p)->lpVtbl->HotPixel_DeleteCameraUserList(p)
#define ITarnHotPixel_HotPixel_GetCameraUserListMaxNumber(p, a) (p)->lpVtbl->HotPixel_GetCameraUserListMaxNumber(p, a)
#define ITarnHotPixel_HotPixel_GetMergedCameraListNumber(p, a) (p)->lpVtbl->HotPixel_GetMergedCameraListNumber(p, a)
#define ITarnHotPixel_HotPixel_GetMergedCameraList(p, a, b) (p)->lpVtbl->HotPixel_GetMergedCameraList(p, a, b)
#endif

/* ---- ITarnTrigger: the trigger input: its edges, its status and the burst size --------------
 *
 * Trigger modes are the camera library's: TARN_TRIGGER_FALLING_EDGE (0x1001, or 0x10 on cameras
 * that report that bit), TARN_TRIGGER_RISING_EDGE (0x1002, or 0x20) and TARN_TRIGGER_SOFTWARE
 * (0x1008).
 *
 * Trigger_Is...Supported: whether the camera has that kind of trigger.
 * Trigger_SetTriggerMode: chooses the mode that IAMVideoControl::SetMode switches on with
 *   VideoControlFlag_ExternalTriggerEnable; the camera's mode changes only then. A mode the camera
 *   lacks, or any other value (0 included), gives E_FAIL and keeps the earlier choice.
 * Trigger_GetTriggerMode: the camera's current mode, 0 while it runs free.
 * Trigger_GetTriggerStatus: the level of the trigger input, 0 or 1.
 * Trigger_GetBurstSizeSupported, Trigger_GetBurstSizeRange, Trigger_GetBurstSize /
 *   Trigger_SetBurstSize: how many frames one trigger releases. */

enum {
  TARN_TRIGGER_OFF = 0,
  TARN_TRIGGER_FALLING_EDGE = 0x1001,
  TARN_TRIGGER_RISING_EDGE = 0x1002,
  TARN_TRIGGER_SOFTWARE = 0x1008
};

DEFINE_GUID(IID_ITarnTrigger, 0x5937F18A, 0xBF66, 0x4040, 0xBE, 0x03, 0x40, 0xB8, 0xD7, 0x18, 0x5C, 0xDA);

#undef INTERFACE
#define INTERFACE ITarnTrigger
DECLARE_INTERFACE_IID_(ITarnTrigger, IUnknown, "5937F18A-BF66-4040-BE03-40B8D7185CDA") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Trigger_IsFallingEdgeSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Trigger_IsRisingEdgeSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Trigger_IsSoftwareTriggerSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Trigger_SetTriggerMode)(THIS_ long mode) PURE;
  STDMETHOD(Trigger_GetTriggerMode)(THIS_ long* mode) PURE;
  STDMETHOD(Trigger_GetTriggerStatus)(THIS_ long* status) PURE;
  STDMETHOD(Trigger_GetBurstSizeSupported)(THIS_ UINT* supported) PURE;
  STDMETHOD(Trigger_GetBurstSizeRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(Trigger_GetBurstSize)(THIS_ UINT* size) PURE;
  STDMETHOD(Trigger_SetBurstSize)(THIS_ UINT size) PURE;
};
#undef INTERFACE

/* ---- ITarnTriggerDebounce: the filtering of the trigger input ------------------------------
 *
 * TriggerDebounce_IsSupported: whether the camera filters its trigger input.
 * TriggerDebounce_Get/SetMode, ..._GetDefaultMode, ..._GetSupportedModes: the filter mode, one
 *   bit of the supported mask (the camera library's modes).
 * TriggerDebounce_Get/SetDelay, ..._GetDefaultDelay, ..._GetDelayRange: how long the input must
 *   hold its level, in the camera's units. */

DEFINE_GUID(IID_ITarnTriggerDebounce, 0x40B86C33, 0xE305, 0x47C3, 0x87, 0x39, 0xFF, 0x20, 0x4C, 0xBE, 0x28, 0xBB);

#undef INTERFACE
#define INTERFACE ITarnTriggerDebounce
DECLARE_INTERFACE_IID_(ITarnTriggerDebounce, IUnknown, "40B86C33-E305-47C3-8739-FF204CBE28BB") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(TriggerDebounce_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(TriggerDebounce_GetMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(TriggerDebounce_SetMode)(THIS_ UINT mode) PURE;
  STDMETHOD(TriggerDebounce_GetDefaultMode)(THIS_ UINT* mode) PURE;
  STDMETHOD(TriggerDebounce_GetSupportedModes)(THIS_ UINT* modes) PURE;
  STDMETHOD(TriggerDebounce_GetDelay)(THIS_ UINT* delay) PURE;
  STDMETHOD(TriggerDebounce_SetDelay)(THIS_ UINT delay) PURE;
  STDMETHOD(TriggerDebounce_GetDefaultDelay)(THIS_ UINT* delay) PURE;
  STDMETHOD(TriggerDebounce_GetDelayRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
};
#undef INTERFACE

/* ---- ITarnFlash: the flash strobe output and its timing ------------------------------------
 *
 * Times are microseconds.
 *
 * Flash_SetStrobeMode / Flash_GetStrobeMode: the strobe mode (the camera library's: 0 off, 1 and
 *   2 low / high active while triggered, 5 and 6 low / high active while running free) together
 *   with the GPIO ports that carry the flash as well. The library's query codes (0x8000 and up)
 *   and negative modes give E_INVALIDARG.
 * Flash_GetDuration, Flash_GetDelay, Flash_SetDelayDuration: the flash's duration and its delay
 *   after the exposure starts; negative times give E_INVALIDARG.
 * Flash_GetDurationRange, Flash_GetDelayRange: minimum, maximum and step; on a failure no output
 *   is written.
 * Flash_GetGlobalExposureWindow: the delay and duration within which the flash lights every line
 *   of the exposure.
 * Flash_GetSupportedGPIOPorts: the GPIO port bits that can carry the flash.
 * Flash_EnableGPIOPort: adds GPIO ports to the current strobe mode; a bit outside
 *   Flash_GetSupportedGPIOPorts gives E_INVALIDARG and changes nothing. */

DEFINE_GUID(IID_ITarnFlash, 0xA1073C83, 0xB314, 0x4063, 0xAA, 0x6D, 0x87, 0x12, 0xDA, 0xF7, 0xEF, 0x72);

#undef INTERFACE
#define INTERFACE ITarnFlash
DECLARE_INTERFACE_IID_(ITarnFlash, IUnknown, "A1073C83-B314-4063-AA6D-8712DAF7EF72") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Flash_SetStrobeMode)(THIS_ long mode) PURE;
  STDMETHOD(Flash_GetStrobeMode)(THIS_ long* mode) PURE;
  STDMETHOD(Flash_GetDuration)(THIS_ long* duration) PURE;
  STDMETHOD(Flash_GetDurationRange)(THIS_ long* minimum, long* maximum, long* increment) PURE;
  STDMETHOD(Flash_SetDelayDuration)(THIS_ long delay, long duration) PURE;
  STDMETHOD(Flash_GetDelay)(THIS_ long* delay) PURE;
  STDMETHOD(Flash_GetDelayRange)(THIS_ long* minimum, long* maximum, long* increment) PURE;
  STDMETHOD(Flash_GetGlobalExposureWindow)(THIS_ long* delay, long* duration) PURE;
  STDMETHOD(Flash_GetSupportedGPIOPorts)(THIS_ long* ports) PURE;
  STDMETHOD(Flash_EnableGPIOPort)(THIS_ long port) PURE;
};
#undef INTERFACE

/* ---- ITarnIO: the general-purpose input/output lines ---------------------------------------
 *
 * A line is a bit: 0x1 line 1, 0x2 line 2.
 *
 * IO_SetGPIO / IO_GetGPIO: the levels of the lines; E_FAIL on a camera without GPIO lines.
 * IO_SetIOMask / IO_GetIOMask: the lines switched to output.
 * IO_IOMaskInputSupported / IO_IOMaskOutputSupported: the lines that can be inputs / outputs.
 * The library's query codes (0x8000 and up) and negative values give E_INVALIDARG in the sets. */

DEFINE_GUID(IID_ITarnIO, 0x308A40B4, 0xDA16, 0x4CE9, 0xBE, 0x13, 0x3A, 0xB2, 0x3E, 0x70, 0x1F, 0x53);

#undef INTERFACE
#define INTERFACE ITarnIO
DECLARE_INTERFACE_IID_(ITarnIO, IUnknown, "308A40B4-DA16-4CE9-BE13-3AB23E701F53") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(IO_SetGPIO)(THIS_ long state) PURE;
  STDMETHOD(IO_GetGPIO)(THIS_ long* state) PURE;
  STDMETHOD(IO_SetIOMask)(THIS_ long mask) PURE;
  STDMETHOD(IO_GetIOMask)(THIS_ long* mask) PURE;
  STDMETHOD(IO_IOMaskInputSupported)(THIS_ long* mask) PURE;
  STDMETHOD(IO_IOMaskOutputSupported)(THIS_ long* mask) PURE;
};
#undef INTERFACE

/* ---- ITarnEvent: camera events and notification messages for the application --------------
 *
 * The kinds and the message the window receives are the camera library's. The kinds the filter
 * uses itself give E_INVALIDARG in every method: TARN_EVENT_FRAME (2), TARN_EVENT_TRANSFER_FAILED
 * (8), TARN_EVENT_DEVICE_RECONNECTED (9) and TARN_EVENT_DEVICE_REMOVED (128); the graph reports
 * frames and the camera's loss and return through the filter (EC_DEVICE_LOST).
 *
 * InitEvent: registers an event object (the library keeps its own duplicate of the handle);
 * EnableEvent / DisableEvent: switch its signalling; ExitEvent: drops it.
 * EnableMessage: posts the library's notification message to the window for the kind; a null
 *   window ends that. */

enum {
  TARN_EVENT_FRAME = 2,
  TARN_EVENT_TRANSFER_FAILED = 8,
  TARN_EVENT_DEVICE_RECONNECTED = 9,
  TARN_EVENT_DEVICE_REMOVED = 128
};

DEFINE_GUID(IID_ITarnEvent, 0x4BFA72AA, 0x2B8E, 0x4581, 0x8F, 0x7F, 0x77, 0xCC, 0x85, 0xA3, 0x61, 0xF6);

#undef INTERFACE
#define INTERFACE ITarnEvent
DECLARE_INTERFACE_IID_(ITarnEvent, IUnknown, "4BFA72AA-2B8E-4581-8F7F-77CC85A361F6") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(InitEvent)(THIS_ HANDLE event, long which) PURE;
  STDMETHOD(EnableEvent)(THIS_ long which) PURE;
  STDMETHOD(DisableEvent)(THIS_ long which) PURE;
  STDMETHOD(ExitEvent)(THIS_ long which) PURE;
  STDMETHOD(EnableMessage)(THIS_ long which, HWND window) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnTrigger, 0x5937F18A, 0xBF66, 0x4040, 0xBE, 0x03, 0x40, 0xB8, 0xD7, 0x18, 0x5C, 0xDA)
__CRT_UUID_DECL(ITarnTriggerDebounce, 0x40B86C33, 0xE305, 0x47C3, 0x87, 0x39, 0xFF, 0x20, 0x4C, 0xBE, 0x28, 0xBB)
__CRT_UUID_DECL(ITarnFlash, 0xA1073C83, 0xB314, 0x4063, 0xAA, 0x6D, 0x87, 0x12, 0xDA, 0xF7, 0xEF, 0x72)
__CRT_UUID_DECL(ITarnIO, 0x308A40B4, 0xDA16, 0x4CE9, 0xBE, 0x13, 0x3A, 0xB2, 0x3E, 0x70, 0x1F, 0x53)
__CRT_UUID_DECL(ITarnEvent, 0x4BFA72AA, 0x2B8E, 0x4581, 0x8F, 0x7F, 0x77, 0xCC, 0x85, 0xA3, 0x61, 0xF6)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnTrigger_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnTrigger_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnTrigger_Release(p) (p)->lpVtbl->Release(p)
#define ITarnTrigger_Trigger_IsFallingEdgeSupported(p, a) (p)->lpVtbl->Trigger_IsFallingEdgeSupported(p, a)
#define ITarnTrigger_Trigger_IsRisingEdgeSupported(p, a) (p)->lpVtbl->Trigger_IsRisingEdgeSupported(p, a)
#define ITarnTrigger_Trigger_IsSoftwareTriggerSupported(p, a) (p)->lpVtbl->Trigger_IsSoftwareTriggerSupported(p, a)
#define ITarnTrigger_Trigger_SetTriggerMode(p, a) (p)->lpVtbl->Trigger_SetTriggerMode(p, a)
#define ITarnTrigger_Trigger_GetTriggerMode(p, a) (p)->lpVtbl->Trigger_GetTriggerMode(p, a)
#define ITarnTrigger_Trigger_GetTriggerStatus(p, a) (p)->lpVtbl->Trigger_GetTriggerStatus(p, a)
#define ITarnTrigger_Trigger_GetBurstSizeSupported(p, a) (p)->lpVtbl->Trigger_GetBurstSizeSupported(p, a)
#define ITarnTrigger_Trigger_GetBurstSizeRange(p, a, b, c) (p)->lpVtbl->Trigger_GetBurstSizeRange(p, a, b, c)
#define ITarnTrigger_Trigger_GetBurstSize(p, a) (p)->lpVtbl->Trigger_GetBurstSize(p, a)
#define ITarnTrigger_Trigger_SetBurstSize(p, a) (p)->lpVtbl->Trigger_SetBurstSize(p, a)
#define ITarnTriggerDebounce_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnTriggerDebounce_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnTriggerDebounce_Release(p) (p)->lpVtbl->Release(p)
#define ITarnTriggerDebounce_TriggerDebounce_IsSupported(p, a) (p)->lpVtbl->TriggerDebounce_IsSupported(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetMode(p, a) (p)->lpVtbl->TriggerDebounce_GetMode(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_SetMode(p, a) (p)->lpVtbl->TriggerDebounce_SetMode(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetDefaultMode(p, a) (p)->lpVtbl->TriggerDebounce_GetDefaultMode(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetSupportedModes(p, a) \
  (p)->lpVtbl->TriggerDebounce_GetSupportedModes(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetDelay(p, a) (p)->lpVtbl->TriggerDebounce_GetDelay(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_SetDelay(p, a) (p)->lpVtbl->TriggerDebounce_SetDelay(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetDefaultDelay(p, a) (p)->lpVtbl->TriggerDebounce_GetDefaultDelay(p, a)
#define ITarnTriggerDebounce_TriggerDebounce_GetDelayRange(p, a, b, c) \
  (p)->lpVtbl->TriggerDebounce_GetDelayRange(p, a, b, c)
#define ITarnFlash_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnFlash_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnFlash_Release(p) (p)->lpVtbl->Release(p)
#define ITarnFlash_Flash_SetStrobeMode(p, a) (p)->lpVtbl->Flash_SetStrobeMode(p, a)
#define ITarnFlash_Flash_GetStrobeMode(p, a) (p)->lpVtbl->Flash_GetStrobeMode(p, a)
#define ITarnFlash_Flash_GetDuration(p, a) (p)->lpVtbl->Flash_GetDuration(p, a)
#define ITarnFlash_Flash_GetDurationRange(p, a, b, c) (p)->lpVtbl->Flash_GetDurationRange(p, a, b, c)
#define ITarnFlash_Flash_SetDelayDuration(p, a, b) (p)->lpVtbl->Flash_SetDelayDuration(p, a, b)
#define ITarnFlash_Flash_GetDelay(p, a) (p)->lpVtbl->Flash_GetDelay(p, a)
#define ITarnFlash_Flash_GetDelayRange(p, a, b, c) (p)->lpVtbl->Flash_GetDelayRange(p, a, b, c)
#define ITarnFlash_Flash_GetGlobalExposureWindow(p, a, b) (p)->lpVtbl->Flash_GetGlobalExposureWindow(p, a, b)
#define ITarnFlash_Flash_GetSupportedGPIOPorts(p, a) (p)->lpVtbl->Flash_GetSupportedGPIOPorts(p, a)
#define ITarnFlash_Flash_EnableGPIOPort(p, a) (p)->lpVtbl->Flash_EnableGPIOPort(p, a)
#define ITarnIO_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnIO_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnIO_Release(p) (p)->lpVtbl->Release(p)
#define ITarnIO_IO_SetGPIO(p, a) (p)->lpVtbl->IO_SetGPIO(p, a)
#define ITarnIO_IO_GetGPIO(p, a) (p)->lpVtbl->IO_GetGPIO(p, a)
#define ITarnIO_IO_SetIOMask(p, a) (p)->lpVtbl->IO_SetIOMask(p, a)
#define ITarnIO_IO_GetIOMask(p, a) (p)->lpVtbl->IO_GetIOMask(p, a)
#define ITarnIO_IO_IOMaskInputSupported(p, a) (p)->lpVtbl->IO_IOMaskInputSupported(p, a)
#define ITarnIO_IO_IOMaskOutputSupported(p, a) (p)->lpVtbl->IO_IOMaskOutputSupported(p, a)
#define ITarnEvent_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnEvent_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnEvent_Release(p) (p)->lpVtbl->Release(p)
#define ITarnEvent_InitEvent(p, a, b) (p)->lpVtbl->InitEvent(p, a, b)
#define ITarnEvent_EnableEvent(p, a) (p)->lpVtbl->EnableEvent(p, a)
#define ITarnEvent_DisableEvent(p, a) (p)->lpVtbl->DisableEvent(p, a)
#define ITarnEvent_ExitEvent(p, a) (p)->lpVtbl->ExitEvent(p, a)
#define ITarnEvent_EnableMessage(p, a, b) (p)->lpVtbl->EnableMessage(p, a, b)
#endif

/* ---- Colour and image processing: ITarnColorConverter, ITarnColorTemperature, ---------------
 * ---- ITarnSaturation, ITarnSharpness, ITarnEdgeEnhancement, ITarnAutoParameter, ITarnCameraLUT
 *
 * How the camera and the camera library turn sensor data into colour pixels. Mode and model
 * values are the camera library's own codes, passed through unchanged. None of these changes the
 * picture's size. Null pointers give E_INVALIDARG; a feature the camera or its library lacks
 * gives E_FAIL. */

/* ITarnColorConverter: the conversion algorithm the library uses for the camera's current colour
 * mode (a bit of the supported mask). A later change of the output format changes the colour
 * mode, and with it which converter setting is in force. */

DEFINE_GUID(IID_ITarnColorConverter, 0x059EC942, 0xD1F4, 0x441A, 0x87, 0x2A, 0xD9, 0x43, 0xEA, 0xC4, 0x03, 0x7E);

#undef INTERFACE
#define INTERFACE ITarnColorConverter
DECLARE_INTERFACE_IID_(ITarnColorConverter, IUnknown, "059EC942-D1F4-441A-872A-D943EAC4037E") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(ColorConverter_SetMode)(THIS_ long convertMode) PURE;
  STDMETHOD(ColorConverter_GetCurrentMode)(THIS_ long* convertMode) PURE;
  STDMETHOD(ColorConverter_GetDefaultMode)(THIS_ long* convertMode) PURE;
  STDMETHOD(ColorConverter_GetSupportedModes)(THIS_ long* modes) PURE;
};
#undef INTERFACE

/* ITarnColorTemperature: the RGB colour model, the colour temperature in kelvin and the lens
 * shading model. RGBModel_SetMode(0) chooses "no model": the filter keeps it, RGBModel_GetMode
 * then reads 0, and the camera keeps its last model until another model is set and taken. */

DEFINE_GUID(IID_ITarnColorTemperature, 0x5DF2EFC0, 0x7816, 0x43E2, 0xA9, 0xE4, 0x2C, 0x74, 0x98, 0x7C, 0x21, 0x7D);

#undef INTERFACE
#define INTERFACE ITarnColorTemperature
DECLARE_INTERFACE_IID_(ITarnColorTemperature, IUnknown, "5DF2EFC0-7816-43E2-A9E4-2C74987C217D") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(RGBModel_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(RGBModel_GetMode)(THIS_ long* model) PURE;
  STDMETHOD(RGBModel_SetMode)(THIS_ long model) PURE;
  STDMETHOD(RGBModel_GetDefaultMode)(THIS_ long* model) PURE;
  STDMETHOD(RGBModel_GetSupportedModes)(THIS_ long* models) PURE;
  STDMETHOD(ColorTemperature_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(ColorTemperature_GetValue)(THIS_ UINT* kelvin) PURE;
  STDMETHOD(ColorTemperature_SetValue)(THIS_ UINT kelvin) PURE;
  STDMETHOD(ColorTemperature_GetDefaultValue)(THIS_ UINT* kelvin) PURE;
  STDMETHOD(ColorTemperature_GetRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(ColorTemperature_SetLensShadingModel)(THIS_ UINT model) PURE;
  STDMETHOD(ColorTemperature_GetLensShadingModel)(THIS_ UINT* model) PURE;
  STDMETHOD(ColorTemperature_GetLensShadingModelSupported)(THIS_ UINT* models) PURE;
  STDMETHOD(ColorTemperature_GetLensShadingModelDefault)(THIS_ UINT* model) PURE;
};
#undef INTERFACE

/* ITarnSaturation and ITarnSharpness: one value each with its range and default. */

DEFINE_GUID(IID_ITarnSaturation, 0x662895AA, 0x2B64, 0x4BDC, 0x87, 0x85, 0xEA, 0x2E, 0x11, 0xBB, 0x80, 0xA8);

#undef INTERFACE
#define INTERFACE ITarnSaturation
DECLARE_INTERFACE_IID_(ITarnSaturation, IUnknown, "662895AA-2B64-4BDC-8785-EA2E11BB80A8") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Saturation_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Saturation_GetValue)(THIS_ long* value) PURE;
  STDMETHOD(Saturation_SetValue)(THIS_ long value) PURE;
  STDMETHOD(Saturation_GetDefaultValue)(THIS_ long* value) PURE;
  STDMETHOD(Saturation_GetRange)(THIS_ long* minimum, long* maximum, long* increment) PURE;
};
#undef INTERFACE

DEFINE_GUID(IID_ITarnSharpness, 0x51480FC5, 0x53BE, 0x4481, 0x8A, 0xB7, 0x68, 0x6D, 0xF5, 0x57, 0x6F, 0xC9);

#undef INTERFACE
#define INTERFACE ITarnSharpness
DECLARE_INTERFACE_IID_(ITarnSharpness, IUnknown, "51480FC5-53BE-4481-8AB7-686DF5576FC9") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Sharpness_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Sharpness_GetValue)(THIS_ long* value) PURE;
  STDMETHOD(Sharpness_SetValue)(THIS_ long value) PURE;
  STDMETHOD(Sharpness_GetDefaultValue)(THIS_ long* value) PURE;
  STDMETHOD(Sharpness_GetRange)(THIS_ long* minimum, long* maximum, long* increment) PURE;
};
#undef INTERFACE

/* ITarnEdgeEnhancement: the level of edge enhancement, its range and default. */

DEFINE_GUID(IID_ITarnEdgeEnhancement, 0xF720E66D, 0xC9D0, 0x41BE, 0xB5, 0x0A, 0x58, 0x3B, 0xD0, 0x33, 0x01, 0x5E);

#undef INTERFACE
#define INTERFACE ITarnEdgeEnhancement
DECLARE_INTERFACE_IID_(ITarnEdgeEnhancement, IUnknown, "F720E66D-C9D0-41BE-B50A-583BD033015E") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(GetEdgeEnhancementRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(GetEdgeEnhancementDefault)(THIS_ UINT* value) PURE;
  STDMETHOD(GetEdgeEnhancement)(THIS_ UINT* value) PURE;
  STDMETHOD(SetEdgeEnhancement)(THIS_ UINT value) PURE;
};
#undef INTERFACE

/* ITarnAutoParameter: the kind of automatic white balance (a bit of the supported types), whether
 * it is on (0 or 1), and the RGB colour model it balances in. The caller's variable of
 * AutoParameter_GetSupportedRGBColorModelAWB is also its input: the camera library takes it as
 * the question (0: the white balance's current type) and replaces it with the answer. */

DEFINE_GUID(IID_ITarnAutoParameter, 0xC2F7B032, 0xCE55, 0x466E, 0x92, 0xD7, 0x15, 0x76, 0x0D, 0xDD, 0xE3, 0xC0);

#undef INTERFACE
#define INTERFACE ITarnAutoParameter
DECLARE_INTERFACE_IID_(ITarnAutoParameter, IUnknown, "C2F7B032-CE55-466E-92D7-15760DDDE3C0") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AutoParameter_GetSupportedAWBTypes)(THIS_ UINT* types) PURE;
  STDMETHOD(AutoParameter_GetAWBType)(THIS_ UINT* type) PURE;
  STDMETHOD(AutoParameter_SetAWBType)(THIS_ UINT type) PURE;
  STDMETHOD(AutoParameter_GetEnableAWB)(THIS_ UINT* enable) PURE;
  STDMETHOD(AutoParameter_SetEnableAWB)(THIS_ UINT enable) PURE;
  STDMETHOD(AutoParameter_GetSupportedRGBColorModelAWB)(THIS_ UINT* models) PURE;
  STDMETHOD(AutoParameter_GetRGBColorModelAWB)(THIS_ UINT* model) PURE;
  STDMETHOD(AutoParameter_SetRGBColorModelAWB)(THIS_ UINT model) PURE;
};
#undef INTERFACE

/* ITarnCameraLUT: the camera's lookup table, given to and read from the camera library with its
 * own mode codes. A table has at most TARN_CAMERA_LUT_MAX_ENTRIES entries per channel; every
 * array holds `entries` doubles and must be given, also for a monochrome camera (whose table is
 * redOrGrey). A longer table gives E_INVALIDARG before the camera is asked. */

#define TARN_CAMERA_LUT_MAX_ENTRIES 64

DEFINE_GUID(IID_ITarnCameraLUT, 0x9C5D1194, 0xFDD5, 0x40A0, 0x8D, 0x88, 0x97, 0x08, 0x89, 0x56, 0x05, 0xAF);

#undef INTERFACE
#define INTERFACE ITarnCameraLUT
DECLARE_INTERFACE_IID_(ITarnCameraLUT, IUnknown, "9C5D1194-FDD5-40A0-8D88-9708895605AF") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(SetCameraLUT)(THIS_ UINT mode, UINT entries, double* redOrGrey, double* green, double* blue) PURE;
  STDMETHOD(GetCameraLUT)(THIS_ UINT mode, UINT entries, double* redOrGrey, double* green, double* blue) PURE;
};
#undef INTERFACE

/* ---- Focus and digital zoom: ITarnFocus, ITarnDigitalZoom ----------------------------------
 *
 * ITarnFocus: the focus of a camera with a motorised lens. Automatic focus on and off, one
 * automatic run, the manual focus position; the measurement zone of the automatic focus as a
 * RECT (right and bottom exclusive) with its position and size limits (POINT and SIZE, horizontal
 * first); the zone's weights, a list of Focus_GetAutoFocusZoneWeightCount values: a count other
 * than the camera's gives E_FAIL and reads or writes nothing. A zone whose right or bottom lies
 * before its left or top gives E_INVALIDARG.
 *
 * ITarnDigitalZoom: the camera's digital zoom factor, one of its list of factors.
 * DigitalZoom_GetZoomFactors fills a buffer of `size` bytes; one too small for
 * DigitalZoom_GetNumZoomFactors doubles gives E_INVALIDARG before the list is read. */

DEFINE_GUID(IID_ITarnFocus, 0x951D8C0E, 0x6C5E, 0x497D, 0x86, 0x8E, 0x98, 0xBA, 0x0D, 0x58, 0x6B, 0xF7);

#undef INTERFACE
#define INTERFACE ITarnFocus
DECLARE_INTERFACE_IID_(ITarnFocus, IUnknown, "951D8C0E-6C5E-497D-868E-98BA0D586BF7") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(Focus_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(Focus_SetAutoFocus)(THIS_ TarnBool enable) PURE;
  STDMETHOD(Focus_GetAutoFocus)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(Focus_GetAutoFocusStatus)(THIS_ long* status) PURE;
  STDMETHOD(Focus_SetEnableAutoFocusOnce)(THIS) PURE;
  STDMETHOD(Focus_SetManualFocus)(THIS_ UINT position) PURE;
  STDMETHOD(Focus_GetManualFocus)(THIS_ UINT* position) PURE;
  STDMETHOD(Focus_GetManualFocusRange)(THIS_ UINT* minimum, UINT* maximum, UINT* increment) PURE;
  STDMETHOD(Focus_GetAutoFocusZone)(THIS_ RECT* zone) PURE;
  STDMETHOD(Focus_SetAutoFocusZone)(THIS_ RECT* zone) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneDefault)(THIS_ RECT* zone) PURE;
  STDMETHOD(Focus_GetAutoFocusZonePosMin)(THIS_ POINT* position) PURE;
  STDMETHOD(Focus_GetAutoFocusZonePosMax)(THIS_ POINT* position) PURE;
  STDMETHOD(Focus_GetAutoFocusZonePosInc)(THIS_ POINT* increment) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneSizeMin)(THIS_ SIZE* size) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneSizeMax)(THIS_ SIZE* size) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneSizeInc)(THIS_ SIZE* increment) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneWeight)(THIS_ UINT count, long* weights) PURE;
  STDMETHOD(Focus_SetAutoFocusZoneWeight)(THIS_ UINT count, long* weights) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneWeightDefault)(THIS_ UINT count, long* weights) PURE;
  STDMETHOD(Focus_GetAutoFocusZoneWeightCount)(THIS_ UINT* count) PURE;
};
#undef INTERFACE

DEFINE_GUID(IID_ITarnDigitalZoom, 0x51542286, 0xBF4F, 0x4042, 0xBF, 0x12, 0xD3, 0x52, 0x43, 0x7B, 0x9A, 0x00);

#undef INTERFACE
#define INTERFACE ITarnDigitalZoom
DECLARE_INTERFACE_IID_(ITarnDigitalZoom, IUnknown, "51542286-BF4F-4042-BF12-D352437B9A00") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(DigitalZoom_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(DigitalZoom_GetNumZoomFactors)(THIS_ UINT* count) PURE;
  STDMETHOD(DigitalZoom_GetZoomFactors)(THIS_ double* factors, UINT size) PURE;
  STDMETHOD(DigitalZoom_GetZoomFactor)(THIS_ double* factor) PURE;
  STDMETHOD(DigitalZoom_SetZoomFactor)(THIS_ double factor) PURE;
  STDMETHOD(DigitalZoom_GetZoomFactorDefault)(THIS_ double* factor) PURE;
  STDMETHOD(DigitalZoom_GetZoomFactorRange)(THIS_ double* minimum, double* maximum, double* increment) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnColorConverter, 0x059EC942, 0xD1F4, 0x441A, 0x87, 0x2A, 0xD9, 0x43, 0xEA, 0xC4, 0x03, 0x7E)
__CRT_UUID_DECL(ITarnColorTemperature, 0x5DF2EFC0, 0x7816, 0x43E2, 0xA9, 0xE4, 0x2C, 0x74, 0x98, 0x7C, 0x21, 0x7D)
__CRT_UUID_DECL(ITarnSaturation, 0x662895AA, 0x2B64, 0x4BDC, 0x87, 0x85, 0xEA, 0x2E, 0x11, 0xBB, 0x80, 0xA8)
__CRT_UUID_DECL(ITarnSharpness, 0x51480FC5, 0x53BE, 0x4481, 0x8A, 0xB7, 0x68, 0x6D, 0xF5, 0x57, 0x6F, 0xC9)
__CRT_UUID_DECL(ITarnEdgeEnhancement, 0xF720E66D, 0xC9D0, 0x41BE, 0xB5, 0x0A, 0x58, 0x3B, 0xD0, 0x33, 0x01, 0x5E)
__CRT_UUID_DECL(ITarnAutoParameter, 0xC2F7B032, 0xCE55, 0x466E, 0x92, 0xD7, 0x15, 0x76, 0x0D, 0xDD, 0xE3, 0xC0)
__CRT_UUID_DECL(ITarnCameraLUT, 0x9C5D1194, 0xFDD5, 0x40A0, 0x8D, 0x88, 0x97, 0x08, 0x89, 0x56, 0x05, 0xAF)
__CRT_UUID_DECL(ITarnFocus, 0x951D8C0E, 0x6C5E, 0x497D, 0x86, 0x8E, 0x98, 0xBA, 0x0D, 0x58, 0x6B, 0xF7)
__CRT_UUID_DECL(ITarnDigitalZoom, 0x51542286, 0xBF4F, 0x4042, 0xBF, 0x12, 0xD3, 0x52, 0x43, 0x7B, 0x9A, 0x00)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnColorConverter_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnColorConverter_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnColorConverter_Release(p) (p)->lpVtbl->Release(p)
#define ITarnColorConverter_ColorConverter_SetMode(p, a) (p)->lpVtbl->ColorConverter_SetMode(p, a)
#define ITarnColorConverter_ColorConverter_GetCurrentMode(p, a) (p)->lpVtbl->ColorConverter_GetCurrentMode(p, a)
#define ITarnColorConverter_ColorConverter_GetDefaultMode(p, a) (p)->lpVtbl->ColorConverter_GetDefaultMode(p, a)
#define ITarnColorConverter_ColorConverter_GetSupportedModes(p, a) (p)->lpVtbl->ColorConverter_GetSupportedModes(p, a)
#define ITarnColorTemperature_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnColorTemperature_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnColorTemperature_Release(p) (p)->lpVtbl->Release(p)
#define ITarnColorTemperature_RGBModel_IsSupported(p, a) (p)->lpVtbl->RGBModel_IsSupported(p, a)
#define ITarnColorTemperature_RGBModel_GetMode(p, a) (p)->lpVtbl->RGBModel_GetMode(p, a)
#define ITarnColorTemperature_RGBModel_SetMode(p, a) (p)->lpVtbl->RGBModel_SetMode(p, a)
#define ITarnColorTemperature_RGBModel_GetDefaultMode(p, a) (p)->lpVtbl->RGBModel_GetDefaultMode(p, a)
#define ITarnColorTemperature_RGBModel_GetSupportedModes(p, a) (p)->lpVtbl->RGBModel_GetSupportedModes(p, a)
#define ITarnColorTemperature_ColorTemperature_IsSupported(p, a) (p)->lpVtbl->ColorTemperature_IsSupported(p, a)
#define ITarnColorTemperature_ColorTemperature_GetValue(p, a) (p)->lpVtbl->ColorTemperature_GetValue(p, a)
#define ITarnColorTemperature_ColorTemperature_SetValue(p, a) (p)->lpVtbl->ColorTemperature_SetValue(p, a)
#define ITarnColorTemperature_ColorTemperature_GetDefaultValue(p, a) (p)->lpVtbl->ColorTemperature_GetDefaultValue(p, a)
#define ITarnColorTemperature_ColorTemperature_GetRange(p, a, b, c) (p)->lpVtbl->ColorTemperature_GetRange(p, a, b, c)
#define ITarnColorTemperature_ColorTemperature_SetLensShadingModel(p, a) \
  (p)->lpVtbl->ColorTemperature_SetLensShadingModel(p, a)
#define ITarnColorTemperature_ColorTemperature_GetLensShadingModel(p, a) \
  (p)->lpVtbl->ColorTemperature_GetLensShadingModel(p, a)
#define ITarnColorTemperature_ColorTemperature_GetLensShadingModelSupported(p, a) \
  (p)->lpVtbl->ColorTemperature_GetLensShadingModelSupported(p, a)
#define ITarnColorTemperature_ColorTemperature_GetLensShadingModelDefault(p, a) \
  (p)->lpVtbl->ColorTemperature_GetLensShadingModelDefault(p, a)
#define ITarnSaturation_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnSaturation_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnSaturation_Release(p) (p)->lpVtbl->Release(p)
#define ITarnSaturation_Saturation_IsSupported(p, a) (p)->lpVtbl->Saturation_IsSupported(p, a)
#define ITarnSaturation_Saturation_GetValue(p, a) (p)->lpVtbl->Saturation_GetValue(p, a)
#define ITarnSaturation_Saturation_SetValue(p, a) (p)->lpVtbl->Saturation_SetValue(p, a)
#define ITarnSaturation_Saturation_GetDefaultValue(p, a) (p)->lpVtbl->Saturation_GetDefaultValue(p, a)
#define ITarnSaturation_Saturation_GetRange(p, a, b, c) (p)->lpVtbl->Saturation_GetRange(p, a, b, c)
#define ITarnSharpness_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnSharpness_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnSharpness_Release(p) (p)->lpVtbl->Release(p)
#define ITarnSharpness_Sharpness_IsSupported(p, a) (p)->lpVtbl->Sharpness_IsSupported(p, a)
#define ITarnSharpness_Sharpness_GetValue(p, a) (p)->lpVtbl->Sharpness_GetValue(p, a)
#define ITarnSharpness_Sharpness_SetValue(p, a) (p)->lpVtbl->Sharpness_SetValue(p, a)
#define ITarnSharpness_Sharpness_GetDefaultValue(p, a) (p)->lpVtbl->Sharpness_GetDefaultValue(p, a)
#define ITarnSharpness_Sharpness_GetRange(p, a, b, c) (p)->lpVtbl->Sharpness_GetRange(p, a, b, c)
#define ITarnEdgeEnhancement_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnEdgeEnhancement_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnEdgeEnhancement_Release(p) (p)->lpVtbl->Release(p)
#define ITarnEdgeEnhancement_GetEdgeEnhancementRange(p, a, b, c) (p)->lpVtbl->GetEdgeEnhancementRange(p, a, b, c)
#define ITarnEdgeEnhancement_GetEdgeEnhancementDefault(p, a) (p)->lpVtbl->GetEdgeEnhancementDefault(p, a)
#define ITarnEdgeEnhancement_GetEdgeEnhancement(p, a) (p)->lpVtbl->GetEdgeEnhancement(p, a)
#define ITarnEdgeEnhancement_SetEdgeEnhancement(p, a) (p)->lpVtbl->SetEdgeEnhancement(p, a)
#define ITarnAutoParameter_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAutoParameter_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAutoParameter_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAutoParameter_AutoParameter_GetSupportedAWBTypes(p, a) \
  (p)->lpVtbl->AutoParameter_GetSupportedAWBTypes(p, a)
#define ITarnAutoParameter_AutoParameter_GetAWBType(p, a) (p)->lpVtbl->AutoParameter_GetAWBType(p, a)
#define ITarnAutoParameter_AutoParameter_SetAWBType(p, a) (p)->lpVtbl->AutoParameter_SetAWBType(p, a)
#define ITarnAutoParameter_AutoParameter_GetEnableAWB(p, a) (p)->lpVtbl->AutoParameter_GetEnableAWB(p, a)
#define ITarnAutoParameter_AutoParameter_SetEnableAWB(p, a) (p)->lpVtbl->AutoParameter_SetEnableAWB(p, a)
#define ITarnAutoParameter_AutoParameter_GetSupportedRGBColorModelAWB(p, a) \
  (p)->lpVtbl->AutoParameter_GetSupportedRGBColorModelAWB(p, a)
#define ITarnAutoParameter_AutoParameter_GetRGBColorModelAWB(p, a) (p)->lpVtbl->AutoParameter_GetRGBColorModelAWB(p, a)
#define ITarnAutoParameter_AutoParameter_SetRGBColorModelAWB(p, a) (p)->lpVtbl->AutoParameter_SetRGBColorModelAWB(p, a)
#define ITarnCameraLUT_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnCameraLUT_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnCameraLUT_Release(p) (p)->lpVtbl->Release(p)
#define ITarnCameraLUT_SetCameraLUT(p, a, b, c, d, e) (p)->lpVtbl->SetCameraLUT(p, a, b, c, d, e)
#define ITarnCameraLUT_GetCameraLUT(p, a, b, c, d, e) (p)->lpVtbl->GetCameraLUT(p, a, b, c, d, e)
#define ITarnFocus_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnFocus_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnFocus_Release(p) (p)->lpVtbl->Release(p)
#define ITarnFocus_Focus_IsSupported(p, a) (p)->lpVtbl->Focus_IsSupported(p, a)
#define ITarnFocus_Focus_SetAutoFocus(p, a) (p)->lpVtbl->Focus_SetAutoFocus(p, a)
#define ITarnFocus_Focus_GetAutoFocus(p, a) (p)->lpVtbl->Focus_GetAutoFocus(p, a)
#define ITarnFocus_Focus_GetAutoFocusStatus(p, a) (p)->lpVtbl->Focus_GetAutoFocusStatus(p, a)
#define ITarnFocus_Focus_SetEnableAutoFocusOnce(p) (p)->lpVtbl->Focus_SetEnableAutoFocusOnce(p)
#define ITarnFocus_Focus_SetManualFocus(p, a) (p)->lpVtbl->Focus_SetManualFocus(p, a)
#define ITarnFocus_Focus_GetManualFocus(p, a) (p)->lpVtbl->Focus_GetManualFocus(p, a)
#define ITarnFocus_Focus_GetManualFocusRange(p, a, b, c) (p)->lpVtbl->Focus_GetManualFocusRange(p, a, b, c)
#define ITarnFocus_Focus_GetAutoFocusZone(p, a) (p)->lpVtbl->Focus_GetAutoFocusZone(p, a)
#define ITarnFocus_Focus_SetAutoFocusZone(p, a) (p)->lpVtbl->Focus_SetAutoFocusZone(p, a)
#define ITarnFocus_Focus_GetAutoFocusZoneDefault(p, a) (p)->lpVtbl->Focus_GetAutoFocusZoneDefault(p, a)
#define ITarnFocus_Focus_GetAutoFocusZonePosMin(p, a) (p)->lpVtbl->Focus_GetAutoFocusZonePosMin(p, a)
#define ITarnFocus_Focus_GetAutoFocusZonePosMax(p, a) (p)->lpVtbl->Focus_GetAutoFocusZonePosMax(p, a)
#define ITarnFocus_Focus_GetAutoFocusZonePosInc(p, a) (p)->lpVtbl->Focus_GetAutoFocusZonePosInc(p, a)
#define ITarnFocus_Focus_GetAutoFocusZoneSizeMin(p, a) (p)->lpVtbl->Focus_GetAutoFocusZoneSizeMin(p, a)
#define ITarnFocus_Focus_GetAutoFocusZoneSizeMax(p, a) (p)->lpVtbl->Focus_GetAutoFocusZoneSizeMax(p, a)
#define ITarnFocus_Focus_GetAutoFocusZoneSizeInc(p, a) (p)->lpVtbl->Focus_GetAutoFocusZoneSizeInc(p, a)
#define ITarnFocus_Focus_GetAutoFocusZoneWeight(p, a, b) (p)->lpVtbl->Focus_GetAutoFocusZoneWeight(p, a, b)
#define ITarnFocus_Focus_SetAutoFocusZoneWeight(p, a, b) (p)->lpVtbl->Focus_SetAutoFocusZoneWeight(p, a, b)
#define ITarnFocus_Focus_GetAutoFocusZoneWeightDefault(p, a, b) \
  (p)->lpVtbl->Focus_GetAutoFocusZoneWeightDefault(p, a, b)
#define ITarnFocus_Focus_GetAutoFocusZoneWeightCount(p, a) (p)->lpVtbl->Focus_GetAutoFocusZoneWeightCount(p, a)
#define ITarnDigitalZoom_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnDigitalZoom_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnDigitalZoom_Release(p) (p)->lpVtbl->Release(p)
#define ITarnDigitalZoom_DigitalZoom_IsSupported(p, a) (p)->lpVtbl->DigitalZoom_IsSupported(p, a)
#define ITarnDigitalZoom_DigitalZoom_GetNumZoomFactors(p, a) (p)->lpVtbl->DigitalZoom_GetNumZoomFactors(p, a)
#define ITarnDigitalZoom_DigitalZoom_GetZoomFactors(p, a, b) (p)->lpVtbl->DigitalZoom_GetZoomFactors(p, a, b)
#define ITarnDigitalZoom_DigitalZoom_GetZoomFactor(p, a) (p)->lpVtbl->DigitalZoom_GetZoomFactor(p, a)
#define ITarnDigitalZoom_DigitalZoom_SetZoomFactor(p, a) (p)->lpVtbl->DigitalZoom_SetZoomFactor(p, a)
#define ITarnDigitalZoom_DigitalZoom_GetZoomFactorDefault(p, a) (p)->lpVtbl->DigitalZoom_GetZoomFactorDefault(p, a)
#define ITarnDigitalZoom_DigitalZoom_GetZoomFactorRange(p, a, b, c) \
  (p)->lpVtbl->DigitalZoom_GetZoomFactorRange(p, a, b, c)
#endif

/* ---- Sensor automatics and face detection ---------------------------------------------------
 *
 * Seven small interfaces over image functions that run in the sensor or the camera. Each has a
 * support query; a camera without the function answers its queries with 0 and fails its other
 * methods with E_FAIL. Enable methods switch on exactly when their argument is 1. Reserved slots
 * return E_NOTIMPL. Outputs are written only when the method succeeds. */

/* ---- ITarnFaceDetection: faces found in the picture, with overlays the camera draws ----------
 *
 * FDT_Enable / FDT_Suspend: detection on or off; a suspended detection keeps its settings and
 *   reports no faces until it resumes.
 * FDT_IsSearchAngleEnabled, FDT_EnableSearchAngle, FDT_GetSearchAngle / FDT_SetSearchAngle: the
 *   angle, in degrees, within which faces are searched (cameras with the search angle only).
 * FDT_GetFaceList: the faces found in the latest frame, as a TARN_FACE_LIST the caller prepares:
 *   entrySize = sizeof(TARN_FACE_INFO), entryCount = the entries the buffer holds (at least the
 *   one of the record itself, 104 bytes); size is the buffer's size in bytes, and a header that
 *   names more or other entries than fit gives E_INVALIDARG without asking the camera. The camera
 *   writes up to entryCount faces and sets entryCount to the number written.
 * FDT_GetNumFaces: the number of faces found; FDT_GetMaxNumFaces: the most the camera finds.
 * FDT_GetMaxNumOvl / FDT_SetMaxNumOvl, FDT_GetLineWidthOvl / FDT_SetLineWidthOvl: the overlays
 *   the camera draws around faces (cameras with overlays only): their number and line width.
 * FDT_GetResolution: the picture size, in pixels, in which the face positions are given. */

typedef struct TARN_FACE_INFO {
  INT x; /* the face's rectangle, in pixels of FDT_GetResolution */
  INT y;
  INT width;
  INT height;
  INT angle;    /* the face's rotation in degrees */
  UINT posture; /* the camera's own code of the face's posture */
  UINT reserved[14];
} TARN_FACE_INFO;

typedef struct TARN_FACE_LIST {
  UINT entrySize;  /* sizeof(TARN_FACE_INFO) */
  UINT entryCount; /* in: the entries the buffer holds; out: the faces written */
  UINT reserved[4];
  TARN_FACE_INFO faces[1];
} TARN_FACE_LIST;

typedef char TarnFaceInfoIs80Bytes[sizeof(TARN_FACE_INFO) == 80 ? 1 : -1];
typedef char TarnFaceListIs104Bytes[sizeof(TARN_FACE_LIST) == 24 + 80 ? 1 : -1];

DEFINE_GUID(IID_ITarnFaceDetection, 0x66A472F8, 0x453A, 0x447A, 0x9E, 0xF3, 0x48, 0x2D, 0x4E, 0x03, 0x0A, 0xD6);

#undef INTERFACE
#define INTERFACE ITarnFaceDetection
DECLARE_INTERFACE_IID_(ITarnFaceDetection, IUnknown, "66A472F8-453A-447A-9EF3-482D4E030AD6") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(FDT_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(FDT_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(FDT_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(FDT_IsSuspended)(THIS_ TarnBool* suspended) PURE;
  STDMETHOD(FDT_Suspend)(THIS_ TarnBool suspend) PURE;
  STDMETHOD(FDT_IsSearchAngleEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(FDT_EnableSearchAngle)(THIS_ TarnBool enable) PURE;
  STDMETHOD(FDT_GetSearchAngle)(THIS_ UINT * angle) PURE;
  STDMETHOD(FDT_SetSearchAngle)(THIS_ UINT angle) PURE;
  STDMETHOD(FDT_GetFaceList)(THIS_ void* list, UINT size) PURE;
  STDMETHOD(FDT_GetNumFaces)(THIS_ UINT * count) PURE;
  STDMETHOD(FDT_GetMaxNumFaces)(THIS_ UINT * count) PURE;
  STDMETHOD(FDT_GetMaxNumOvl)(THIS_ UINT * count) PURE;
  STDMETHOD(FDT_SetMaxNumOvl)(THIS_ UINT count) PURE;
  STDMETHOD(FDT_GetLineWidthOvl)(THIS_ UINT * width) PURE;
  STDMETHOD(FDT_SetLineWidthOvl)(THIS_ UINT width) PURE;
  STDMETHOD(FDT_GetResolution)(THIS_ UINT * horizontal, UINT * vertical) PURE;
  STDMETHOD(FDT_Reserved1)(THIS) PURE;
};
#undef INTERFACE

/* ---- ITarnImageStabilization: the camera's image stabilisation -------------------------------- */

DEFINE_GUID(IID_ITarnImageStabilization, 0xC97DD254, 0xB9D5, 0x497E, 0xBC, 0x0F, 0x07, 0x40, 0x1B, 0xCB, 0xA2, 0x9C);

#undef INTERFACE
#define INTERFACE ITarnImageStabilization
DECLARE_INTERFACE_IID_(ITarnImageStabilization, IUnknown, "C97DD254-B9D5-497E-BC0F-07401BCBA29C") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(ImgStab_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(ImgStab_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(ImgStab_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(ImgStab_Reserved1)(THIS) PURE;
};
#undef INTERFACE

/* ---- ITarnSensorAWB: the sensor's own automatic white balance --------------------------------
 *
 * Switching it on and choosing a mode set the same camera parameter: SensorAWB_Enable(1) reads
 * back as mode 1, and 0 is off. SensorAWB_GetSupportedModes: the camera's modes as a mask. */

DEFINE_GUID(IID_ITarnSensorAWB, 0xE61C7027, 0x6FD7, 0x4A3D, 0xA0, 0x6B, 0x2F, 0xD9, 0x3D, 0x32, 0x52, 0xB3);

#undef INTERFACE
#define INTERFACE ITarnSensorAWB
DECLARE_INTERFACE_IID_(ITarnSensorAWB, IUnknown, "E61C7027-6FD7-4A3D-A06B-2FD93D3252B3") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(SensorAWB_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(SensorAWB_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(SensorAWB_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(SensorAWB_GetMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(SensorAWB_SetMode)(THIS_ UINT mode) PURE;
  STDMETHOD(SensorAWB_GetSupportedModes)(THIS_ UINT * modes) PURE;
};
#undef INTERFACE

/* ---- ITarnAutoContrast: the sensor's automatic contrast correction ---------------------------
 *
 * Values are the camera's, within AutoContrast_GetRange. The correction counts as enabled while
 * its value differs from the default; setting the default switches it off. It excludes
 * ITarnAutoBacklight: a value other than the default is refused (E_FAIL) while automatic
 * backlight is on. */

DEFINE_GUID(IID_ITarnAutoContrast, 0x44E5927A, 0x134D, 0x4119, 0xAB, 0xE6, 0xD8, 0x5C, 0x0F, 0x59, 0xF5, 0x6D);

#undef INTERFACE
#define INTERFACE ITarnAutoContrast
DECLARE_INTERFACE_IID_(ITarnAutoContrast, IUnknown, "44E5927A-134D-4119-ABE6-D85C0F59F56D") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AutoContrast_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AutoContrast_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(AutoContrast_GetValue)(THIS_ double* value) PURE;
  STDMETHOD(AutoContrast_SetValue)(THIS_ double value) PURE;
  STDMETHOD(AutoContrast_GetDefaultValue)(THIS_ double* value) PURE;
  STDMETHOD(AutoContrast_GetRange)(THIS_ double* minimum, double* maximum, double* increment) PURE;
};
#undef INTERFACE

/* ---- ITarnAutoBacklight: the sensor's automatic backlight compensation ------------------------
 *
 * Switching it on is refused (E_FAIL) while ITarnAutoContrast is enabled; switching it off is
 * never refused for that reason. */

DEFINE_GUID(IID_ITarnAutoBacklight, 0xA81AED7B, 0x7367, 0x4176, 0x9F, 0x58, 0x8A, 0x41, 0x91, 0x86, 0x36, 0x3B);

#undef INTERFACE
#define INTERFACE ITarnAutoBacklight
DECLARE_INTERFACE_IID_(ITarnAutoBacklight, IUnknown, "A81AED7B-7367-4176-9F58-8A419186363B") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AutoBacklight_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AutoBacklight_IsEnabled)(THIS_ TarnBool* enabled) PURE;
  STDMETHOD(AutoBacklight_Enable)(THIS_ TarnBool enable) PURE;
  STDMETHOD(AutoBacklight_Reserved1)(THIS) PURE;
  STDMETHOD(AutoBacklight_Reserved2)(THIS) PURE;
  STDMETHOD(AutoBacklight_Reserved3)(THIS) PURE;
  STDMETHOD(AutoBacklight_Reserved4)(THIS) PURE;
};
#undef INTERFACE

/* ---- ITarnAntiFlicker: the sensor's suppression of lighting flicker -----------------------------
 *
 * Modes are single bits of AntiFlicker_GetSupportedModes, the camera's own. */

DEFINE_GUID(IID_ITarnAntiFlicker, 0x56A877C4, 0x7477, 0x4E54, 0x9C, 0x1E, 0xC2, 0x56, 0x20, 0x4C, 0x86, 0x96);

#undef INTERFACE
#define INTERFACE ITarnAntiFlicker
DECLARE_INTERFACE_IID_(ITarnAntiFlicker, IUnknown, "56A877C4-7477-4E54-9C1E-C256204C8696") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(AntiFlicker_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(AntiFlicker_GetMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(AntiFlicker_SetMode)(THIS_ UINT mode) PURE;
  STDMETHOD(AntiFlicker_GetDefaultMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(AntiFlicker_GetSupportedModes)(THIS_ UINT * modes) PURE;
};
#undef INTERFACE

/* ---- ITarnScenePreset: the camera's scene presets --------------------------------------------
 *
 * Modes are single bits of ScenePreset_GetSupportedModes, the camera's own. */

DEFINE_GUID(IID_ITarnScenePreset, 0x4EFD476C, 0x8EF3, 0x46A1, 0xAF, 0x7D, 0xDB, 0x88, 0x34, 0x01, 0x0B, 0x17);

#undef INTERFACE
#define INTERFACE ITarnScenePreset
DECLARE_INTERFACE_IID_(ITarnScenePreset, IUnknown, "4EFD476C-8EF3-46A1-AF7D-DB8834010B17") {
  STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
  STDMETHOD_(ULONG, AddRef)(THIS) PURE;
  STDMETHOD_(ULONG, Release)(THIS) PURE;

  STDMETHOD(ScenePreset_IsSupported)(THIS_ TarnBool* supported) PURE;
  STDMETHOD(ScenePreset_GetMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(ScenePreset_SetMode)(THIS_ UINT mode) PURE;
  STDMETHOD(ScenePreset_GetDefaultMode)(THIS_ UINT * mode) PURE;
  STDMETHOD(ScenePreset_GetSupportedModes)(THIS_ UINT * modes) PURE;
};
#undef INTERFACE

#if defined(__cplusplus) && defined(__MINGW32__)
__CRT_UUID_DECL(ITarnFaceDetection, 0x66A472F8, 0x453A, 0x447A, 0x9E, 0xF3, 0x48, 0x2D, 0x4E, 0x03, 0x0A, 0xD6)
__CRT_UUID_DECL(ITarnImageStabilization, 0xC97DD254, 0xB9D5, 0x497E, 0xBC, 0x0F, 0x07, 0x40, 0x1B, 0xCB, 0xA2, 0x9C)
__CRT_UUID_DECL(ITarnSensorAWB, 0xE61C7027, 0x6FD7, 0x4A3D, 0xA0, 0x6B, 0x2F, 0xD9, 0x3D, 0x32, 0x52, 0xB3)
__CRT_UUID_DECL(ITarnAutoContrast, 0x44E5927A, 0x134D, 0x4119, 0xAB, 0xE6, 0xD8, 0x5C, 0x0F, 0x59, 0xF5, 0x6D)
__CRT_UUID_DECL(ITarnAutoBacklight, 0xA81AED7B, 0x7367, 0x4176, 0x9F, 0x58, 0x8A, 0x41, 0x91, 0x86, 0x36, 0x3B)
__CRT_UUID_DECL(ITarnAntiFlicker, 0x56A877C4, 0x7477, 0x4E54, 0x9C, 0x1E, 0xC2, 0x56, 0x20, 0x4C, 0x86, 0x96)
__CRT_UUID_DECL(ITarnScenePreset, 0x4EFD476C, 0x8EF3, 0x46A1, 0xAF, 0x7D, 0xDB, 0x88, 0x34, 0x01, 0x0B, 0x17)
#endif

#if defined(COBJMACROS) && !defined(__cplusplus)
#define ITarnFaceDetection_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnFaceDetection_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnFaceDetection_Release(p) (p)->lpVtbl->Release(p)
#define ITarnFaceDetection_FDT_IsSupported(p, a) (p)->lpVtbl->FDT_IsSupported(p, a)
#define ITarnFaceDetection_FDT_IsEnabled(p, a) (p)->lpVtbl->FDT_IsEnabled(p, a)
#define ITarnFaceDetection_FDT_Enable(p, a) (p)->lpVtbl->FDT_Enable(p, a)
#define ITarnFaceDetection_FDT_IsSuspended(p, a) (p)->lpVtbl->FDT_IsSuspended(p, a)
#define ITarnFaceDetection_FDT_Suspend(p, a) (p)->lpVtbl->FDT_Suspend(p, a)
#define ITarnFaceDetection_FDT_IsSearchAngleEnabled(p, a) (p)->lpVtbl->FDT_IsSearchAngleEnabled(p, a)
#define ITarnFaceDetection_FDT_EnableSearchAngle(p, a) (p)->lpVtbl->FDT_EnableSearchAngle(p, a)
#define ITarnFaceDetection_FDT_GetSearchAngle(p, a) (p)->lpVtbl->FDT_GetSearchAngle(p, a)
#define ITarnFaceDetection_FDT_SetSearchAngle(p, a) (p)->lpVtbl->FDT_SetSearchAngle(p, a)
#define ITarnFaceDetection_FDT_GetFaceList(p, a, b) (p)->lpVtbl->FDT_GetFaceList(p, a, b)
#define ITarnFaceDetection_FDT_GetNumFaces(p, a) (p)->lpVtbl->FDT_GetNumFaces(p, a)
#define ITarnFaceDetection_FDT_GetMaxNumFaces(p, a) (p)->lpVtbl->FDT_GetMaxNumFaces(p, a)
#define ITarnFaceDetection_FDT_GetMaxNumOvl(p, a) (p)->lpVtbl->FDT_GetMaxNumOvl(p, a)
#define ITarnFaceDetection_FDT_SetMaxNumOvl(p, a) (p)->lpVtbl->FDT_SetMaxNumOvl(p, a)
#define ITarnFaceDetection_FDT_GetLineWidthOvl(p, a) (p)->lpVtbl->FDT_GetLineWidthOvl(p, a)
#define ITarnFaceDetection_FDT_SetLineWidthOvl(p, a) (p)->lpVtbl->FDT_SetLineWidthOvl(p, a)
#define ITarnFaceDetection_FDT_GetResolution(p, a, b) (p)->lpVtbl->FDT_GetResolution(p, a, b)
#define ITarnFaceDetection_FDT_Reserved1(p) (p)->lpVtbl->FDT_Reserved1(p)
#define ITarnImageStabilization_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnImageStabilization_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnImageStabilization_Release(p) (p)->lpVtbl->Release(p)
#define ITarnImageStabilization_ImgStab_IsSupported(p, a) (p)->lpVtbl->ImgStab_IsSupported(p, a)
#define ITarnImageStabilization_ImgStab_IsEnabled(p, a) (p)->lpVtbl->ImgStab_IsEnabled(p, a)
#define ITarnImageStabilization_ImgStab_Enable(p, a) (p)->lpVtbl->ImgStab_Enable(p, a)
#define ITarnImageStabilization_ImgStab_Reserved1(p) (p)->lpVtbl->ImgStab_Reserved1(p)
#define ITarnSensorAWB_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnSensorAWB_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnSensorAWB_Release(p) (p)->lpVtbl->Release(p)
#define ITarnSensorAWB_SensorAWB_IsSupported(p, a) (p)->lpVtbl->SensorAWB_IsSupported(p, a)
#define ITarnSensorAWB_SensorAWB_IsEnabled(p, a) (p)->lpVtbl->SensorAWB_IsEnabled(p, a)
#define ITarnSensorAWB_SensorAWB_Enable(p, a) (p)->lpVtbl->SensorAWB_Enable(p, a)
#define ITarnSensorAWB_SensorAWB_GetMode(p, a) (p)->lpVtbl->SensorAWB_GetMode(p, a)
#define ITarnSensorAWB_SensorAWB_SetMode(p, a) (p)->lpVtbl->SensorAWB_SetMode(p, a)
#define ITarnSensorAWB_SensorAWB_GetSupportedModes(p, a) (p)->lpVtbl->SensorAWB_GetSupportedModes(p, a)
#define ITarnAutoContrast_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAutoContrast_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAutoContrast_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAutoContrast_AutoContrast_IsSupported(p, a) (p)->lpVtbl->AutoContrast_IsSupported(p, a)
#define ITarnAutoContrast_AutoContrast_IsEnabled(p, a) (p)->lpVtbl->AutoContrast_IsEnabled(p, a)
#define ITarnAutoContrast_AutoContrast_GetValue(p, a) (p)->lpVtbl->AutoContrast_GetValue(p, a)
#define ITarnAutoContrast_AutoContrast_SetValue(p, a) (p)->lpVtbl->AutoContrast_SetValue(p, a)
#define ITarnAutoContrast_AutoContrast_GetDefaultValue(p, a) (p)->lpVtbl->AutoContrast_GetDefaultValue(p, a)
#define ITarnAutoContrast_AutoContrast_GetRange(p, a, b, c) (p)->lpVtbl->AutoContrast_GetRange(p, a, b, c)
#define ITarnAutoBacklight_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAutoBacklight_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAutoBacklight_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAutoBacklight_AutoBacklight_IsSupported(p, a) (p)->lpVtbl->AutoBacklight_IsSupported(p, a)
#define ITarnAutoBacklight_AutoBacklight_IsEnabled(p, a) (p)->lpVtbl->AutoBacklight_IsEnabled(p, a)
#define ITarnAutoBacklight_AutoBacklight_Enable(p, a) (p)->lpVtbl->AutoBacklight_Enable(p, a)
#define ITarnAutoBacklight_AutoBacklight_Reserved1(p) (p)->lpVtbl->AutoBacklight_Reserved1(p)
#define ITarnAutoBacklight_AutoBacklight_Reserved2(p) (p)->lpVtbl->AutoBacklight_Reserved2(p)
#define ITarnAutoBacklight_AutoBacklight_Reserved3(p) (p)->lpVtbl->AutoBacklight_Reserved3(p)
#define ITarnAutoBacklight_AutoBacklight_Reserved4(p) (p)->lpVtbl->AutoBacklight_Reserved4(p)
#define ITarnAntiFlicker_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnAntiFlicker_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnAntiFlicker_Release(p) (p)->lpVtbl->Release(p)
#define ITarnAntiFlicker_AntiFlicker_IsSupported(p, a) (p)->lpVtbl->AntiFlicker_IsSupported(p, a)
#define ITarnAntiFlicker_AntiFlicker_GetMode(p, a) (p)->lpVtbl->AntiFlicker_GetMode(p, a)
#define ITarnAntiFlicker_AntiFlicker_SetMode(p, a) (p)->lpVtbl->AntiFlicker_SetMode(p, a)
#define ITarnAntiFlicker_AntiFlicker_GetDefaultMode(p, a) (p)->lpVtbl->AntiFlicker_GetDefaultMode(p, a)
#define ITarnAntiFlicker_AntiFlicker_GetSupportedModes(p, a) (p)->lpVtbl->AntiFlicker_GetSupportedModes(p, a)
#define ITarnScenePreset_QueryInterface(p, a, b) (p)->lpVtbl->QueryInterface(p, a, b)
#define ITarnScenePreset_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ITarnScenePreset_Release(p) (p)->lpVtbl->Release(p)
#define ITarnScenePreset_ScenePreset_IsSupported(p, a) (p)->lpVtbl->ScenePreset_IsSupported(p, a)
#define ITarnScenePreset_ScenePreset_GetMode(p, a) (p)->lpVtbl->ScenePreset_GetMode(p, a)
#define ITarnScenePreset_ScenePreset_SetMode(p, a) (p)->lpVtbl->ScenePreset_SetMode(p, a)
#define ITarnScenePreset_ScenePreset_GetDefaultMode(p, a) (p)->lpVtbl->ScenePreset_GetDefaultMode(p, a)
#define ITarnScenePreset_ScenePreset_GetSupportedModes(p, a) (p)->lpVtbl->ScenePreset_GetSupportedModes(p, a)
#endif

#endif /* TARN_CAPTURE_SDK_H */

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

#endif /* TARN_CAPTURE_SDK_H */

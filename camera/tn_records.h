// Records exchanged with the camera API library, laid out byte for byte as the library writes them.
#pragma once

#include <windows.h>

#include <cstddef>

// Camera handle: 0 while no camera is open.
typedef DWORD HCAM;

// Sensor information, filled by tn_GetSensorInfo.
struct TN_SENSORINFO {
  WORD SensorID;  // 0 marks an empty cache
  char strSensorName[32];
  BYTE nColorMode;  // 1 = monochrome sensor, anything else = colour
  BYTE reserved35;
  DWORD nMaxWidth;
  DWORD nMaxHeight;
  DWORD bMasterGain;
  DWORD bRGain;
  DWORD bGGain;
  DWORD bBGain;
  BYTE reserved60[20];
};
static_assert(sizeof(TN_SENSORINFO) == 80, "sensor information record is 80 bytes");
static_assert(offsetof(TN_SENSORINFO, nColorMode) == 34, "colour kind at 34");
static_assert(offsetof(TN_SENSORINFO, nMaxWidth) == 36, "maximum width at 36");
static_assert(offsetof(TN_SENSORINFO, bMasterGain) == 44, "gain flags from 44");

// Camera information, filled by tn_GetCameraInfo.
struct TN_CAMINFO {
  char SerNo[12];
  char ID[20];  // vendor text
  char Version[10];
  char Date[12];
  BYTE Select;  // non-zero once the record is valid
  BYTE Type;
  BYTE reserved56[8];
};
static_assert(sizeof(TN_CAMINFO) == 64, "camera information record is 64 bytes");
static_assert(offsetof(TN_CAMINFO, ID) == 12, "vendor text at 12");
static_assert(offsetof(TN_CAMINFO, Select) == 54, "valid byte at 54");

// One entry of the camera list; the list is a DWORD count followed by count entries.
struct TN_CAMERA_INFO {
  DWORD dwCameraID;  // the number a user assigns to a camera
  DWORD dwDeviceID;  // the number the library assigns to a connected device
  DWORD dwSensorID;
  DWORD dwInUse;
  char SerNo[16];
  char Model[32];
  DWORD dwStatus;
  DWORD reserved[11];
};
static_assert(sizeof(TN_CAMERA_INFO) == 112, "camera list entry is 112 bytes");
static_assert(offsetof(TN_CAMERA_INFO, SerNo) == 16, "serial number at 16");
static_assert(offsetof(TN_CAMERA_INFO, Model) == 32, "model name at 32");

struct TN_CAMERA_LIST {
  DWORD dwCount;
  TN_CAMERA_INFO uci[1];
};
static_assert(offsetof(TN_CAMERA_LIST, uci) == 4, "entries follow the 4-byte count");

inline size_t CameraListBytes(DWORD count) { return 4 + sizeof(TN_CAMERA_INFO) * count; }

// Automatic-feature information, filled by tn_GetAutoInfo.
struct TN_AUTO_INFO {
  DWORD AutoAbility;  // capability bits
  BYTE reserved4[56];
  DWORD ShutterPhotomCaps;
  DWORD GainPhotomCaps;
  DWORD AntiFlickerCaps;
  DWORD SensorWBModeCaps;
  BYTE reserved76[36];
};
static_assert(sizeof(TN_AUTO_INFO) == 112, "auto information record is 112 bytes");
static_assert(offsetof(TN_AUTO_INFO, ShutterPhotomCaps) == 60, "photometry masks from 60");
static_assert(offsetof(TN_AUTO_INFO, SensorWBModeCaps) == 72, "sensor white balance modes at 72");

// Capability bits of TN_AUTO_INFO::AutoAbility.
constexpr DWORD kTnAutoSoftwareShutter = 0x1;
constexpr DWORD kTnAutoSoftwareGain = 0x2;
constexpr DWORD kTnAutoSoftwareWhiteBalance = 0x4;
constexpr DWORD kTnAutoSoftwareFramerate = 0x40;
constexpr DWORD kTnAutoSensorShutter = 0x80;
constexpr DWORD kTnAutoSensorGain = 0x100;
constexpr DWORD kTnAutoSensorGainShutter = 0x200;
constexpr DWORD kTnAutoSensorFramerate = 0x400;
constexpr DWORD kTnAutoSensorWhiteBalance = 0x800;
constexpr DWORD kTnAutoContrast = 0x10000;
constexpr DWORD kTnAutoBacklight = 0x40000;

// Image format list of tn_ImageFormat command 2: a 24-byte header, then 192-byte entries.
struct TN_IMAGE_FORMAT_INFO {
  INT nFormatID;
  UINT nWidth;
  UINT nHeight;
  INT nX0;
  INT nY0;
  UINT nSupportedCaptureModes;  // 0x1|0x2: free-running live; 0x10: software trigger
  UINT nBinningMode;
  UINT nSubsamplingMode;
  char strFormatName[64];
  double dSensorScalerFactor;
  BYTE reserved[88];
};
static_assert(sizeof(TN_IMAGE_FORMAT_INFO) == 192, "image format entry is 192 bytes");
static_assert(offsetof(TN_IMAGE_FORMAT_INFO, nSupportedCaptureModes) == 20, "capture modes at 20");

struct TN_IMAGE_FORMAT_LIST {
  UINT nSizeOfListEntry;  // written by the caller as 192
  UINT nNumListElements;  // written by the caller
  UINT reserved[4];
  TN_IMAGE_FORMAT_INFO FormatInfo[1];
};
static_assert(offsetof(TN_IMAGE_FORMAT_LIST, FormatInfo) == 24, "entries follow the 24-byte header");

// The face list of tn_FaceDetection command 10: a header the caller writes, then the entries the
// camera fills.
struct TN_FACE_INFO {
  INT s32PosX, s32PosY, s32Width, s32Height;  // in pixels of the detection's resolution
  INT s32Angle;                               // degrees
  UINT u32Posture;
  UINT reserved[14];
};
static_assert(sizeof(TN_FACE_INFO) == 80, "face entry is 80 bytes");

struct TN_FACE_LIST {
  UINT nSizeOfListEntry;  // written by the caller as 80
  UINT nNumListElements;  // written by the caller as the entries its buffer holds; the camera
                          // answers with the number of faces it wrote
  UINT reserved[4];
  TN_FACE_INFO FaceEntry[1];
};
static_assert(offsetof(TN_FACE_LIST, FaceEntry) == 24 && sizeof(TN_FACE_LIST) == 104,
              "face entries follow the 24-byte header");

// AOI records of tn_AOI.
struct TN_RECT {
  INT s32X, s32Y, s32Width, s32Height;
};
struct TN_POINT {
  INT s32X, s32Y;
};

// The camera object: one opened camera on top of the camera API binding. Every camera call of the
// system is one of its operations. It holds no lock; callers serialise where they need to.
//
// Return conventions: status results pass the library's status through (1 without an open
// camera); value results give the value or -1; yes/no results give false without a camera; the
// object's own codes are 155 (not supported), 126 (conflicting setting), 15 and 22.
#pragma once

#include <initializer_list>

#include "camera/tarn_command_family.h"
#include "camera/tarn_dll.h"

class CTarn : public CTarnDll {
 public:
  CTarn();
  ~CTarn() override;

#include "camera/tarn_ops_open.h"
#include "camera/tarn_ops_acquisition.h"
#include "camera/tarn_ops_geometry.h"
#include "camera/tarn_ops_controls.h"
#include "camera/tarn_ops_automatics.h"
#include "camera/tarn_ops_features.h"

 protected:
#include "camera/tarn_shapes.h"

 private:
  HCAM m_hCam;
  TN_SENSORINFO m_sensorInfo;  // valid while SensorID != 0
  TN_CAMINFO m_cameraInfo;     // valid while Select != 0
  INT m_fastFormatFlag;
  INT m_rgbModelSetting;
};

// Codes the camera object answers with itself.
constexpr int kTnNotSupported = CTarn::kTnNotSupportedCode;
constexpr int kTnConflict = 126;
constexpr int kTnInvalidMemory = 15;
constexpr int kTnNullList = 22;
constexpr int kTnRetryOpen = 184;  // from tn_InitCamera: open again with kTnOpenRetryFlag
constexpr DWORD kTnOpenRetryFlag = 0x10000;
constexpr DWORD kTnDeviceIdFlag = 0x8000;  // the id passed to InitCamera is a device id

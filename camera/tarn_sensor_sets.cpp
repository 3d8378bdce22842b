// Sensor id sets that select special handling.
#include "camera/tarn.h"

namespace {

// Each test matches the open camera's sensor id against fixed ids and answers false without a
// camera; horizontal flip can also be granted by the library version.
constexpr DWORD kLastVersionWithoutGeneralFlip = 0x0201FFFF;

bool IsRestrictedSensorId(WORD id) {
  return (id >= 128 && id <= 133) || id == 136 || id == 137 || (id >= 144 && id <= 147) || (id >= 150 && id <= 157);
}

bool IsHorizontalFlipSensorId(WORD id) {
  return id == 3 || id == 4 || id == 8 || id == 10 || id == 18 || id == 19 || (id >= 48 && id <= 51) || id == 53 ||
         id == 55;
}

bool IsInputOutputSensorId(WORD id) { return id == 50 || id == 51; }

}  // namespace

bool CTarn::IsRestrictedSensor() const { return m_hCam != 0 && IsRestrictedSensorId(m_sensorInfo.SensorID); }

bool CTarn::IsHorizontalFlipSupported() const {
  return m_hCam != 0 &&
         (IsHorizontalFlipSensorId(m_sensorInfo.SensorID) || GetDllVersion() > kLastVersionWithoutGeneralFlip);
}

bool CTarn::IsInputOutputSensor() const { return m_hCam != 0 && IsInputOutputSensorId(m_sensorInfo.SensorID); }

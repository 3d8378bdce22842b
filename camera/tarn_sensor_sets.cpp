// Sensor id sets that select special handling.
#include "camera/tarn.h"

namespace {

bool IsRestrictedSensorId(WORD id) {
  return (id >= 128 && id <= 133) || id == 136 || id == 137 || (id >= 144 && id <= 147) || (id >= 150 && id <= 157);
}

}  // namespace

bool CTarn::IsRestrictedSensor() const { return m_hCam != 0 && IsRestrictedSensorId(m_sensorInfo.SensorID); }

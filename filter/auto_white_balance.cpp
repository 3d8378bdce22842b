// The filter's automatic white balance: the library's software white balance where the camera
// has it, else the sensor's own.
#include <vfwmsgs.h>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/tarn_capture.h"

namespace {

// Switching off ends whichever of the two ways of balancing runs; the first failure is the answer.
int SwitchOffBoth(const CTarn& camera) {
  const int variant = camera.SetAutoWhiteBalanceVariant(false);
  const int plain = camera.SetAutoWhiteBalance(false);
  return variant != 0 ? variant : plain;
}

}  // namespace

HRESULT CTarnCapture::_AutoWhiteBalance_IsSupported(bool* supported) {
  if (m_pCam == nullptr) return E_FAIL;
  if (supported == nullptr) return E_INVALIDARG;
  *supported = m_pCam->IsAutoWhiteBalanceSupported() != 0 || m_pCam->IsSensorAwbSupported();
  return S_OK;
}

HRESULT CTarnCapture::_AutoWhiteBalance_Enable(bool on, bool variant) {
  if (m_pCam == nullptr) return E_FAIL;
  int status = 0;
  if (m_pCam->IsAutoWhiteBalanceSupported() != 0) {
    if (on)
      status = variant ? m_pCam->SetAutoWhiteBalanceVariant(true) : m_pCam->SetAutoWhiteBalance(true);
    else
      status = SwitchOffBoth(*m_pCam);
  } else if (m_pCam->IsSensorAwbSupported()) {
    status = m_pCam->SetSensorAwbEnabled(on);
  } else {
    return CO_E_NOT_SUPPORTED;
  }
  if (status != 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Enabling software auto white balance failed with status %#010x!\n",
          m_traceNumber, "CTarnCapture::_AutoWhiteBalance_Enable", status);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CTarnCapture::_AutoWhiteBalance_Get(bool* on, bool* variant) {
  if (m_pCam == nullptr) return E_FAIL;
  if (on == nullptr || variant == nullptr) return E_INVALIDARG;
  *on = false;
  *variant = false;
  if (m_pCam->IsAutoWhiteBalanceSupported() != 0) {
    *variant = m_pCam->IsAutoWhiteBalanceVariantOn();
    *on = *variant || m_pCam->IsAutoWhiteBalanceEnabled();
    return S_OK;
  }
  if (!m_pCam->IsSensorAwbSupported()) return CO_E_NOT_SUPPORTED;
  *on = m_pCam->IsSensorAwbEnabled();
  return S_OK;
}

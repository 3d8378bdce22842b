/* Written as an application would write it: C, the interfaces' call macros and nothing of the
 * driver but its SDK header. */
#define COBJMACROS
#include "tests/sdk/triggered_flash_example.h"

#include "TarnCapture.h"

/* The strobe mode "active high while triggered". */
#define FLASH_HIGH_WHILE_TRIGGERED 2

static HRESULT FindCapturePin(IBaseFilter* filter, IPin** pin) { return IBaseFilter_FindPin(filter, L"Capture", pin); }

/* IAMVideoControl::SetMode on the capture pin. */
static HRESULT SetVideoControlMode(IBaseFilter* filter, long mode) {
  IAMVideoControl* control = NULL;
  IPin* pin = NULL;
  HRESULT hr = IBaseFilter_QueryInterface(filter, &IID_IAMVideoControl, (void**)&control);
  if (SUCCEEDED(hr)) hr = FindCapturePin(filter, &pin);
  if (SUCCEEDED(hr)) hr = IAMVideoControl_SetMode(control, pin, mode);
  if (pin != NULL) IPin_Release(pin);
  if (control != NULL) IAMVideoControl_Release(control);
  return hr;
}

HRESULT UseSoftwareTriggerWithFlash(IBaseFilter* filter, long flashMicroseconds) {
  ITarnTrigger* trigger = NULL;
  ITarnFlash* flash = NULL;
  TarnBool software = 0;
  HRESULT hr = IBaseFilter_QueryInterface(filter, &IID_ITarnTrigger, (void**)&trigger);
  if (SUCCEEDED(hr)) hr = IBaseFilter_QueryInterface(filter, &IID_ITarnFlash, (void**)&flash);
  if (SUCCEEDED(hr)) hr = ITarnTrigger_Trigger_IsSoftwareTriggerSupported(trigger, &software);
  if (SUCCEEDED(hr) && !software) hr = E_NOTIMPL;
  /* The mode chosen here is the one IAMVideoControl switches the camera to. */
  if (SUCCEEDED(hr)) hr = ITarnTrigger_Trigger_SetTriggerMode(trigger, TARN_TRIGGER_SOFTWARE);
  if (SUCCEEDED(hr)) hr = SetVideoControlMode(filter, VideoControlFlag_ExternalTriggerEnable);
  if (SUCCEEDED(hr)) hr = ITarnFlash_Flash_SetStrobeMode(flash, FLASH_HIGH_WHILE_TRIGGERED);
  if (SUCCEEDED(hr)) hr = ITarnFlash_Flash_SetDelayDuration(flash, 0, flashMicroseconds);
  if (flash != NULL) ITarnFlash_Release(flash);
  if (trigger != NULL) ITarnTrigger_Release(trigger);
  return hr;
}

HRESULT ReleaseOneFrame(IBaseFilter* filter) {
  return SetVideoControlMode(filter, VideoControlFlag_ExternalTriggerEnable | VideoControlFlag_Trigger);
}

HRESULT UseFreeRunningCapture(IBaseFilter* filter) {
  ITarnFlash* flash = NULL;
  HRESULT hr = SetVideoControlMode(filter, 0);
  if (SUCCEEDED(hr)) hr = IBaseFilter_QueryInterface(filter, &IID_ITarnFlash, (void**)&flash);
  if (SUCCEEDED(hr)) hr = ITarnFlash_Flash_SetStrobeMode(flash, 0);
  if (flash != NULL) ITarnFlash_Release(flash);
  return hr;
}

/* The SDK header used from C: ITarnCapture and ITarnCaptureEx through lpVtbl, as a C application
 * calls them. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/capture_interface/capture_from_c.h"

/* Collects results and judges none of them: each HRESULT and output value goes into the caller's
   struct for a test to check. Both interfaces are queried before the first method call, and each
   successful query holds a reference that is released on the way out. Setters run ahead of their
   matching getters for bad pixel correction, gain boost and hardware gamma, so those getters read
   back what was just set. */
void CaptureFromC(IUnknown* filter, CapturePassFromC* pass) {
  ITarnCapture* base = NULL;
  ITarnCaptureEx* ex = NULL;
  TARN_SENSOR_INFO sensor;
  TARN_CAMERA_INFO camera;
  UINT hotPixelMode = 0;
  /* Each pointer starts as its own address, so both are non-null and differ from each other when
     ReservedQuery receives them. */
  void* first = &first;
  void* second = &second;
  memset(pass, 0, sizeof(*pass));
  if (FAILED(IUnknown_QueryInterface(filter, &IID_ITarnCapture, (void**)&base))) return;
  if (FAILED(IUnknown_QueryInterface(filter, &IID_ITarnCaptureEx, (void**)&ex))) {
    ITarnCapture_Release(base);
    return;
  }
  pass->sameBothWays = (void*)base == (void*)ex ? S_OK : E_FAIL;

  pass->getMultipliers = base->lpVtbl->GetWhiteBalanceMultipliers(base, &pass->red, &pass->green, &pass->blue);
  pass->setMultipliers = ITarnCapture_SetWhiteBalanceMultipliers(base, -1, 150, -1);
  pass->numberOfCameras = ITarnCapture_GetNumberOfCameras(base, &pass->cameras);
  pass->cameraInfo = ITarnCapture_GetCameraInfo(base, &sensor, &camera);
  memcpy(pass->sensorName, sensor.sensorName, sizeof(sensor.sensorName));
  /* Index 32 is the last of the 33 bytes, so the name ends in a zero even when the copied field
     has none. */
  pass->sensorName[32] = 0;
  pass->dllVersion = ITarnCapture_GetDLLVersion(base, &pass->version);
  pass->reservedQuery = ITarnCapture_ReservedQuery(base, &first, &second, &camera);
  pass->connect = ITarnCapture_ConnectToCamera(base, 2);
  pass->setBadPixel = ITarnCapture_SetBadPixelCorrection(base, 1);
  pass->getBadPixel = ITarnCapture_GetBadPixelCorrection(base, &pass->badPixel);
  pass->hotPixelCommand = ITarnCapture_HotPixelCommand(base, 0x8000, &hotPixelMode, sizeof(hotPixelMode));

  pass->saveSettings = ex->lpVtbl->SaveSettings(ex);
  pass->setGainBoost = ITarnCaptureEx_SetGainBoost(ex, 1);
  pass->getGainBoost = ITarnCaptureEx_GetGainBoost(ex, &pass->gainBoost);
  pass->setHardwareGamma = ITarnCaptureEx_SetHardwareGamma(ex, 1);
  pass->getHardwareGamma = ITarnCaptureEx_GetHardwareGamma(ex, &pass->hardwareGamma);
  pass->parameterSetNull = ITarnCaptureEx_ParameterSetCommand(ex, 3, NULL, 0);

  ITarnCaptureEx_Release(ex);
  ITarnCapture_Release(base);
}

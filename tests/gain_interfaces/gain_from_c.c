/* The SDK header used from C: the brightness interfaces through lpVtbl, as a C application calls
 * them. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/gain_interfaces/gain_from_c.h"

/* Drives four interfaces of a capture filter from plain C and records every slot's HRESULT and
   output in one BrightnessPassFromC. BrightnessFromC clears the record, queries the filter for the
   interfaces, hands each pointer it got to one of the static helpers and releases it afterwards. A
   helper stores each result at its vtable slot minus 3, because slots 0 to 2 belong to IUnknown,
   so the position in the array does not depend on the order of the calls. Each helper makes its
   sets before its gets, which lets the gets read back what was just set. */
static void GainFromC(ITarnGain* g, BrightnessPassFromC* pass) {
  HRESULT* hr = pass->gain; /* [slot - 3] */
  hr[6 - 3] = ITarnGain_Gain_SetHwGain(g, TARN_GAIN_RED, 55);
  hr[10 - 3] = ITarnGain_Gain_SetHwGainFactor(g, TARN_GAIN_MASTER, 250);
  hr[16 - 3] = ITarnGain_Gain_SetGainBoostValue(g, 1);
  hr[3 - 3] = g->lpVtbl->Gain_IsMasterGainSupported(g, &pass->masterGain);
  hr[4 - 3] = ITarnGain_Gain_IsRGBGainSupported(g, &pass->rgbGain);
  hr[5 - 3] = ITarnGain_Gain_GetHwGain(g, TARN_GAIN_GREEN, &pass->green);
  hr[7 - 3] = ITarnGain_Gain_GetHwGainDefaults(g, &pass->defaults[0], &pass->defaults[1], &pass->defaults[2],
                                               &pass->defaults[3]);
  hr[8 - 3] = ITarnGain_Gain_GetHwGainRange(g, TARN_GAIN_BLUE, &pass->range[0], &pass->range[1]);
  hr[9 - 3] = ITarnGain_Gain_GetHwGainFactor(g, TARN_GAIN_BLUE, &pass->blueFactor);
  hr[11 - 3] = ITarnGain_Gain_GetHwGainFactorDefaults(g, &pass->factorDefaults[0], &pass->factorDefaults[1],
                                                      &pass->factorDefaults[2], &pass->factorDefaults[3]);
  hr[12 - 3] = ITarnGain_Gain_InquireHwGainFactor(g, TARN_GAIN_RED, 100, &pass->redFactorAt100);
  hr[13 - 3] =
      ITarnGain_Gain_GetHwGainFactorRange(g, TARN_GAIN_GREEN, &pass->greenFactorRange[0], &pass->greenFactorRange[1]);
  hr[14 - 3] = ITarnGain_Gain_IsGainBoostSupported(g, &pass->boostSupported);
  hr[15 - 3] = ITarnGain_Gain_GetGainBoostValue(g, &pass->boost);
}

/* The sets use values that differ within each group, such as 64, 32, 320, 240 for an area, so that
   swapped arguments or slots show up when the matching get reads them back. */
static void FeaturesFromC(ITarnAutoFeatures* f, BrightnessPassFromC* pass) {
  HRESULT* hr = pass->features;
  long* b = pass->brightnessArea;
  long* w = pass->wbArea;
  hr[3 - 3] = f->lpVtbl->SetAutoBrightnessReference(f, 90);
  /* The interface takes 12500 here, while the camera state that the test checks afterwards holds
     12.5 in milliseconds. */
  hr[5 - 3] = ITarnAutoFeatures_SetAutoBrightnessMaxExposure(f, 12500);
  hr[7 - 3] = ITarnAutoFeatures_SetAutoBrightnessMaxGain(f, 60);
  hr[9 - 3] = ITarnAutoFeatures_SetAutoBrightnessSpeed(f, 5);
  hr[11 - 3] = ITarnAutoFeatures_SetAutoBrightnessAOI(f, 64, 32, 320, 240);
  hr[13 - 3] = ITarnAutoFeatures_SetAutoWBGainOffsets(f, -12, 7);
  hr[15 - 3] = ITarnAutoFeatures_SetAutoWBGainRange(f, 20, 70);
  hr[17 - 3] = ITarnAutoFeatures_SetAutoWBSpeed(f, 80);
  hr[19 - 3] = ITarnAutoFeatures_SetAutoWBAOI(f, 128, 64, 256, 128);
  hr[4 - 3] = ITarnAutoFeatures_GetAutoBrightnessReference(f, &pass->reference);
  hr[6 - 3] = ITarnAutoFeatures_GetAutoBrightnessMaxExposure(f, &pass->maxExposure);
  hr[8 - 3] = ITarnAutoFeatures_GetAutoBrightnessMaxGain(f, &pass->maxGain);
  hr[10 - 3] = ITarnAutoFeatures_GetAutoBrightnessSpeed(f, &pass->speed);
  hr[12 - 3] = ITarnAutoFeatures_GetAutoBrightnessAOI(f, &b[0], &b[1], &b[2], &b[3]);
  hr[14 - 3] = ITarnAutoFeatures_GetAutoWBGainOffsets(f, &pass->offsets[0], &pass->offsets[1]);
  hr[16 - 3] = ITarnAutoFeatures_GetAutoWBGainRange(f, &pass->wbRange[0], &pass->wbRange[1]);
  hr[18 - 3] = ITarnAutoFeatures_GetAutoWBSpeed(f, &pass->wbSpeed);
  hr[20 - 3] = ITarnAutoFeatures_GetAutoWBAOI(f, &w[0], &w[1], &w[2], &w[3]);
}

/* One automatic is switched on and the other off, and modes 2 and 8 are not the defaults 1 and 4
   of the test's camera, so a call that lands in the other automatic's slot changes a checked
   value. The combined gain and shutter automatic is only queried, in slots 17 and 18. */
static void PhotometryFromC(ITarnPhotometry* p, BrightnessPassFromC* pass) {
  HRESULT* hr = pass->photometry;
  hr[5 - 3] = p->lpVtbl->Photometry_AutoGainEnable(p, 1);
  hr[7 - 3] = ITarnPhotometry_Photometry_SetAutoGainMode(p, 2);
  hr[12 - 3] = ITarnPhotometry_Photometry_AutoShutterEnable(p, 0);
  hr[14 - 3] = ITarnPhotometry_Photometry_SetAutoShutterMode(p, 8);
  hr[3 - 3] = ITarnPhotometry_Photometry_IsAutoGainSupported(p, &pass->gainSupported);
  hr[4 - 3] = ITarnPhotometry_Photometry_IsAutoGainEnabled(p, &pass->gainEnabled);
  hr[6 - 3] = ITarnPhotometry_Photometry_GetAutoGainMode(p, &pass->gainMode);
  hr[8 - 3] = ITarnPhotometry_Photometry_GetDefaultAutoGainMode(p, &pass->gainDefault);
  hr[9 - 3] = ITarnPhotometry_Photometry_GetSupportedAutoGainModes(p, &pass->gainModes);
  hr[10 - 3] = ITarnPhotometry_Photometry_IsAutoShutterSupported(p, &pass->shutterSupported);
  hr[11 - 3] = ITarnPhotometry_Photometry_IsAutoShutterEnabled(p, &pass->shutterEnabled);
  hr[13 - 3] = ITarnPhotometry_Photometry_GetAutoShutterMode(p, &pass->shutterMode);
  hr[15 - 3] = ITarnPhotometry_Photometry_GetDefaultAutoShutterMode(p, &pass->shutterDefault);
  hr[16 - 3] = ITarnPhotometry_Photometry_GetSupportedAutoShutterModes(p, &pass->shutterModes);
  hr[17 - 3] = ITarnPhotometry_Photometry_IsAutoGainShutterSupported(p, &pass->gainShutterSupported);
  hr[18 - 3] = ITarnPhotometry_Photometry_IsAutoGainShutterEnabled(p, &pass->gainShutterEnabled);
}

/* Sensor on and driver off keeps the two halves apart, as their method names differ only in the
   prefix. */
static void FramerateFromC(ITarnAutoFramerate* r, BrightnessPassFromC* pass) {
  HRESULT* hr = pass->framerate;
  hr[5 - 3] = r->lpVtbl->AutoFramerateSensor_Enable(r, 1);
  hr[8 - 3] = ITarnAutoFramerate_AutoFramerateDriver_Enable(r, 0);
  hr[3 - 3] = ITarnAutoFramerate_AutoFramerateSensor_IsSupported(r, &pass->sensorSupported);
  hr[4 - 3] = ITarnAutoFramerate_AutoFramerateSensor_IsEnabled(r, &pass->sensorEnabled);
  hr[6 - 3] = ITarnAutoFramerate_AutoFramerateDriver_IsSupported(r, &pass->driverSupported);
  hr[7 - 3] = ITarnAutoFramerate_AutoFramerateDriver_IsEnabled(r, &pass->driverEnabled);
  hr[9 - 3] = ITarnAutoFramerate_AutoFramerate_GetFramerate(r, &pass->framesPerSecond);
}

void BrightnessFromC(IUnknown* filter, BrightnessPassFromC* pass) {
  ITarnGain* gain = NULL;
  ITarnAutoFeatures* features = NULL;
  ITarnPhotometry* photometry = NULL;
  ITarnAutoFramerate* framerate = NULL;
  /* Zero is also S_OK, so a result array tells something only when the matching entry in found is
     a success and the helper really ran. */
  memset(pass, 0, sizeof(*pass));
  pass->found[0] = IUnknown_QueryInterface(filter, &IID_ITarnGain, (void**)&gain);
  pass->found[1] = IUnknown_QueryInterface(filter, &IID_ITarnAutoFeatures, (void**)&features);
  pass->found[2] = IUnknown_QueryInterface(filter, &IID_ITarnPhotometry, (void**)&photometry);
  pass->found[3] = IUnknown_QueryInterface(filter, &IID_ITarnAutoFramerate, (void**)&framerate);
  /* The pointers start as NULL and are tested instead of the HRESULT, so an interface that was not
     handed out is skipped. A successful QueryInterface gives the caller a reference, which the
     Release in each block returns. */
  if (gain != NULL) {
    GainFromC(gain, pass);
    ITarnGain_Release(gain);
  }
  if (features != NULL) {
    FeaturesFromC(features, pass);
    ITarnAutoFeatures_Release(features);
  }
  if (photometry != NULL) {
    PhotometryFromC(photometry, pass);
    ITarnPhotometry_Release(photometry);
  }
  if (framerate != NULL) {
    FramerateFromC(framerate, pass);
    ITarnAutoFramerate_Release(framerate);
  }
}

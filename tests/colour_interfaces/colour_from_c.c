/* The SDK header used from C: the colour, focus and zoom interfaces through lpVtbl, as a C
 * application calls them. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/colour_interfaces/colour_from_c.h"

/* Exercises nine interfaces from C and leaves every result in one struct for the caller to judge.
   ColourFromC zeroes the struct, queries all the interfaces through Find, then hands each one it
   got to its own helper and releases it. Each helper makes its first call directly through lpVtbl
   and the rest through the C macros, so both forms are compiled and run. Setters come before
   getters, so the getters read a state that the helper has just set. */
static void ConverterFromC(ITarnColorConverter* c, ColourPassFromC* pass) {
  HRESULT* hr = pass->converter; /* [slot - 3] */
  /* Slots 0 to 2 of a COM interface are QueryInterface, AddRef and Release, so the first own
     method is slot 3 and its result goes to index 0. */
  hr[3 - 3] = c->lpVtbl->ColorConverter_SetMode(c, 2);
  hr[4 - 3] = ITarnColorConverter_ColorConverter_GetCurrentMode(c, &pass->converterCurrent);
  hr[5 - 3] = ITarnColorConverter_ColorConverter_GetDefaultMode(c, &pass->converterDefault);
  hr[6 - 3] = ITarnColorConverter_ColorConverter_GetSupportedModes(c, &pass->converterSupported);
}

static void ColorFromC(ITarnColorTemperature* c, ColourPassFromC* pass) {
  HRESULT* hr = pass->color;
  /* The three setters, slots 5, 10 and 13, run ahead of the slots around them. Results are still
     stored by slot, not by call order: slot 10 lands in index 7. */
  hr[5 - 3] = c->lpVtbl->RGBModel_SetMode(c, 4);
  hr[10 - 3] = ITarnColorTemperature_ColorTemperature_SetValue(c, 6500);
  hr[13 - 3] = ITarnColorTemperature_ColorTemperature_SetLensShadingModel(c, 2);
  hr[3 - 3] = ITarnColorTemperature_RGBModel_IsSupported(c, &pass->rgbSupported);
  hr[4 - 3] = ITarnColorTemperature_RGBModel_GetMode(c, &pass->rgbModel);
  hr[6 - 3] = ITarnColorTemperature_RGBModel_GetDefaultMode(c, &pass->rgbDefault);
  hr[7 - 3] = ITarnColorTemperature_RGBModel_GetSupportedModes(c, &pass->rgbModels);
  hr[8 - 3] = ITarnColorTemperature_ColorTemperature_IsSupported(c, &pass->temperatureSupported);
  hr[9 - 3] = ITarnColorTemperature_ColorTemperature_GetValue(c, &pass->kelvin);
  hr[11 - 3] = ITarnColorTemperature_ColorTemperature_GetDefaultValue(c, &pass->kelvinDefault);
  hr[12 - 3] = ITarnColorTemperature_ColorTemperature_GetRange(c, &pass->kelvinRange[0], &pass->kelvinRange[1],
                                                               &pass->kelvinRange[2]);
  hr[14 - 3] = ITarnColorTemperature_ColorTemperature_GetLensShadingModel(c, &pass->lensModel);
  hr[15 - 3] = ITarnColorTemperature_ColorTemperature_GetLensShadingModelSupported(c, &pass->lensModels);
  hr[16 - 3] = ITarnColorTemperature_ColorTemperature_GetLensShadingModelDefault(c, &pass->lensDefault);
}

static void SaturationFromC(ITarnSaturation* s, ColourPassFromC* pass) {
  HRESULT* hr = pass->saturation;
  long* r = pass->saturationRange;
  /* The value is set in slot 5 before slot 4 reads it, so saturationValue shows the effect of the
     150. */
  hr[5 - 3] = s->lpVtbl->Saturation_SetValue(s, 150);
  hr[3 - 3] = ITarnSaturation_Saturation_IsSupported(s, &pass->saturationSupported);
  hr[4 - 3] = ITarnSaturation_Saturation_GetValue(s, &pass->saturationValue);
  hr[6 - 3] = ITarnSaturation_Saturation_GetDefaultValue(s, &pass->saturationDefault);
  hr[7 - 3] = ITarnSaturation_Saturation_GetRange(s, &r[0], &r[1], &r[2]);
}

static void SharpnessFromC(ITarnSharpness* s, ColourPassFromC* pass) {
  HRESULT* hr = pass->sharpness;
  long* r = pass->sharpnessRange;
  /* A negative value also checks that the sign survives the way through the interface and back
     into a long. */
  hr[5 - 3] = s->lpVtbl->Sharpness_SetValue(s, -3);
  hr[3 - 3] = ITarnSharpness_Sharpness_IsSupported(s, &pass->sharpnessSupported);
  hr[4 - 3] = ITarnSharpness_Sharpness_GetValue(s, &pass->sharpnessValue);
  hr[6 - 3] = ITarnSharpness_Sharpness_GetDefaultValue(s, &pass->sharpnessDefault);
  hr[7 - 3] = ITarnSharpness_Sharpness_GetRange(s, &r[0], &r[1], &r[2]);
}

static void EdgeFromC(ITarnEdgeEnhancement* e, ColourPassFromC* pass) {
  HRESULT* hr = pass->edge;
  UINT* r = pass->edgeRange;
  /* The setter is the last of the four slots but is called first, so that edgeValue is read after
     the 5 was set. Its result goes to index 3. */
  hr[6 - 3] = e->lpVtbl->SetEdgeEnhancement(e, 5);
  hr[3 - 3] = ITarnEdgeEnhancement_GetEdgeEnhancementRange(e, &r[0], &r[1], &r[2]);
  hr[4 - 3] = ITarnEdgeEnhancement_GetEdgeEnhancementDefault(e, &pass->edgeDefault);
  hr[5 - 3] = ITarnEdgeEnhancement_GetEdgeEnhancement(e, &pass->edgeValue);
}

static void AwbFromC(ITarnAutoParameter* a, ColourPassFromC* pass) {
  HRESULT* hr = pass->awb;
  /* Type, enable and colour model are all set before anything is read, so the getters report the
     state after all three calls, not after each one. */
  hr[5 - 3] = a->lpVtbl->AutoParameter_SetAWBType(a, 2);
  hr[7 - 3] = ITarnAutoParameter_AutoParameter_SetEnableAWB(a, 1);
  hr[10 - 3] = ITarnAutoParameter_AutoParameter_SetRGBColorModelAWB(a, 2);
  hr[3 - 3] = ITarnAutoParameter_AutoParameter_GetSupportedAWBTypes(a, &pass->awbTypes);
  hr[4 - 3] = ITarnAutoParameter_AutoParameter_GetAWBType(a, &pass->awbType);
  hr[6 - 3] = ITarnAutoParameter_AutoParameter_GetEnableAWB(a, &pass->awbEnable);
  pass->awbModels = 0;
  hr[8 - 3] = ITarnAutoParameter_AutoParameter_GetSupportedRGBColorModelAWB(a, &pass->awbModels);
  hr[9 - 3] = ITarnAutoParameter_AutoParameter_GetRGBColorModelAWB(a, &pass->awbModel);
}

static void LutFromC(ITarnCameraLUT* l, ColourPassFromC* pass) {
  double ramp[64];
  int i;
  /* The ramp falls from 1.0 at index 0 to 0.0 at index 63, so it cannot be mistaken for a rising
     grey ramp. The divisor is a double; an integer 63 would turn every entry but the first into 0. */
  for (i = 0; i < 64; ++i) ramp[i] = (63 - i) / 63.0;
  pass->lut[3 - 3] = l->lpVtbl->SetCameraLUT(l, 1, 64, ramp, ramp, ramp);
  /* The call passes 64 as the entry count, so each of the three output arrays needs room for 64
     doubles. */
  pass->lut[4 - 3] = ITarnCameraLUT_GetCameraLUT(l, 0, 64, pass->lutRed, pass->lutGreen, pass->lutBlue);
}

static void FocusFromC(ITarnFocus* f, ColourPassFromC* pass) {
  HRESULT* hr = pass->focus;
  /* RECT takes left, top, right and bottom, so this zone is 100 wide and 50 high. The four edges
     all differ, which makes a swapped field visible. */
  RECT zone = {10, 20, 110, 70};
  /* Nine different weights show a list that comes back shifted or reordered, which equal ones
     would hide. */
  long weights[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  /* All five setters run first. The automatic, one-shot and manual focus calls follow each other,
     so the autofocus state read below is the one left after all three. */
  hr[4 - 3] = f->lpVtbl->Focus_SetAutoFocus(f, 1);
  hr[7 - 3] = ITarnFocus_Focus_SetEnableAutoFocusOnce(f);
  hr[8 - 3] = ITarnFocus_Focus_SetManualFocus(f, 300);
  hr[12 - 3] = ITarnFocus_Focus_SetAutoFocusZone(f, &zone);
  hr[21 - 3] = ITarnFocus_Focus_SetAutoFocusZoneWeight(f, 9, weights);
  hr[3 - 3] = ITarnFocus_Focus_IsSupported(f, &pass->focusSupported);
  hr[5 - 3] = ITarnFocus_Focus_GetAutoFocus(f, &pass->autoFocus);
  hr[6 - 3] = ITarnFocus_Focus_GetAutoFocusStatus(f, &pass->focusStatus);
  hr[9 - 3] = ITarnFocus_Focus_GetManualFocus(f, &pass->manualFocus);
  hr[10 - 3] =
      ITarnFocus_Focus_GetManualFocusRange(f, &pass->manualRange[0], &pass->manualRange[1], &pass->manualRange[2]);
  hr[11 - 3] = ITarnFocus_Focus_GetAutoFocusZone(f, &pass->zone);
  hr[13 - 3] = ITarnFocus_Focus_GetAutoFocusZoneDefault(f, &pass->zoneDefault);
  hr[14 - 3] = ITarnFocus_Focus_GetAutoFocusZonePosMin(f, &pass->posMin);
  hr[15 - 3] = ITarnFocus_Focus_GetAutoFocusZonePosMax(f, &pass->posMax);
  hr[16 - 3] = ITarnFocus_Focus_GetAutoFocusZonePosInc(f, &pass->posInc);
  hr[17 - 3] = ITarnFocus_Focus_GetAutoFocusZoneSizeMin(f, &pass->sizeMin);
  hr[18 - 3] = ITarnFocus_Focus_GetAutoFocusZoneSizeMax(f, &pass->sizeMax);
  hr[19 - 3] = ITarnFocus_Focus_GetAutoFocusZoneSizeInc(f, &pass->sizeInc);
  /* The count passed is in elements, and must match between setter and getter for the nine weights
     to be compared one by one. */
  hr[20 - 3] = ITarnFocus_Focus_GetAutoFocusZoneWeight(f, 9, pass->weights);
  hr[22 - 3] = ITarnFocus_Focus_GetAutoFocusZoneWeightDefault(f, 9, pass->defaultWeights);
  hr[23 - 3] = ITarnFocus_Focus_GetAutoFocusZoneWeightCount(f, &pass->weightCount);
}

static void ZoomFromC(ITarnDigitalZoom* z, ColourPassFromC* pass) {
  HRESULT* hr = pass->zoom;
  double* r = pass->factorRange;
  /* The factor 2.5 is exact in binary floating point, so it can be compared without a tolerance if
     it comes back unchanged. */
  hr[7 - 3] = z->lpVtbl->DigitalZoom_SetZoomFactor(z, 2.5);
  hr[3 - 3] = ITarnDigitalZoom_DigitalZoom_IsSupported(z, &pass->zoomSupported);
  hr[4 - 3] = ITarnDigitalZoom_DigitalZoom_GetNumZoomFactors(z, &pass->zoomCount);
  /* This size is in bytes, unlike the element count the focus weights take. The sizeof covers the
     whole list only while factors is an array member, not a pointer. */
  hr[5 - 3] = ITarnDigitalZoom_DigitalZoom_GetZoomFactors(z, pass->factors, (UINT)sizeof(pass->factors));
  hr[6 - 3] = ITarnDigitalZoom_DigitalZoom_GetZoomFactor(z, &pass->factor);
  hr[8 - 3] = ITarnDigitalZoom_DigitalZoom_GetZoomFactorDefault(z, &pass->factorDefault);
  hr[9 - 3] = ITarnDigitalZoom_DigitalZoom_GetZoomFactorRange(z, &r[0], &r[1], &r[2]);
}

/* One interface from the filter: its result in found[index], the pointer or NULL. */
static void* Find(IUnknown* filter, REFIID iid, ColourPassFromC* pass, int index) {
  void* found = NULL;
  /* The result is kept for failures too, so a missing interface can be told from one whose methods
     failed. On success the caller owns the reference and has to release it. */
  pass->found[index] = IUnknown_QueryInterface(filter, iid, &found);
  return SUCCEEDED(pass->found[index]) ? found : NULL;
}

void ColourFromC(IUnknown* filter, ColourPassFromC* pass) {
  ITarnColorConverter* converter;
  ITarnColorTemperature* color;
  ITarnSaturation* saturation;
  ITarnSharpness* sharpness;
  ITarnEdgeEnhancement* edge;
  ITarnAutoParameter* awb;
  ITarnCameraLUT* lut;
  ITarnFocus* focus;
  ITarnDigitalZoom* zoom;
  /* The zeroing must come before the first Find, which already writes into the struct. An
     interface that is not found leaves its results at 0, the same value as S_OK, so found has to
     be read before them. */
  memset(pass, 0, sizeof(*pass));
  /* The index is the interface's place in found, 0 to 8 in the order of these lines, and a reader
     of the struct relies on the same order. */
  converter = (ITarnColorConverter*)Find(filter, &IID_ITarnColorConverter, pass, 0);
  color = (ITarnColorTemperature*)Find(filter, &IID_ITarnColorTemperature, pass, 1);
  saturation = (ITarnSaturation*)Find(filter, &IID_ITarnSaturation, pass, 2);
  sharpness = (ITarnSharpness*)Find(filter, &IID_ITarnSharpness, pass, 3);
  edge = (ITarnEdgeEnhancement*)Find(filter, &IID_ITarnEdgeEnhancement, pass, 4);
  awb = (ITarnAutoParameter*)Find(filter, &IID_ITarnAutoParameter, pass, 5);
  lut = (ITarnCameraLUT*)Find(filter, &IID_ITarnCameraLUT, pass, 6);
  focus = (ITarnFocus*)Find(filter, &IID_ITarnFocus, pass, 7);
  zoom = (ITarnDigitalZoom*)Find(filter, &IID_ITarnDigitalZoom, pass, 8);
  /* Each interface is handled on its own: one that is missing skips its helper and release, and
     the others still run. */
  if (converter) {
    ConverterFromC(converter, pass);
    ITarnColorConverter_Release(converter);
  }
  if (color) {
    ColorFromC(color, pass);
    ITarnColorTemperature_Release(color);
  }
  if (saturation) {
    SaturationFromC(saturation, pass);
    ITarnSaturation_Release(saturation);
  }
  if (sharpness) {
    SharpnessFromC(sharpness, pass);
    ITarnSharpness_Release(sharpness);
  }
  if (edge) {
    EdgeFromC(edge, pass);
    ITarnEdgeEnhancement_Release(edge);
  }
  if (awb) {
    AwbFromC(awb, pass);
    ITarnAutoParameter_Release(awb);
  }
  if (lut) {
    LutFromC(lut, pass);
    ITarnCameraLUT_Release(lut);
  }
  if (focus) {
    FocusFromC(focus, pass);
    ITarnFocus_Release(focus);
  }
  if (zoom) {
    ZoomFromC(zoom, pass);
    ITarnDigitalZoom_Release(zoom);
  }
}

/* The SDK header used from C: the sensor automatics and face detection interfaces through
 * lpVtbl, as a C application calls them. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/sensor_interfaces/sensor_from_c.h"

/* The setters run before the getters so that the getters read back values chosen here. Each result
   is stored by vtable slot and not by call order, which lets the test check the slots one by one. */
static void FacesFromC(ITarnFaceDetection* f, SensorPassFromC* pass) {
  HRESULT* hr = pass->faces; /* [slot - 3] */
  /* The first call in each of these helpers goes through lpVtbl directly and the others through
     the COBJMACROS macros, so both ways of calling from C are compiled and run. */
  hr[5 - 3] = f->lpVtbl->FDT_Enable(f, 1);
  hr[9 - 3] = ITarnFaceDetection_FDT_EnableSearchAngle(f, 1);
  hr[11 - 3] = ITarnFaceDetection_FDT_SetSearchAngle(f, 90);
  hr[16 - 3] = ITarnFaceDetection_FDT_SetMaxNumOvl(f, 4);
  hr[18 - 3] = ITarnFaceDetection_FDT_SetLineWidthOvl(f, 3);
  hr[3 - 3] = ITarnFaceDetection_FDT_IsSupported(f, &pass->faceSupported);
  hr[4 - 3] = ITarnFaceDetection_FDT_IsEnabled(f, &pass->faceEnabled);
  hr[6 - 3] = ITarnFaceDetection_FDT_IsSuspended(f, &pass->faceSuspended);
  hr[8 - 3] = ITarnFaceDetection_FDT_IsSearchAngleEnabled(f, &pass->angleEnabled);
  hr[10 - 3] = ITarnFaceDetection_FDT_GetSearchAngle(f, &pass->angle);
  /* The caller states the entry size and the room before asking. SensorFromC zeroed the struct,
     and an entry size of 0 would be refused. */
  pass->list.entrySize = sizeof(TARN_FACE_INFO);
  pass->list.entryCount = 1;
  hr[12 - 3] = ITarnFaceDetection_FDT_GetFaceList(f, &pass->list, sizeof(pass->list));
  hr[13 - 3] = ITarnFaceDetection_FDT_GetNumFaces(f, &pass->faceCount);
  hr[14 - 3] = ITarnFaceDetection_FDT_GetMaxNumFaces(f, &pass->maxFaces);
  hr[15 - 3] = ITarnFaceDetection_FDT_GetMaxNumOvl(f, &pass->maxOverlays);
  hr[17 - 3] = ITarnFaceDetection_FDT_GetLineWidthOvl(f, &pass->lineWidth);
  hr[19 - 3] = ITarnFaceDetection_FDT_GetResolution(f, &pass->resolution[0], &pass->resolution[1]);
  /* A reserved method is called as well: its E_NOTIMPL shows that the slot exists and is in its
     place. */
  hr[20 - 3] = ITarnFaceDetection_FDT_Reserved1(f);
  /* Suspending last, so that the list and the count above come from a running detection. */
  hr[7 - 3] = ITarnFaceDetection_FDT_Suspend(f, 1);
}

/* Enable comes first, so IsEnabled must answer 1 and the camera state must agree. */
static void StabilizationFromC(ITarnImageStabilization* s, SensorPassFromC* pass) {
  HRESULT* hr = pass->stabilization;
  hr[5 - 3] = s->lpVtbl->ImgStab_Enable(s, 1);
  hr[3 - 3] = ITarnImageStabilization_ImgStab_IsSupported(s, &pass->stabilizationSupported);
  hr[4 - 3] = ITarnImageStabilization_ImgStab_IsEnabled(s, &pass->stabilizationEnabled);
  hr[6 - 3] = ITarnImageStabilization_ImgStab_Reserved1(s);
}

static void AwbFromC(ITarnSensorAWB* a, SensorPassFromC* pass) {
  HRESULT* hr = pass->awb;
  hr[5 - 3] = a->lpVtbl->SensorAWB_Enable(a, 1);
  /* Has to follow Enable, because switching on chooses a mode itself. In this order, mode 2 is the
     one that GetMode and the camera report. */
  hr[7 - 3] = ITarnSensorAWB_SensorAWB_SetMode(a, 2);
  hr[3 - 3] = ITarnSensorAWB_SensorAWB_IsSupported(a, &pass->awbSupported);
  hr[4 - 3] = ITarnSensorAWB_SensorAWB_IsEnabled(a, &pass->awbEnabled);
  hr[6 - 3] = ITarnSensorAWB_SensorAWB_GetMode(a, &pass->awbMode);
  hr[8 - 3] = ITarnSensorAWB_SensorAWB_GetSupportedModes(a, &pass->awbModes);
}

static void ContrastFromC(ITarnAutoContrast* c, SensorPassFromC* pass) {
  HRESULT* hr = pass->contrast;
  double* range = pass->contrastRange;
  /* None of the slots 3 to 8 switches contrast on. Setting 65 alone is enough for IsEnabled to
     answer 1 afterwards, and 65 differs from the default of 50. */
  hr[6 - 3] = c->lpVtbl->AutoContrast_SetValue(c, 65.0);
  hr[3 - 3] = ITarnAutoContrast_AutoContrast_IsSupported(c, &pass->contrastSupported);
  hr[4 - 3] = ITarnAutoContrast_AutoContrast_IsEnabled(c, &pass->contrastEnabled);
  hr[5 - 3] = ITarnAutoContrast_AutoContrast_GetValue(c, &pass->contrastValue);
  hr[7 - 3] = ITarnAutoContrast_AutoContrast_GetDefaultValue(c, &pass->contrastDefault);
  hr[8 - 3] = ITarnAutoContrast_AutoContrast_GetRange(c, &range[0], &range[1], &range[2]);
}

/* Runs after ContrastFromC: backlight stays off while contrast is changed. */
static void BacklightFromC(ITarnAutoBacklight* b, SensorPassFromC* pass) {
  HRESULT* hr = pass->backlight;
  /* Switches off, not on, so IsEnabled is expected to answer 0 while the call itself still
     succeeds. */
  hr[5 - 3] = b->lpVtbl->AutoBacklight_Enable(b, 0);
  hr[3 - 3] = ITarnAutoBacklight_AutoBacklight_IsSupported(b, &pass->backlightSupported);
  hr[4 - 3] = ITarnAutoBacklight_AutoBacklight_IsEnabled(b, &pass->backlightEnabled);
  hr[6 - 3] = ITarnAutoBacklight_AutoBacklight_Reserved1(b);
  hr[7 - 3] = ITarnAutoBacklight_AutoBacklight_Reserved2(b);
  hr[8 - 3] = ITarnAutoBacklight_AutoBacklight_Reserved3(b);
  hr[9 - 3] = ITarnAutoBacklight_AutoBacklight_Reserved4(b);
}

static void FlickerFromC(ITarnAntiFlicker* a, SensorPassFromC* pass) {
  HRESULT* hr = pass->flicker;
  /* The scenario must offer mode 2, which the test's mask 0x3 does. As the default is 1, GetMode
     and GetDefaultMode have to give different answers. */
  hr[5 - 3] = a->lpVtbl->AntiFlicker_SetMode(a, 2);
  hr[3 - 3] = ITarnAntiFlicker_AntiFlicker_IsSupported(a, &pass->flickerSupported);
  hr[4 - 3] = ITarnAntiFlicker_AntiFlicker_GetMode(a, &pass->flickerMode);
  hr[6 - 3] = ITarnAntiFlicker_AntiFlicker_GetDefaultMode(a, &pass->flickerDefault);
  hr[7 - 3] = ITarnAntiFlicker_AntiFlicker_GetSupportedModes(a, &pass->flickerModes);
}

static void SceneFromC(ITarnScenePreset* s, SensorPassFromC* pass) {
  HRESULT* hr = pass->scene;
  /* Mode 4 differs from the default of 1, so the getter below can't pass by returning the default. */
  hr[5 - 3] = s->lpVtbl->ScenePreset_SetMode(s, 4);
  hr[3 - 3] = ITarnScenePreset_ScenePreset_IsSupported(s, &pass->sceneSupported);
  hr[4 - 3] = ITarnScenePreset_ScenePreset_GetMode(s, &pass->sceneMode);
  hr[6 - 3] = ITarnScenePreset_ScenePreset_GetDefaultMode(s, &pass->sceneDefault);
  hr[7 - 3] = ITarnScenePreset_ScenePreset_GetSupportedModes(s, &pass->sceneModes);
}

/* Borrows `filter` and releases only the interfaces it looked up itself. An interface that isn't
   found is skipped and the others are still exercised, so one missing interface doesn't hide the
   results of the rest. */
void SensorFromC(IUnknown* filter, SensorPassFromC* pass) {
  ITarnFaceDetection* faces = NULL;
  ITarnImageStabilization* stabilization = NULL;
  ITarnSensorAWB* awb = NULL;
  ITarnAutoContrast* contrast = NULL;
  ITarnAutoBacklight* backlight = NULL;
  ITarnAntiFlicker* flicker = NULL;
  ITarnScenePreset* scene = NULL;
  /* Clears what an earlier pass may have left. A zero result equals S_OK, so a caller must look at
     `found` before it trusts the results of an interface. */
  memset(pass, 0, sizeof(*pass));
  /* Indexes 0 to 6 of `found` follow the order of the lookups, which is also the order in which
     the helpers run below. */
  pass->found[0] = IUnknown_QueryInterface(filter, &IID_ITarnFaceDetection, (void**)&faces);
  pass->found[1] = IUnknown_QueryInterface(filter, &IID_ITarnImageStabilization, (void**)&stabilization);
  pass->found[2] = IUnknown_QueryInterface(filter, &IID_ITarnSensorAWB, (void**)&awb);
  pass->found[3] = IUnknown_QueryInterface(filter, &IID_ITarnAutoContrast, (void**)&contrast);
  pass->found[4] = IUnknown_QueryInterface(filter, &IID_ITarnAutoBacklight, (void**)&backlight);
  pass->found[5] = IUnknown_QueryInterface(filter, &IID_ITarnAntiFlicker, (void**)&flicker);
  pass->found[6] = IUnknown_QueryInterface(filter, &IID_ITarnScenePreset, (void**)&scene);
  if (faces != NULL) {
    FacesFromC(faces, pass);
    ITarnFaceDetection_Release(faces);
  }
  if (stabilization != NULL) {
    StabilizationFromC(stabilization, pass);
    ITarnImageStabilization_Release(stabilization);
  }
  if (awb != NULL) {
    AwbFromC(awb, pass);
    ITarnSensorAWB_Release(awb);
  }
  /* Contrast has to come before backlight: the backlight helper checks switching off while the
     contrast value is already changed. */
  if (contrast != NULL) {
    ContrastFromC(contrast, pass);
    ITarnAutoContrast_Release(contrast);
  }
  if (backlight != NULL) {
    BacklightFromC(backlight, pass);
    ITarnAutoBacklight_Release(backlight);
  }
  if (flicker != NULL) {
    FlickerFromC(flicker, pass);
    ITarnAntiFlicker_Release(flicker);
  }
  /* Each interface is released right after its helper, so no reference taken here outlives the
     call. */
  if (scene != NULL) {
    SceneFromC(scene, pass);
    ITarnScenePreset_Release(scene);
  }
}

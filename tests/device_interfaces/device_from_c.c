/* The SDK header used from C: both interfaces through lpVtbl and their macros, as a C application
 * calls them, every slot in slot order. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/device_interfaces/device_from_c.h"

/* Drives both interfaces from plain C so that each vtable slot is reached as a C application
   reaches it. DeviceFromC clears the record, asks the filter for the two interfaces, runs one pass
   over each it gets and releases it. In both passes a slot's HRESULT is stored at slot - 3,
   because slots 0 to 2 belong to IUnknown, and no call depends on an earlier one's success. The
   passes share the values array and the hot-pixel pass runs last, so an index that both write,
   such as 4, ends with the hot-pixel answer. */
static void FeaturesFromC(ITarnDeviceFeature* f, DevicePassFromC* pass) {
  HRESULT* hr = pass->feature; /* [slot - 3] */
  UINT* v = pass->values;
  UINT* r = pass->range;
  /* The first slot is called through lpVtbl by hand and the rest through the macros, which make
     the same call, so both ways of calling from C get compiled and run. A C caller passes the
     object itself as the first argument. */
  hr[3 - 3] = f->lpVtbl->DeviceFeature_GetSupportedFeatures(f, &v[0]);
  hr[4 - 3] = ITarnDeviceFeature_DeviceFeature_SetLineScanMode(f, 1);
  /* A get writes at its own slot - 3, so slot 5 fills v[2]. The index of a set, here 1 for slot 4,
     is left alone by this pass, which is why the indexes into v have gaps. */
  hr[5 - 3] = ITarnDeviceFeature_DeviceFeature_GetLineScanMode(f, &v[2]);
  hr[6 - 3] = ITarnDeviceFeature_DeviceFeature_SetLineScanNumber(f, 1);
  hr[7 - 3] = ITarnDeviceFeature_DeviceFeature_GetLineScanNumber(f, &v[4]);
  hr[8 - 3] = ITarnDeviceFeature_DeviceFeature_SetShutterMode(f, 1);
  hr[9 - 3] = ITarnDeviceFeature_DeviceFeature_GetShutterMode(f, &v[6]);
  hr[10 - 3] = ITarnDeviceFeature_DeviceFeature_SetPreferQJHSMode(f, 1);
  hr[11 - 3] = ITarnDeviceFeature_DeviceFeature_GetPreferQJHSMode(f, &v[8]);
  hr[12 - 3] = ITarnDeviceFeature_DeviceFeature_GetDefaultPreferQJHSMode(f, &v[9]);
  hr[13 - 3] = ITarnDeviceFeature_DeviceFeature_GetDefaultLogMode(f, &v[10]);
  hr[14 - 3] = ITarnDeviceFeature_DeviceFeature_SetLogMode(f, 1);
  hr[15 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogMode(f, &v[12]);
  hr[16 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualValueDefault(f, &v[13]);
  /* The range getters hand out three numbers and use range instead of values. All four of them,
     slots 17, 21, 31 and 46, share the same three elements, so after the pass only the last range
     written can be read there. */
  hr[17 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualValueRange(f, &r[0], &r[1], &r[2]);
  hr[18 - 3] = ITarnDeviceFeature_DeviceFeature_SetLogModeManualValue(f, 1);
  hr[19 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualValue(f, &v[16]);
  hr[20 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualGainDefault(f, &v[17]);
  hr[21 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualGainRange(f, &r[0], &r[1], &r[2]);
  hr[22 - 3] = ITarnDeviceFeature_DeviceFeature_SetLogModeManualGain(f, 1);
  hr[23 - 3] = ITarnDeviceFeature_DeviceFeature_GetLogModeManualGain(f, &v[20]);
  hr[24 - 3] = ITarnDeviceFeature_DeviceFeature_GetVerticalAOIMergeMode(f, &v[21]);
  hr[25 - 3] = ITarnDeviceFeature_DeviceFeature_SetVerticalAOIMergeMode(f, 1);
  hr[26 - 3] = ITarnDeviceFeature_DeviceFeature_GetVerticalAOIMergePosition(f, &v[23]);
  hr[27 - 3] = ITarnDeviceFeature_DeviceFeature_SetVerticalAOIMergePosition(f, 1);
  hr[28 - 3] = ITarnDeviceFeature_DeviceFeature_GetDefaultFPNCorrectionMode(f, &v[25]);
  hr[29 - 3] = ITarnDeviceFeature_DeviceFeature_GetFPNCorrectionMode(f, &v[26]);
  hr[30 - 3] = ITarnDeviceFeature_DeviceFeature_SetFPNCorrectionMode(f, 1);
  hr[31 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorSourceGainRange(f, &r[0], &r[1], &r[2]);
  hr[32 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorSourceGainDefault(f, &v[29]);
  hr[33 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorSourceGain(f, &v[30]);
  hr[34 - 3] = ITarnDeviceFeature_DeviceFeature_SetSensorSourceGain(f, 1);
  hr[35 - 3] = ITarnDeviceFeature_DeviceFeature_GetBlackReferenceMode(f, &v[32]);
  hr[36 - 3] = ITarnDeviceFeature_DeviceFeature_SetBlackReferenceMode(f, 1);
  hr[37 - 3] = ITarnDeviceFeature_DeviceFeature_GetAllowRawWithLUT(f, &v[34]);
  hr[38 - 3] = ITarnDeviceFeature_DeviceFeature_SetAllowRawWithLUT(f, 1);
  hr[39 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorBitDepthSupported(f, &v[36]);
  hr[40 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorBitDepthDefault(f, &v[37]);
  hr[41 - 3] = ITarnDeviceFeature_DeviceFeature_GetSensorBitDepth(f, &v[38]);
  hr[42 - 3] = ITarnDeviceFeature_DeviceFeature_SetSensorBitDepth(f, 1);
  hr[43 - 3] = ITarnDeviceFeature_DeviceFeature_GetImageEffectModeDefault(f, &v[40]);
  hr[44 - 3] = ITarnDeviceFeature_DeviceFeature_GetImageEffectMode(f, &v[41]);
  hr[45 - 3] = ITarnDeviceFeature_DeviceFeature_SetImageEffectMode(f, 1);
  hr[46 - 3] = ITarnDeviceFeature_DeviceFeature_GetJPEGCompressionRange(f, &r[0], &r[1], &r[2]);
  hr[47 - 3] = ITarnDeviceFeature_DeviceFeature_GetJPEGCompressionDefault(f, &v[44]);
  hr[48 - 3] = ITarnDeviceFeature_DeviceFeature_GetJPEGCompression(f, &v[45]);
  hr[49 - 3] = ITarnDeviceFeature_DeviceFeature_SetJPEGCompression(f, 1);
  hr[50 - 3] = ITarnDeviceFeature_DeviceFeature_GetNoiseReductionModeDefault(f, &v[47]);
  hr[51 - 3] = ITarnDeviceFeature_DeviceFeature_GetNoiseReductionMode(f, &v[48]);
  hr[52 - 3] = ITarnDeviceFeature_DeviceFeature_SetNoiseReductionMode(f, 1);
}

/* Works like the feature pass, but its order also matters for the data: slot 11 reads the software
   list before slot 12 sets one, and slot 24 deletes the camera list that slot 23 has just set. The
   three list getters after slot 11 reuse the same buffer, so only the last list written can be
   read from it. */
static void HotPixelsFromC(ITarnHotPixel* h, DevicePassFromC* pass) {
  HRESULT* hr = pass->hotPixel;
  UINT* v = pass->values;
  WORD* list = pass->list;
  /* A list starts with its pixel count, followed by x and y of each pixel: one pixel at 7, 9. The
     first word has to equal the count passed beside it, or the set is refused with E_INVALIDARG. */
  static WORD onePixel[] = {1, 7, 9};
  hr[3 - 3] = h->lpVtbl->HotPixel_DisableCorrection(h);
  hr[4 - 3] = ITarnHotPixel_HotPixel_EnableCameraCorrection(h);
  hr[5 - 3] = ITarnHotPixel_HotPixel_EnableSoftwareUserCorrection(h);
  /* The byte 2 is neither 0 nor 1, which a C caller can pass where C++ would have a bool. It has
     to count as off: lookup_test.cpp expects the command 0x8 here, not 0x1. */
  hr[6 - 3] = ITarnHotPixel_HotPixel_SensorCorrection(h, 2);
  hr[7 - 3] = ITarnHotPixel_HotPixel_GetCorrectionMode(h, &v[4]);
  hr[8 - 3] = ITarnHotPixel_HotPixel_GetSupportedCorrectionModes(h, &v[5]);
  hr[9 - 3] = ITarnHotPixel_HotPixel_CheckSoftwareUserList(h);
  hr[10 - 3] = ITarnHotPixel_HotPixel_GetSoftwareUserListNumber(h, &v[7]);
  /* Room for one pixel takes 1 + 2 x 1 = 3 words, exactly the length of list. A larger count here
     would let the call write past the array. */
  hr[11 - 3] = ITarnHotPixel_HotPixel_GetSoftwareUserList(h, list, 1);
  hr[12 - 3] = ITarnHotPixel_HotPixel_SetSoftwareUserList(h, onePixel, 1);
  hr[13 - 3] = ITarnHotPixel_HotPixel_SaveUserList(h, "c:\\missing\\hot.txt");
  hr[14 - 3] = ITarnHotPixel_HotPixel_LoadUserList(h, "c:\\missing\\hot.txt");
  hr[15 - 3] = ITarnHotPixel_HotPixel_SaveUserListUnicode(h, L"c:\\missing\\hot.txt");
  hr[16 - 3] = ITarnHotPixel_HotPixel_LoadUserListUnicode(h, L"c:\\missing\\hot.txt");
  hr[17 - 3] = ITarnHotPixel_HotPixel_CheckCameraFactoryList(h);
  hr[18 - 3] = ITarnHotPixel_HotPixel_GetCameraFactoryListNumber(h, &v[15]);
  hr[19 - 3] = ITarnHotPixel_HotPixel_GetCameraFactoryList(h, list, 1);
  hr[20 - 3] = ITarnHotPixel_HotPixel_CheckCameraUserList(h);
  hr[21 - 3] = ITarnHotPixel_HotPixel_GetCameraUserListNumber(h, &v[18]);
  hr[22 - 3] = ITarnHotPixel_HotPixel_GetCameraUserList(h, list, 1);
  hr[23 - 3] = ITarnHotPixel_HotPixel_SetCameraUserList(h, onePixel, 1);
  hr[24 - 3] = ITarnHotPixel_HotPixel_DeleteCameraUserList(h);
  hr[25 - 3] = ITarnHotPixel_HotPixel_GetCameraUserListMaxNumber(h, &v[22]);
  hr[26 - 3] = ITarnHotPixel_HotPixel_GetMergedCameraListNumber(h, &v[23]);
  hr[27 - 3] = ITarnHotPixel_HotPixel_GetMergedCameraList(h, list, 1);
}

void DeviceFromC(IUnknown* filter, DevicePassFromC* pass) {
  ITarnDeviceFeature* feature = NULL;
  ITarnHotPixel* hotPixel = NULL;
  /* Clearing comes first because the lookups below already write into the record. A cleared
     HRESULT reads as S_OK, so the results of an interface that was not found look like successes:
     check found before trusting the rest. */
  memset(pass, 0, sizeof(*pass));
  pass->found[0] = IUnknown_QueryInterface(filter, &IID_ITarnDeviceFeature, (void**)&feature);
  pass->found[1] = IUnknown_QueryInterface(filter, &IID_ITarnHotPixel, (void**)&hotPixel);
  /* A failed lookup leaves the pointer null, and the pass for that interface is skipped while the
     other still runs. Each successful QueryInterface added a reference, which the Release after
     the pass gives back. */
  if (feature != NULL) {
    FeaturesFromC(feature, pass);
    ITarnDeviceFeature_Release(feature);
  }
  if (hotPixel != NULL) {
    HotPixelsFromC(hotPixel, pass);
    ITarnHotPixel_Release(hotPixel);
  }
}

/* The SDK header used from C: the geometry interfaces through lpVtbl and the call macros, as a C
 * application calls them. */
#define COBJMACROS
#include "tests/geometry_interfaces/geometry_from_c.h"

#include <string.h>

/* One constant sizes the buffer and fills entryCount below, so the capacity the callee is told
   cannot drift from the room there is. */
enum { kListEntries = 16 };

/* Each result goes to the index of its slot. The interface's own methods start at 3, after the
   three of IUnknown, so indexes 0 to 2 keep the zero from GeometryFromC's memset, which reads as
   S_OK. Nothing here stops on a failure: a failing call leaves its HRESULT and the later slots are
   still called. */
static void AoiFromC(ITarnAOI* aoi, GeometryPassFromC* pass) {
  TARN_AOI_RECT image = {8, 4, 640, 480};
  TARN_AOI_RECT brightness = {100, 50, 200, 100};
  TARN_AOI_RECT wb = {120, 60, 100, 50};
  /* A RECT carries edges, not a size: 656 - 16 = 640 and 488 - 8 = 480, so this moves the image
     AOI and keeps its size. */
  RECT moved = {16, 8, 656, 488};
  pass->aoi[3] = aoi->lpVtbl->AOI_IsArbitraryAOISupported(aoi, &pass->arbitraryAoi);
  pass->aoi[6] = ITarnAOI_AOI_SetImageAOI(aoi, &image);
  pass->aoi[4] = ITarnAOI_AOI_GetImageAOI(aoi, &pass->imageAoi);
  pass->aoi[5] = ITarnAOI_AOI_GetImageAOIRect(aoi, &pass->imageRect);
  /* Runs after both image getters, so imageAoi and imageRect show the AOI set first and not the
     moved one. */
  pass->aoi[7] = ITarnAOI_AOI_SetImageAOIRect(aoi, &moved);
  pass->aoi[10] = ITarnAOI_AOI_SetAutoBrightnessAOI(aoi, &brightness);
  pass->aoi[8] = ITarnAOI_AOI_GetAutoBrightnessAOI(aoi, &pass->brightnessAoi);
  pass->aoi[9] = ITarnAOI_AOI_GetAutoBrightnessAOIRect(aoi, &pass->brightnessRect);
  /* Hands back the RECT just read, so the setter gets edges in the same convention the getter
     uses. */
  pass->aoi[11] = ITarnAOI_AOI_SetAutoBrightnessAOIRect(aoi, &pass->brightnessRect);
  pass->aoi[14] = ITarnAOI_AOI_SetAutoWBAOI(aoi, &wb);
  pass->aoi[12] = ITarnAOI_AOI_GetAutoWBAOI(aoi, &pass->wbAoi);
  pass->aoi[13] = ITarnAOI_AOI_GetAutoWBAOIRect(aoi, &pass->wbRect);
  pass->aoi[15] = ITarnAOI_AOI_SetAutoWBAOIRect(aoi, &pass->wbRect);
  pass->aoi[16] = ITarnAOI_AOI_GetIncPosX(aoi, &pass->posIncX);
  pass->aoi[17] = ITarnAOI_AOI_GetIncPosY(aoi, &pass->posIncY);
  pass->aoi[18] = ITarnAOI_AOI_GetIncSizeX(aoi, &pass->sizeIncX);
  pass->aoi[19] = ITarnAOI_AOI_GetIncSizeY(aoi, &pass->sizeIncY);
  pass->aoi[20] = ITarnAOI_AOI_GetMinMaxPosX(aoi, &pass->posX[0], &pass->posX[1]);
  pass->aoi[21] = ITarnAOI_AOI_GetMinMaxPosY(aoi, &pass->posY[0], &pass->posY[1]);
  pass->aoi[22] = ITarnAOI_AOI_GetMinMaxSizeX(aoi, &pass->sizeX[0], &pass->sizeX[1]);
  pass->aoi[23] = ITarnAOI_AOI_GetMinMaxSizeY(aoi, &pass->sizeY[0], &pass->sizeY[1]);
  pass->aoi[24] = ITarnAOI_AOI_Generic(aoi, TARN_AOI_GET_SIZE, &pass->genericSize, sizeof(pass->genericSize));
}

static void ImageFormatFromC(ITarnImageFormat* formats, GeometryPassFromC* pass) {
  /* 24 bytes plus 192 for each of the 16 entries, 3096 in all; the list call gets this total
     through sizeof(room). */
  BYTE room[24 + 192 * kListEntries];
  TARN_IMAGE_FORMAT_LIST* list = (TARN_IMAGE_FORMAT_LIST*)room;
  memset(room, 0, sizeof(room));
  /* The count is only recorded. It does not size the list, whose capacity stays at kListEntries. */
  pass->imageFormat[4] = formats->lpVtbl->ImageFormat_GetNumberOfEntries(formats, &pass->formatCount);
  /* Both fields are inputs to the list call and must be set after the memset, which would clear
     them. */
  list->entrySize = sizeof(TARN_IMAGE_FORMAT_INFO);
  list->entryCount = kListEntries;
  pass->imageFormat[3] = ITarnImageFormat_ImageFormat_GetList(formats, list, sizeof(room));
  /* The buffer is local, so the first entry is copied out before it goes. If the list call wrote
     no entry, firstFormat is all zero. */
  memcpy(&pass->firstFormat, &list->formats[0], sizeof(pass->firstFormat));
  pass->imageFormat[5] = ITarnImageFormat_ImageFormat_SetFormat(formats, 14);
  pass->imageFormat[6] = ITarnImageFormat_ImageFormat_GetArbitraryAOISupported(formats, &pass->arbitraryAoiValue);
}

/* The scaler is set before its info and the scaled width and height are read. SetImageSize comes
   last so that those readings are taken before the size changes to 96 x 64. */
static void ScalerFromC(ITarnScaler* scaler, GeometryPassFromC* pass) {
  pass->scaler[3] = scaler->lpVtbl->SetSensorScaler(scaler, 1, 2.0);
  pass->scaler[4] = ITarnScaler_GetSensorScalerInfo(scaler, pass->scalerInfo, sizeof(pass->scalerInfo));
  pass->scaler[5] = ITarnScaler_GetScalerImageWidth(scaler, &pass->scalerWidth);
  pass->scaler[6] = ITarnScaler_GetScalerImageHeight(scaler, &pass->scalerHeight);
  pass->scaler[7] = ITarnScaler_SetImageSize(scaler, 96, 64);
}

/* Subsampling is set and read completely before binning is touched, so the subsampling results
   come from before this function's own binning change. */
static void ResampleFromC(ITarnResample* r, GeometryPassFromC* pass) {
  /* Both pointers alias arrays inside pass, so the queries below write straight into the caller's
     struct. */
  TarnBool* s = pass->subsamplingSupported;
  TarnBool* b = pass->binningSupported;
  pass->resample[3] = r->lpVtbl->Subsampling_SetMode(r, TARN_RESAMPLE_3X_VERTICAL);
  pass->resample[4] = ITarnResample_Subsampling_GetMode(r, &pass->subsamplingMode);
  pass->resample[5] = ITarnResample_Subsampling_GetVerticalResolution(r, &pass->subsamplingVertical);
  pass->resample[6] = ITarnResample_Subsampling_GetHorizontalResolution(r, &pass->subsamplingHorizontal);
  /* The index is the slot minus 7: slot 7 writes s[0] and slot 20 writes s[13]. Vertical answers
     land on even indexes, horizontal ones on odd. */
  pass->resample[7] = ITarnResample_Subsampling_IsVertical2xSupported(r, &s[0]);
  pass->resample[8] = ITarnResample_Subsampling_IsHorizontal2xSupported(r, &s[1]);
  pass->resample[9] = ITarnResample_Subsampling_IsVertical3xSupported(r, &s[2]);
  pass->resample[10] = ITarnResample_Subsampling_IsHorizontal3xSupported(r, &s[3]);
  pass->resample[11] = ITarnResample_Subsampling_IsVertical4xSupported(r, &s[4]);
  pass->resample[12] = ITarnResample_Subsampling_IsHorizontal4xSupported(r, &s[5]);
  pass->resample[13] = ITarnResample_Subsampling_IsVertical5xSupported(r, &s[6]);
  pass->resample[14] = ITarnResample_Subsampling_IsHorizontal5xSupported(r, &s[7]);
  pass->resample[15] = ITarnResample_Subsampling_IsVertical6xSupported(r, &s[8]);
  pass->resample[16] = ITarnResample_Subsampling_IsHorizontal6xSupported(r, &s[9]);
  pass->resample[17] = ITarnResample_Subsampling_IsVertical8xSupported(r, &s[10]);
  pass->resample[18] = ITarnResample_Subsampling_IsHorizontal8xSupported(r, &s[11]);
  pass->resample[19] = ITarnResample_Subsampling_IsVertical16xSupported(r, &s[12]);
  pass->resample[20] = ITarnResample_Subsampling_IsHorizontal16xSupported(r, &s[13]);
  pass->resample[21] = ITarnResample_Subsampling_IsTypeFlagSet(r, &pass->subsamplingType);
  pass->resample[22] = ITarnResample_Binning_SetMode(r, TARN_RESAMPLE_4X_VERTICAL);
  pass->resample[23] = ITarnResample_Binning_GetMode(r, &pass->binningMode);
  pass->resample[24] = ITarnResample_Binning_GetVerticalResolution(r, &pass->binningVertical);
  pass->resample[25] = ITarnResample_Binning_GetHorizontalResolution(r, &pass->binningHorizontal);
  /* Width and height are read after both SetMode calls, so they reflect whatever state the two
     left behind. */
  pass->resample[26] = ITarnResample_Binning_GetImageWidth(r, &pass->imageWidth);
  pass->resample[27] = ITarnResample_Binning_GetImageHeight(r, &pass->imageHeight);
  /* Here the index is the slot minus 28. Binning has no 5x query, so 6x follows 4x directly and
     slot 34 writes b[6]. */
  pass->resample[28] = ITarnResample_Binning_IsVertical2xSupported(r, &b[0]);
  pass->resample[29] = ITarnResample_Binning_IsHorizontal2xSupported(r, &b[1]);
  pass->resample[30] = ITarnResample_Binning_IsVertical3xSupported(r, &b[2]);
  pass->resample[31] = ITarnResample_Binning_IsHorizontal3xSupported(r, &b[3]);
  pass->resample[32] = ITarnResample_Binning_IsVertical4xSupported(r, &b[4]);
  pass->resample[33] = ITarnResample_Binning_IsHorizontal4xSupported(r, &b[5]);
  pass->resample[34] = ITarnResample_Binning_IsVertical6xSupported(r, &b[6]);
  pass->resample[35] = ITarnResample_Binning_IsHorizontal6xSupported(r, &b[7]);
  pass->resample[36] = ITarnResample_Binning_IsTypeFlagSet(r, &pass->binningType);
}

/* The four helpers run on the same filter in a fixed order, and each starts from the geometry the
   one before it left. Reordering them can change the recorded values. The caller keeps its own
   reference to the filter; only the references gained here are released. */
void GeometryFromC(IUnknown* filter, GeometryPassFromC* pass) {
  ITarnAOI* aoi = NULL;
  ITarnImageFormat* formats = NULL;
  ITarnScaler* scaler = NULL;
  ITarnResample* resample = NULL;
  memset(pass, 0, sizeof(*pass));
  /* Needed after the memset, because a zeroed lookup would read as S_OK even when an interface was
     refused. */
  pass->lookup = E_NOINTERFACE;
  /* The chain stops at the first refusal, and the pointers not yet asked for stay NULL. With the
     scaler refused, for example, aoi and formats are held, resample is NULL and no helper runs. */
  if (SUCCEEDED(IUnknown_QueryInterface(filter, &IID_ITarnAOI, (void**)&aoi)) &&
      SUCCEEDED(IUnknown_QueryInterface(filter, &IID_ITarnImageFormat, (void**)&formats)) &&
      SUCCEEDED(IUnknown_QueryInterface(filter, &IID_ITarnScaler, (void**)&scaler)) &&
      SUCCEEDED(IUnknown_QueryInterface(filter, &IID_ITarnResample, (void**)&resample))) {
    pass->lookup = S_OK;
    AoiFromC(aoi, pass);
    ImageFormatFromC(formats, pass);
    ScalerFromC(scaler, pass);
    ResampleFromC(resample, pass);
  }
  /* Reached on success and on refusal alike; the NULL checks release just the interfaces that were
     obtained, in reverse order of the queries. */
  if (resample != NULL) ITarnResample_Release(resample);
  if (scaler != NULL) ITarnScaler_Release(scaler);
  if (formats != NULL) ITarnImageFormat_Release(formats);
  if (aoi != NULL) ITarnAOI_Release(aoi);
}

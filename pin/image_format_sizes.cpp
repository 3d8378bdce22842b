/*
 * Fetches the camera's image formats in two steps, the count first and then a buffer sized from
 * it, and copies the entries into the caller's vector. SelectImageFormatOfSize reads that list
 * anew on each call, walks it in the camera's order and passes the first match's ID straight to
 * SetImageFormat. Nothing is kept between calls.
 */
#include "pin/image_format_sizes.h"

#include <cstddef>
#include <limits>

#include "diag/trace.h"

namespace {

constexpr UINT kFormatEntrySize = sizeof(TN_IMAGE_FORMAT_INFO);
constexpr UINT kFormatListHeader = offsetof(TN_IMAGE_FORMAT_LIST, FormatInfo);
constexpr UINT kFreeRunningModes = 0x1 | 0x2;
// The fast read-out formats share their sizes with the normal ones.
constexpr INT kFastFormatIds[] = {31, 32};

bool IsFastFormat(INT formatId) {
  for (INT fast : kFastFormatIds)
    if (fast == formatId) return true;
  return false;
}

}  // namespace

HRESULT ReadImageFormats(const CTarn& camera, DWORD traceNumber, const char* caller,
                         std::vector<TN_IMAGE_FORMAT_INFO>* entries) {
  UINT count = 0;
  int status = camera.GetImageFormatCount(&count);
  // Having no formats is a success with an emptied vector; the failure paths leave the vector as
  // it was.
  if (status == 0 && count == 0) {
    entries->clear();
    return S_OK;
  }
  if (status == 0) {
    // Dividing instead of multiplying keeps the test itself from overflowing; a wrapped size would
    // give a buffer too small for count entries.
    if (count > (std::numeric_limits<UINT>::max() - kFormatListHeader) / kFormatEntrySize) {
      Trace(kTraceError, "~%d~ %s: ERROR: No memory for image format list!\n", traceNumber, caller);
      return E_OUTOFMEMORY;
    }
    const UINT size = kFormatListHeader + kFormatEntrySize * count;
    std::vector<BYTE> buffer(size);
    auto* list = reinterpret_cast<TN_IMAGE_FORMAT_LIST*>(buffer.data());
    list->nSizeOfListEntry = kFormatEntrySize;
    list->nNumListElements = count;
    status = camera.GetImageFormatList(list, size);
    if (status == 0) {
      entries->assign(list->FormatInfo, list->FormatInfo + count);
      return S_OK;
    }
  }
  Trace(kTraceError, "~%d~ %s: ERROR: Querying number of image formats failed with code %#010x!\n", traceNumber, caller,
        status);
  return E_FAIL;
}

int SelectImageFormatOfSize(CTarn& camera, int width, int height) {
  std::vector<TN_IMAGE_FORMAT_INFO> entries;
  if (FAILED(ReadImageFormats(camera, 0, "SelectImageFormatOfSize", &entries))) return kTnNotSupported;
  for (const TN_IMAGE_FORMAT_INFO& entry : entries) {
    // Both mode bits are needed: 0x1 alone masks to 0x1, not 0x3, and is passed over.
    const bool freeRunning = (entry.nSupportedCaptureModes & kFreeRunningModes) == kFreeRunningModes;
    if (IsFastFormat(entry.nFormatID) || !freeRunning) continue;
    if (static_cast<int>(entry.nWidth) == width && static_cast<int>(entry.nHeight) == height)
      return camera.SetImageFormat(static_cast<UINT>(entry.nFormatID));
  }
  return kTnNotSupported;
}

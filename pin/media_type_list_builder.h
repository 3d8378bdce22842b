// Building the filter's media type lists from what the camera supports: its colour formats, and
// either its image formats or its sensor size.
#pragma once

#include <windows.h>

#include <vector>

#include "pin/color_formats.h"
#include "pin/media_type_lists.h"

class CTarn;

using ColorFormatList = std::vector<const ColorFormat*>;

class CMediaTypeListBuilder {
 public:
  // The rows of the colour format table whose colour mode has a colour converter, in table
  // order. E_UNEXPECTED without a camera object, E_OUTOFMEMORY; a closed camera supports none.
  static HRESULT SupportedColorFormats(const CTarn* camera, ColorFormatList* formats);
  // The camera takes any AOI: its query says so, or the library does not know the query.
  static bool ArbitraryAoiFlag(const CTarn& camera);
  // The camera has a sensor scaler (its information query does not answer "not supported").
  static bool SensorScalerFlag(const CTarn& camera);

  // Builds the three lists for the colour formats: from the camera's image formats when the
  // arbitrary-AOI flag is set or the sensor is of type 0x20B (the offered list then being the
  // software-trigger list when the camera is in software-trigger mode, else the free-running
  // list), otherwise one type per colour format at the sensor's maximum size. Types whose rows
  // are not whole multiples of 4 bytes are left out. Replaces *lists only on success; fails with
  // E_UNEXPECTED without a camera object or lists, E_FAIL when the image formats cannot be read
  // or a type cannot be filled, E_OUTOFMEMORY.
  static HRESULT BuildMediaTypeLists(CTarn* camera, DWORD traceNumber, const ColorFormatList& formats,
                                     bool arbitraryAoi, CMediaTypeLists* lists);
};

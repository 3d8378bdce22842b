/*
 * Turns a GUID into text for trace lines by searching a fixed table of DirectShow identifiers,
 * with a braced hexadecimal form as the fallback. GuidName walks the table from the top, compares
 * by value and copies the matching name into the GuidText it returns. The table is constant and a
 * call changes no shared state, so calls need no particular order.
 */
#include "diag/guid_names.h"

#include <dshow.h>
#include <ks.h>
#include <ksmedia.h>

#include <cstdio>

namespace diag {
namespace {

// Pairs the address of a GUID defined elsewhere with a string literal, so the table owns nothing
// and copies no GUID.
struct NamedGuid {
  const GUID* guid;
  const char* name;
};

// The # operator takes the argument as spelled, so the printed name cannot drift from the
// identifier whose address is stored beside it.
#define NAMED(guid) \
  { &guid, #guid }

// Order matters only if two entries hold equal GUID values: the earlier one then supplies the
// name. A new name must fit in 47 characters plus the terminator, or GuidName cuts it short.
const NamedGuid kNames[] = {
    NAMED(GUID_NULL),
    NAMED(MEDIATYPE_Video),
    NAMED(MEDIATYPE_Audio),
    NAMED(MEDIATYPE_Stream),
    NAMED(MEDIATYPE_Interleaved),
    NAMED(MEDIATYPE_Text),
    NAMED(MEDIATYPE_AnalogVideo),
    NAMED(MEDIATYPE_File),
    NAMED(MEDIASUBTYPE_RGB32),
    NAMED(MEDIASUBTYPE_ARGB32),
    NAMED(MEDIASUBTYPE_RGB24),
    NAMED(MEDIASUBTYPE_RGB565),
    NAMED(MEDIASUBTYPE_RGB555),
    NAMED(MEDIASUBTYPE_RGB8),
    NAMED(MEDIASUBTYPE_UYVY),
    NAMED(MEDIASUBTYPE_YUY2),
    NAMED(MEDIASUBTYPE_YUYV),
    NAMED(MEDIASUBTYPE_Y411),
    NAMED(MEDIASUBTYPE_YV12),
    NAMED(MEDIASUBTYPE_IYUV),
    NAMED(MEDIASUBTYPE_MJPG),
    NAMED(MEDIASUBTYPE_Avi),
    NAMED(MEDIASUBTYPE_RGB1),
    NAMED(MEDIASUBTYPE_RGB4),
    NAMED(MEDIASUBTYPE_ARGB1555),
    NAMED(MEDIASUBTYPE_ARGB4444),
    NAMED(MEDIASUBTYPE_AYUV),
    NAMED(MEDIASUBTYPE_YVYU),
    NAMED(MEDIASUBTYPE_Y41P),
    NAMED(MEDIASUBTYPE_YVU9),
    NAMED(MEDIASUBTYPE_NV12),
    NAMED(MEDIASUBTYPE_dvsd),
    NAMED(MEDIASUBTYPE_PCM),
    NAMED(FORMAT_VideoInfo),
    NAMED(FORMAT_VideoInfo2),
    NAMED(FORMAT_WaveFormatEx),
    NAMED(FORMAT_None),
    NAMED(FORMAT_MPEGVideo),
    NAMED(FORMAT_MPEG2Video),
    NAMED(FORMAT_DvInfo),
    NAMED(PIN_CATEGORY_CAPTURE),
    NAMED(PIN_CATEGORY_PREVIEW),
    NAMED(PIN_CATEGORY_STILL),
    NAMED(AMPROPSETID_Pin),
    NAMED(CLSID_VideoInputDeviceCategory),
    NAMED(CLSID_LegacyAmFilterCategory),
    NAMED(IID_IUnknown),
    NAMED(IID_IPersist),
    NAMED(IID_IMediaFilter),
    NAMED(IID_IBaseFilter),
    NAMED(IID_IPin),
    NAMED(IID_IEnumPins),
    NAMED(IID_IEnumMediaTypes),
    NAMED(IID_IMemInputPin),
    NAMED(IID_IMemAllocator),
    NAMED(IID_IQualityControl),
    NAMED(IID_IMediaSeeking),
    NAMED(IID_IMediaPosition),
    NAMED(IID_IReferenceClock),
    NAMED(IID_IAMStreamConfig),
    NAMED(IID_IAMVideoProcAmp),
    NAMED(IID_IAMCameraControl),
    NAMED(IID_IAMVideoControl),
    NAMED(IID_IAMDroppedFrames),
    NAMED(IID_IAMFilterMiscFlags),
    NAMED(IID_IAMPushSource),
    NAMED(IID_IAMLatency),
    NAMED(IID_IKsPropertySet),
    NAMED(IID_ISpecifyPropertyPages),
    NAMED(IID_IPersistPropertyBag),
    NAMED(IID_IAMovieSetup),
    NAMED(IID_IMarshal),
    NAMED(IID_IClassFactory),
    NAMED(IID_IPropertyPage),
    NAMED(IID_IPropertyPageSite),
    NAMED(IID_IPropertyBag),
    NAMED(IID_IPersistStream),
    NAMED(IID_IStream),
    NAMED(IID_IDispatch),
    NAMED(IID_IMediaSample),
    NAMED(IID_IMediaEventSink),
    NAMED(IID_IMediaControl),
    NAMED(IID_IMediaEvent),
    NAMED(IID_IFilterGraph),
    NAMED(IID_IGraphBuilder),
    NAMED(IID_IAMStreamControl),
    NAMED(IID_IAMBufferNegotiation),
    NAMED(IID_IAMDeviceRemoval),
    NAMED(IID_IAMVfwCaptureDialogs),
    NAMED(IID_IAMCrossbar),
    NAMED(IID_IAMAnalogVideoDecoder),
    NAMED(IID_IAMTVTuner),
    NAMED(IID_IAMVideoCompression),
    NAMED(IID_IAMCopyCaptureFileProgress),
    NAMED(IID_IConfigInterleaving),
    NAMED(IID_IVideoWindow),
    NAMED(IID_IBasicVideo),
    NAMED(IID_IFileSinkFilter),
    NAMED(IID_IKsControl),
};

#undef NAMED

}  // namespace

// Cost grows with the table, and an unlisted GUID is compared with every entry before the fallback
// is formatted.
GuidText GuidName(const GUID& guid) {
  GuidText name;
  for (const NamedGuid& named : kNames) {
    // Compares the 16 bytes of the GUIDs, not their addresses, so a caller's own copy of a listed
    // GUID is still found.
    if (IsEqualGUID(*named.guid, guid)) {
      std::snprintf(name.m_text, sizeof(name.m_text), "%s", named.name);
      return name;
    }
  }
  // The result is 38 characters plus the terminator, which fits the 48-byte buffer. Zero padding
  // keeps the width fixed: a Data1 of 0x1A prints as 0000001A. The first two bytes of Data4 form
  // the fourth group and the other six the last. The cast makes Data1 match %lX.
  std::snprintf(name.m_text, sizeof(name.m_text), "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return name;
}

}  // namespace diag

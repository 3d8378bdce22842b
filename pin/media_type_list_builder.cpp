/*
 * Turns colour formats and image sizes into media types and sorts them into the lists.
 * BuildMediaTypeLists takes the sizes either from the camera's image formats or from the sensor's
 * maximum, and both routes go through Add, which has BuildType compose a type and gives it to the
 * lists to own. The work happens in a local ListBuilding object whose lists are moved to the
 * caller at the end, so a failure midway leaves the caller's lists alone.
 */
#include "pin/media_type_list_builder.h"

#include <limits>
#include <memory>
#include <new>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "diag/guid_names.h"
#include "pin/image_format_sizes.h"
#include "pin/video_info.h"
#include "pin/video_media_type.h"

namespace {

constexpr const char kBuild[] = "CTarnCapture::CTarnCapture";
constexpr WORD kImageFormatSensorType = 0x20B;
constexpr INT kSoftwareTriggerMode = 0x1008;
// The fast read-out formats run at sizes the pin cannot describe apart from the normal ones.
constexpr INT kFastFormatIds[] = {31, 32};
constexpr UINT kFreeRunningModes = 0x1 | 0x2;
constexpr UINT kSoftwareTriggerCaptureMode = 0x10;
constexpr int kSensorScalerInfoSize = 128;

using Alternative = CMediaTypeLists::Alternative;

bool IsFastFormat(INT formatId) {
  for (INT fast : kFastFormatIds)
    if (fast == formatId) return true;
  return false;
}

// One media type, or null with *hr set: E_OUTOFMEMORY, E_FAIL when the block cannot be filled,
// S_FALSE when the type would not describe the camera's rows and is to be left out.
std::unique_ptr<CMediaType> BuildType(const VideoFormat& format, DWORD traceNumber, HRESULT* hr) {
  std::unique_ptr<CMediaType> type(new (std::nothrow) CMediaType());
  if (!type || type->AllocFormatBuffer(CVideoInfo::kFormatSize) == nullptr) {
    Trace(kTraceError, "~%d~ %s: ERROR: No memory for media type object!\n", traceNumber, kBuild);
    *hr = E_OUTOFMEMORY;
    return nullptr;
  }
  if (!CVideoMediaType::Compose(*type, format, traceNumber)) {
    Trace(kTraceError, "~%d~ %s: ERROR: initializing format block of media type failed!\n", traceNumber, kBuild);
    *hr = E_FAIL;
    return nullptr;
  }
  // For example, 24-bit rows of 638 pixels take 1914 bytes, not a multiple of 4, and the type is
  // dropped; 640 pixels take 1920 and pass. S_FALSE is no failure, so the build goes on.
  if (!CVideoMediaType::SampleSizeMatchesImage(*type)) {
    Trace(kTraceError, "~%d~ %s: WARNING: Left out %s %d x %d: rows are not a multiple of 4 bytes!\n", traceNumber,
          kBuild, diag::GuidName(format.subtype).c_str(), format.width, format.height);
    *hr = S_FALSE;
    return nullptr;
  }
  *hr = S_OK;
  return type;
}

// Holds the state of one build: run FromImageFormats or AtSensorSize, then move the result out of
// Lists(). The frame rate is read once, so the types of a build share it.
class ListBuilding {
 public:
  ListBuilding(CTarn& camera, DWORD traceNumber) : m_camera(camera), m_traceNumber(traceNumber) {
    m_framesPerSecond = camera.GetDefaultFrameRate();
  }

  HRESULT FromImageFormats(const ColorFormatList& formats) {
    // The colour format is the outer loop, so the sizes of the first colour come before those of
    // the second: colours A and B with sizes 1 to 3 give A1 A2 A3 B1 B2 B3.
    for (const ColorFormat* format : formats) {
      std::vector<TN_IMAGE_FORMAT_INFO> entries;
      HRESULT hr = ReadImageFormats(m_camera, m_traceNumber, kBuild, &entries);
      if (FAILED(hr)) return hr;
      for (const TN_IMAGE_FORMAT_INFO& entry : entries) {
        hr = AddImageFormat(*format, entry);
        if (FAILED(hr)) return hr;
      }
    }
    const bool softwareTriggered =
        m_camera.IsSoftwareTriggerSupported() && m_camera.GetExternalTrigger() == kSoftwareTriggerMode;
    // An alternative without entries leaves the offered list empty here, and the build still
    // succeeds.
    m_lists.UseAlternative(softwareTriggered ? Alternative::SoftwareTrigger : Alternative::FreeRunning);
    return S_OK;
  }

  // Fills the offered list only; the two alternatives stay empty, and a later UseAlternative then
  // returns false and changes nothing.
  HRESULT AtSensorSize(const ColorFormatList& formats) {
    const TN_SENSORINFO sensor = m_camera.GetSensorInfo();
    for (const ColorFormat* format : formats) {
      const CMediaType* type = nullptr;
      HRESULT hr = Add(*format, static_cast<LONG>(sensor.nMaxWidth), static_cast<LONG>(sensor.nMaxHeight), &type);
      if (FAILED(hr)) return hr;
      if (type != nullptr) m_lists.AppendToMediaTypes(type);
    }
    return S_OK;
  }

  CMediaTypeLists& Lists() { return m_lists; }

 private:
  // Modes 0x13 put one type into both lists, 0x10 only into the software-trigger list, and 0x1
  // into neither, as free running needs both low bits.
  HRESULT AddImageFormat(const ColorFormat& format, const TN_IMAGE_FORMAT_INFO& entry) {
    if (IsFastFormat(entry.nFormatID)) return S_OK;
    const bool freeRunning = (entry.nSupportedCaptureModes & kFreeRunningModes) == kFreeRunningModes;
    const bool softwareTrigger = (entry.nSupportedCaptureModes & kSoftwareTriggerCaptureMode) != 0;
    if (!freeRunning && !softwareTrigger) return S_OK;
    const CMediaType* type = nullptr;
    HRESULT hr = Add(format, static_cast<LONG>(entry.nWidth), static_cast<LONG>(entry.nHeight), &type);
    // A type that was left out arrives as S_FALSE with a null pointer; nothing is appended and the
    // caller goes on with the next entry.
    if (FAILED(hr) || type == nullptr) return hr;
    if (freeRunning) m_lists.AppendTo(Alternative::FreeRunning, type);
    if (softwareTrigger) m_lists.AppendTo(Alternative::SoftwareTrigger, type);
    return S_OK;
  }

  // Builds and adopts a type; *type stays null when the type is left out.
  HRESULT Add(const ColorFormat& format, LONG width, LONG height, const CMediaType** type) {
    const VideoFormat values = {*format.subtype, width, height,
                                CVideoMediaType::BitsOfColorMode(m_camera, format.colorMode), m_framesPerSecond};
    HRESULT hr = S_OK;
    std::unique_ptr<CMediaType> built = BuildType(values, m_traceNumber, &hr);
    if (built) *type = m_lists.Adopt(std::move(built));
    return hr;
  }

  CTarn& m_camera;
  DWORD m_traceNumber;
  double m_framesPerSecond;
  CMediaTypeLists m_lists;
};

}  // namespace

HRESULT CMediaTypeListBuilder::SupportedColorFormats(const CTarn* camera, ColorFormatList* formats) {
  if (camera == nullptr || formats == nullptr) return E_UNEXPECTED;
  try {
    ColorFormatList supported;
    for (const ColorFormat& format : CColorFormats::Table()) {
      INT current = 0, defaultConverter = 0, converters = 0;
      if (camera->GetColorConverter(format.colorMode, &current, &defaultConverter, &converters) == 0 && converters != 0)
        supported.push_back(&format);
    }
    // Swapped in only when complete, so running out of memory leaves *formats unchanged.
    formats->swap(supported);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

bool CMediaTypeListBuilder::ArbitraryAoiFlag(const CTarn& camera) { return camera.IsArbitraryAoiSupported(); }

// Only the status counts and the data read is thrown away; on an open camera any status but
// kTnNotSupported, other errors included, means a scaler.
bool CMediaTypeListBuilder::SensorScalerFlag(const CTarn& camera) {
  BYTE info[kSensorScalerInfoSize] = {};
  return camera.IsOpen() && camera.GetSensorScalerInfo(info, sizeof(info)) != kTnNotSupported;
}

// Moving the lists carries over the owning pointers and not the media types themselves, so the
// plain pointers in the lists stay valid.
HRESULT CMediaTypeListBuilder::BuildMediaTypeLists(CTarn* camera, DWORD traceNumber, const ColorFormatList& formats,
                                                   bool arbitraryAoi, CMediaTypeLists* lists) {
  if (camera == nullptr || lists == nullptr) return E_UNEXPECTED;
  try {
    ListBuilding building(*camera, traceNumber);
    const bool fromImageFormats = arbitraryAoi || camera->GetSensorInfo().SensorID == kImageFormatSensorType;
    HRESULT hr = fromImageFormats ? building.FromImageFormats(formats) : building.AtSensorSize(formats);
    if (FAILED(hr)) return hr;
    *lists = std::move(building.Lists());
  } catch (const std::bad_alloc&) {
    Trace(kTraceError, "~%d~ %s: ERROR: No memory for media type object!\n", traceNumber, kBuild);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

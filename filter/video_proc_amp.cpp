// IAMVideoProcAmp: the standard image properties mapped onto the camera's controls. Values out of
// range are refused with E_INVALIDARG before the camera is touched; a camera that refuses gives
// E_FAIL. The Manual flag alone means the caller takes over: it switches the property's automatic
// off. Auto and Manual together set the value and leave the automatic as it is.
#include <dshow.h>
#include <vfwmsgs.h>

#include <algorithm>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/auto_controls.h"

namespace {

// Answers range, write and read requests for image properties by dispatching on the property id.
// Brightness shares its control with BacklightCompensation, and Contrast shares its control with
// Gain, so a write to one of a pair shows in the other. GetRange, Set and Get check m_pCam and
// take the state lock before they call a helper, and the helpers rely on both. In GetRange and Get
// the helpers fill local variables, which reach the caller only on success; an unsupported
// property gives zeros instead. Support is asked from the camera on each call and is not
// remembered.
constexpr const char kGetRange[] = "CTarnCapture::GetRange";
constexpr const char kSet[] = "CTarnCapture::Set";
constexpr const char kGet[] = "CTarnCapture::Get";
// GetRange and Get compare results with this exact code to decide whether to zero the caller's
// outputs, so a helper must return it only for a missing property and not for a camera call that
// failed.
constexpr HRESULT kPropertyUnsupported = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
// For a property the camera has, but not in the requested manual or automatic form.
constexpr HRESULT kModeUnsupported = HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
constexpr long kAuto = VideoProcAmp_Flags_Auto;
constexpr long kManual = VideoProcAmp_Flags_Manual;
constexpr long kBlackLevelMax = 255;
constexpr long kGainMax = 100;
constexpr long kGammaMin = 1;
constexpr long kGammaMax = 1000;
constexpr long kGammaDefault = 100;
// Given to the camera for a setting that a call must leave alone. It lies outside 0 to 255 and 0
// to 100, so it cannot be mistaken for a black level offset or a gain.
constexpr INT kKeep = -1;
constexpr INT kBlackLevelManual = 0;
constexpr INT kBlackLevelAuto = 1;
constexpr long kColorTemperatureFallbackMax = 6500;

using Function = CAutoControls::Function;

// True for Manual alone, false for Manual with Auto and for no flags at all.
bool ManualOnly(long flags) { return (flags & kManual) != 0 && (flags & kAuto) == 0; }
bool InRange(long value, long minimum, long maximum) { return value >= minimum && value <= maximum; }

// The range outputs of a property the camera lacks.
HRESULT Unsupported(long* minimum, long* maximum, long* step, long* defaultValue, long* caps) {
  *minimum = *maximum = *step = *defaultValue = *caps = 0;
  return kPropertyUnsupported;
}

// Gains the sensor has: a master gain, or red, green and blue gains.
struct GainChannels {
  bool master;
  bool colour;
};
// A negative reading means the channel is missing. The colour gains count only when all three are
// there, because the helpers average and move them together. Where a sensor has both kinds, the
// helpers use the master gain.
GainChannels ChannelsOf(const CTarn& camera) {
  return {camera.GetMasterGain() >= 0,
          camera.GetRedGain() >= 0 && camera.GetGreenGain() >= 0 && camera.GetBlueGain() >= 0};
}

// Sharpness 0, 1, 2 are the camera's edge enhancement codes 0, 2, 1 (off, weak, strong).
constexpr INT kEdgeCodes[] = {0, 2, 1};

}  // namespace

STDMETHODIMP CTarnCapture::GetRange(long property, long* minimum, long* maximum, long* steppingDelta,
                                    long* defaultValue, long* capsFlags) {
  Trace(kTraceEntryExit, "~%d~ IAMVideoProcAmp / %s --> (property==%d)\n", m_traceNumber, kGetRange, property);
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (!minimum || !maximum || !steppingDelta || !defaultValue || !capsFlags) return E_POINTER;
  CAutoLock lock(pStateLock());
  // The branches below set only what differs from zero: sharpness and colour correction depend on
  // min and def staying 0 here. Working on locals also keeps the caller's variables unchanged when
  // a helper fails with an error such as E_FAIL.
  long min = 0, max = 0, step = 0, def = 0, caps = 0;
  HRESULT hr = S_OK;
  switch (property) {
    case VideoProcAmp_Brightness:
    case VideoProcAmp_BacklightCompensation:
      hr = _BlackLevelRange(&min, &max, &step, &def, &caps);
      break;
    case VideoProcAmp_Contrast:
    case VideoProcAmp_Gain:
      hr = _GainRange(&min, &max, &step, &def, &caps);
      break;
    case VideoProcAmp_Sharpness:
      if (m_pCam->GetEdgeEnhancement() < 0)
        return Unsupported(minimum, maximum, steppingDelta, defaultValue, capsFlags);
      max = 2, step = 1, caps = kManual;
      break;
    case VideoProcAmp_Gamma:
      if (m_pCam->GetGamma() == -1) return Unsupported(minimum, maximum, steppingDelta, defaultValue, capsFlags);
      min = kGammaMin, max = kGammaMax, step = 1, def = kGammaDefault, caps = kManual;
      break;
    case VideoProcAmp_ColorEnable:
      // Compared with 1 and not merely tested for non-zero, so that no other answer, such as a
      // negative code, counts as support.
      if (m_pCam->IsColorCorrectionSupported() != 1)
        return Unsupported(minimum, maximum, steppingDelta, defaultValue, capsFlags);
      // Auto is offered because _SetColorEnable accepts it as a way of switching the correction
      // on.
      max = 1, step = 1, caps = kManual | kAuto;
      break;
    case VideoProcAmp_WhiteBalance:
      hr = _WhiteBalanceRange(&min, &max, &step, &def, &caps);
      break;
    default:
      return Unsupported(minimum, maximum, steppingDelta, defaultValue, capsFlags);
  }
  // The locals may be partly filled at this point: _BlackLevelRange sets the step to 1 before it
  // finds that the camera has neither control. Going through Unsupported gives the caller zeros
  // throughout.
  if (hr == kPropertyUnsupported) return Unsupported(minimum, maximum, steppingDelta, defaultValue, capsFlags);
  if (FAILED(hr)) return hr;
  *minimum = min, *maximum = max, *steppingDelta = step, *defaultValue = def, *capsFlags = caps;
  Trace(kTraceEntryExit,
        "~%d~ IAMVideoProcAmp / %s <-- (property==%d, min==%d, max==%d, stepping delta==%d, default==%d, caps "
        "flags==%d)\n",
        m_traceNumber, kGetRange, property, min, max, step, def, caps);
  return S_OK;
}

STDMETHODIMP CTarnCapture::Set(long property, long value, long flags) {
  Trace(kTraceEntryExit, "~%d~ IAMVideoProcAmp / %s --> (property==%d, value==%d, flags==%d)\n", m_traceNumber, kSet,
        property, value, flags);
  if (m_pCam == nullptr) return E_UNEXPECTED;
  // Held across the whole change, since one property can take several camera calls, such as
  // switching the automatic off and then writing the value.
  CAutoLock lock(pStateLock());
  switch (property) {
    case VideoProcAmp_Brightness:
    case VideoProcAmp_BacklightCompensation:
      return _SetBlackLevel(value, flags);
    case VideoProcAmp_Contrast:
    case VideoProcAmp_Gain:
      return _SetGain(value, flags);
    case VideoProcAmp_Sharpness:
      return _SetSharpness(value, flags);
    case VideoProcAmp_Gamma:
      return _SetGammaValue(value, flags);
    case VideoProcAmp_ColorEnable:
      return _SetColorEnable(value, flags);
    case VideoProcAmp_WhiteBalance:
      return _SetWhiteBalance(value, flags);
    default:
      return kPropertyUnsupported;
  }
}

STDMETHODIMP CTarnCapture::Get(long property, long* value, long* flags) {
  Trace(kTraceEntryExit, "~%d~ IAMVideoProcAmp / %s --> (property==%d)\n", m_traceNumber, kGet, property);
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (value == nullptr || flags == nullptr) return E_POINTER;
  CAutoLock lock(pStateLock());
  long result = 0, resultFlags = 0;
  // Start value for the default branch, so an unknown property id is treated like one the camera
  // lacks.
  HRESULT hr = kPropertyUnsupported;
  switch (property) {
    case VideoProcAmp_Brightness:
    case VideoProcAmp_BacklightCompensation:
      hr = _GetBlackLevel(&result, &resultFlags);
      break;
    case VideoProcAmp_Contrast:
    case VideoProcAmp_Gain:
      hr = _GetGain(&result, &resultFlags);
      break;
    case VideoProcAmp_Sharpness:
      hr = _GetSharpness(&result, &resultFlags);
      break;
    case VideoProcAmp_Gamma:
      hr = _GetGammaValue(&result, &resultFlags);
      break;
    case VideoProcAmp_ColorEnable:
      hr = _GetColorEnable(&result, &resultFlags);
      break;
    case VideoProcAmp_WhiteBalance:
      hr = _GetWhiteBalance(&result, &resultFlags);
      break;
    default:
      break;
  }
  // Only an unsupported property zeroes the outputs; after any other failure they keep what the
  // caller had in them.
  if (hr == kPropertyUnsupported) *value = *flags = 0;
  if (FAILED(hr)) return hr;
  *value = result;
  *flags = resultFlags;
  Trace(kTraceEntryExit, "~%d~ IAMVideoProcAmp / %s <-- (property==%d, value==%d, flags==%d)\n", m_traceNumber, kGet,
        property, result, resultFlags);
  return S_OK;
}

// ---- Black level: Brightness and BacklightCompensation ------------------------------------------

HRESULT CTarnCapture::_BlackLevelRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps) {
  const bool automatic = m_pCam->IsAutoBlackLevelSupported();
  *step = 1;
  if (m_pCam->IsBlackLevelOffsetSupported()) {
    const int def = m_pCam->GetDefaultBlackLevelOffset();
    // A negative default is a failed query and must not be handed out as a default outside the
    // range.
    if (def < 0) return E_FAIL;
    *minimum = 0, *maximum = kBlackLevelMax, *defaultValue = def, *caps = kManual | (automatic ? kAuto : 0);
    return S_OK;
  }
  // With only the automatic there is no offset to choose, so the range below shrinks to the single
  // value 0 and Auto is the only flag offered.
  if (!automatic) return kPropertyUnsupported;
  *minimum = *maximum = *defaultValue = 0, *caps = kAuto;
  return S_OK;
}

HRESULT CTarnCapture::_SetBlackLevel(long value, long flags) {
  const bool adjustable = m_pCam->IsBlackLevelOffsetSupported();
  const bool automatic = m_pCam->IsAutoBlackLevelSupported();
  if (!adjustable && !automatic) return kPropertyUnsupported;
  if ((flags & kManual) != 0 && !adjustable) return kModeUnsupported;
  if ((flags & kAuto) != 0 && !automatic) return kModeUnsupported;
  // The value matters only with Manual; with Auto alone it is ignored, whatever it is.
  if ((flags & kManual) != 0 && !InRange(value, 0, kBlackLevelMax)) return E_INVALIDARG;
  const INT offset = (flags & kManual) != 0 ? static_cast<INT>(value) : kKeep;
  // On a camera with both controls, Manual with 40 sends mode 0 and offset 40, Auto alone sends
  // mode 1 and keeps the offset, and both flags send mode 1 and offset 40. No flags send mode 0
  // and keep the offset, which switches the automatic off.
  INT mode = kKeep;
  if ((flags & kAuto) != 0)
    mode = kBlackLevelAuto;
  else if (automatic)
    mode = kBlackLevelManual;
  // Reached without flags on a camera that has no automatic: there is nothing to change, and that
  // counts as success.
  if (mode == kKeep && offset == kKeep) return S_OK;
  const int status = m_pCam->SetBlackLevel(mode, offset);
  if (status != 0) {
    Trace(kTraceError, "~%d~ IAMVideoProcAmp / %s: ERROR: Setting black level failed with code %d!\n", m_traceNumber,
          kSet, status);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CTarnCapture::_GetBlackLevel(long* value, long* flags) {
  const bool adjustable = m_pCam->IsBlackLevelOffsetSupported();
  const bool automatic = m_pCam->IsAutoBlackLevelSupported();
  if (!adjustable && !automatic) return kPropertyUnsupported;
  // A control the camera lacks gets a neutral value instead of a query, so the check for negative
  // codes below judges only controls that exist.
  const int offset = adjustable ? m_pCam->GetBlackLevelOffset() : 0;
  const int mode = automatic ? m_pCam->GetBlackLevelMode() : kBlackLevelManual;
  // Past this check the flags can carry both bits: Manual tells that the offset is adjustable,
  // Auto that the automatic is on. _GetGain differs and reports exactly one of them.
  if (offset < 0 || mode < 0) return E_FAIL;
  *value = offset;
  *flags = (mode == kBlackLevelAuto ? kAuto : 0) | (adjustable ? kManual : 0);
  return S_OK;
}

// ---- Gain: Contrast and Gain ----------------------------------------------------------------------

HRESULT CTarnCapture::_GainRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps) {
  const GainChannels channels = ChannelsOf(*m_pCam);
  if (!channels.master && !channels.colour) return kPropertyUnsupported;
  // Zero until the camera fills them in. Without a master gain the default is the truncated mean:
  // 10, 20 and 33 give 21.
  INT master = 0, red = 0, green = 0, blue = 0;
  m_pCam->GetDefaultGains(&master, &red, &green, &blue);
  bool automatic = false;
  if (FAILED(CAutoControls::IsSupported(m_pCam.get(), Function::Gain, &automatic))) return E_FAIL;
  *minimum = 0, *maximum = kGainMax, *step = 1;
  *defaultValue = channels.master ? master : (red + green + blue) / 3;
  *caps = kManual | (automatic ? kAuto : 0);
  return S_OK;
}

// Without a master gain the colour gains move together: each by the distance of the value from
// their defaults' mean, held inside 0 to 100.
HRESULT CTarnCapture::_SetGain(long value, long flags) {
  const GainChannels channels = ChannelsOf(*m_pCam);
  if (!channels.master && !channels.colour) return kPropertyUnsupported;
  // Without Manual the value is ignored and only the automatic is switched: on with Auto, off with
  // no flags. The result is passed on unchanged, so a camera without automatic gain can make this
  // path fail.
  if ((flags & kManual) == 0) {
    HRESULT hr = CAutoControls::Enable(m_pCam.get(), Function::Gain, (flags & kAuto) != 0, m_traceNumber);
    if (FAILED(hr))
      Trace(kTraceError, "{%d} IAMVideoProcAmp / %s: ERROR: Setting auto gain 'enabled' status to %d failed!\n",
            m_traceNumber, kSet, (flags & kAuto) != 0);
    return hr;
  }
  if (!InRange(value, 0, kGainMax)) return E_INVALIDARG;
  if (ManualOnly(flags)) {
    HRESULT hr = CAutoControls::Enable(m_pCam.get(), Function::Gain, false, m_traceNumber);
    // A camera without automatic gain has nothing to switch off, so this one code does not stop a
    // manual value from being set.
    if (FAILED(hr) && hr != CO_E_NOT_SUPPORTED) return hr;
  }
  int status = 0;
  if (channels.master) {
    // The colour gains are kept as they are, even on a sensor that has them as well.
    status = m_pCam->SetGains(static_cast<INT>(value), kKeep, kKeep, kKeep);
  } else {
    INT master = 0, red = 0, green = 0, blue = 0;
    // The shift starts from the defaults and not from the present gains, so setting the same value
    // twice gives the same result and the balance between the colours does not drift.
    m_pCam->GetDefaultGains(&master, &red, &green, &blue);
    const long delta = value - (red + green + blue) / 3;
    // With defaults 10, 20 and 30 the mean is 20. Value 50 gives delta 30 and gains 40, 50, 60;
    // value 95 gives delta 75 and gains 85, 95 and 100, the last one cut from 105. _GetGain then
    // reads 93, not 95.
    auto moved = [delta](INT gain) { return static_cast<INT>(std::min(std::max(gain + delta, 0L), kGainMax)); };
    status = m_pCam->SetGains(kKeep, moved(red), moved(green), moved(blue));
  }
  if (status != 0) {
    Trace(kTraceError, "~%d~ IAMVideoProcAmp / %s: ERROR: Setting gains failed with code %d!\n", m_traceNumber, kSet,
          status);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CTarnCapture::_GetGain(long* value, long* flags) {
  const GainChannels channels = ChannelsOf(*m_pCam);
  if (!channels.master && !channels.colour) return kPropertyUnsupported;
  bool automatic = false;
  HRESULT hr = CAutoControls::IsEnabled(m_pCam.get(), Function::Gain, &automatic);
  // CO_E_NOT_SUPPORTED only means there is no automatic, and the gain is then reported as manual.
  // Any other failure leaves the state unknown and ends the call.
  if (FAILED(hr) && hr != CO_E_NOT_SUPPORTED) return E_FAIL;
  *value = channels.master ? m_pCam->GetMasterGain()
                           : (m_pCam->GetRedGain() + m_pCam->GetGreenGain() + m_pCam->GetBlueGain()) / 3;
  *flags = SUCCEEDED(hr) && automatic ? kAuto : kManual;
  return S_OK;
}

// ---- Sharpness, gamma, colour correction ------------------------------------------------------------

HRESULT CTarnCapture::_SetSharpness(long value, long flags) {
  if (m_pCam->GetEdgeEnhancement() < 0) return kPropertyUnsupported;
  // Refuses Auto alone. A call with both flags, or with none, goes on and sets the value.
  if ((flags & kManual) == 0 && (flags & kAuto) != 0) return kModeUnsupported;
  // Must come before the table access below: kEdgeCodes has three entries and value is its index.
  if (!InRange(value, 0, 2)) return E_INVALIDARG;
  // The order of the codes is not the order of strength: value 1 sends code 2, and value 2 sends
  // code 1.
  const int status = m_pCam->SetEdgeEnhancement(kEdgeCodes[value]);
  if (status != 0) {
    Trace(kTraceError, "~%d~ IAMVideoProcAmp / %s: ERROR: Setting edge enhancement failed with code %d!\n",
          m_traceNumber, kSet, status);
    return E_FAIL;
  }
  return S_OK;
}

// Edge enhancement levels beyond the three of this property (set through the camera's own
// interface) read as the strongest.
HRESULT CTarnCapture::_GetSharpness(long* value, long* flags) {
  const int code = m_pCam->GetEdgeEnhancement();
  if (code < 0) return E_FAIL;
  *value = 2;
  // Searches the table backwards from code to value: code 2 reads as 1 and code 1 as 2. A code
  // that is not in the table leaves the 2 set above.
  for (long sharpness = 0; sharpness < 3; ++sharpness)
    if (kEdgeCodes[sharpness] == code) *value = sharpness;
  *flags = kManual;
  return S_OK;
}

HRESULT CTarnCapture::_SetGammaValue(long value, long flags) {
  if (m_pCam->GetGamma() == -1) return kPropertyUnsupported;
  if ((flags & kManual) == 0 && (flags & kAuto) != 0) return kModeUnsupported;
  // The range is fixed in this file and not asked from the camera, and matches what GetRange
  // reports.
  if (!InRange(value, kGammaMin, kGammaMax)) return E_INVALIDARG;
  const int status = m_pCam->SetGamma(static_cast<INT>(value));
  if (status != 0) {
    Trace(kTraceError, "{%d} IAMVideoProcAmp / %s: ERROR: Setting gamma to device failed with code %d!\n",
          m_traceNumber, kSet, status);
    // The camera can still refuse gamma after the query above succeeded; that answer becomes the
    // unsupported code, so callers need to know only one code for a missing property.
    return status == kTnNotSupported ? kPropertyUnsupported : E_FAIL;
  }
  return S_OK;
}

HRESULT CTarnCapture::_GetGammaValue(long* value, long* flags) {
  const int gamma = m_pCam->GetGamma();
  // Only -1 means that gamma is missing.
  if (gamma == -1) {
    Trace(kTraceError, "{%d} IAMVideoProcAmp / %s: WARNING: Querying gamma from device failed with code %#010x!\n",
          m_traceNumber, kGet, gamma);
    return kPropertyUnsupported;
  }
  *value = gamma;
  *flags = kManual;
  return S_OK;
}

// Colour correction is on for the value 1, and for the Auto flag, which callers of this driver
// have used to switch it on.
HRESULT CTarnCapture::_SetColorEnable(long value, long flags) {
  if (m_pCam->IsColorCorrectionSupported() != 1) return kPropertyUnsupported;
  if ((flags & kManual) != 0 && !InRange(value, 0, 1)) return E_INVALIDARG;
  // Auto wins over the value: Auto with 0 switches the correction on. Manual follows the value,
  // and a call without flags switches it off whatever the value is.
  const bool on = (flags & kAuto) != 0 || ((flags & kManual) != 0 && value == 1);
  const int status = m_pCam->SetColorCorrection(on ? 1 : 0, nullptr);
  if (status != 0) {
    Trace(kTraceError,
          "{%d} IAMVideoProcAmp / %s: ERROR: Setting 'enabled' status of color correction to %d failed with code %d!\n",
          m_traceNumber, kSet, on, status);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CTarnCapture::_GetColorEnable(long* value, long* flags) {
  if (m_pCam->IsColorCorrectionSupported() != 1) return kPropertyUnsupported;
  // Asked separately because the query below answers only on or off and would hide a failure.
  if (m_pCam->GetColorCorrection() < 0) return E_FAIL;
  // The flags are chosen so that the pair can be handed back to _SetColorEnable: on reads as 1
  // with Auto and off as 0 with Manual, and each sets the same state again.
  const bool on = m_pCam->IsColorCorrectionOn();
  *value = on ? 1 : 0;
  *flags = on ? kAuto : kManual;
  return S_OK;
}

// ---- White balance: automatic, or a manual colour temperature -----------------------------------

HRESULT CTarnCapture::_WhiteBalanceRange(long* minimum, long* maximum, long* step, long* defaultValue, long* caps) {
  bool automatic = false;
  if (FAILED(_AutoWhiteBalance_IsSupported(&automatic))) return E_FAIL;
  const bool temperature = m_pCam->IsColorTemperatureSupported();
  if (!automatic && !temperature) return kPropertyUnsupported;
  // Without a colour temperature the value does not mean kelvin but selects the way of balancing,
  // 0 or 1. The upper end is 1 only where the camera object reports its own automatic white
  // balance as supported.
  if (!temperature) {
    *minimum = 0, *maximum = m_pCam->IsAutoWhiteBalanceSupported() != 0 ? 1 : 0, *step = 1, *defaultValue = 0;
    *caps = kAuto;
    return S_OK;
  }
  INT min = 0, max = 0, increment = 0, def = 0;
  if (m_pCam->GetColorTemperatureRange(&min, &max, &increment) != 0) {
    // All three are assigned again, since a failed call may have left some of them changed. This
    // substitute serves only the reported range: _SetWhiteBalance asks the camera itself and fails
    // if it gets no range.
    min = 0, max = kColorTemperatureFallbackMax, increment = 1;
  }
  // Without a default from the camera the lower end is used, which is certain to lie inside the
  // reported range.
  if (m_pCam->GetDefaultColorTemperature(&def) != 0) def = min;
  *minimum = min, *maximum = max, *step = increment > 0 ? increment : 1, *defaultValue = def;
  *caps = kManual | (automatic ? kAuto : 0);
  return S_OK;
}

// With Auto the value 1 chooses the library's second way of balancing.
HRESULT CTarnCapture::_SetWhiteBalance(long value, long flags) {
  bool automatic = false;
  if (FAILED(_AutoWhiteBalance_IsSupported(&automatic))) return E_FAIL;
  const bool temperature = m_pCam->IsColorTemperatureSupported();
  if (!automatic && !temperature) return kPropertyUnsupported;
  // A flag without its control gives the unsupported property code here, not kModeUnsupported as
  // for the black level.
  if ((flags & kAuto) != 0 && !automatic) return kPropertyUnsupported;
  if ((flags & kManual) != 0 && !temperature) return kPropertyUnsupported;
  if ((flags & kManual) != 0) {
    INT min = 0, max = 0, increment = 0;
    // Checked before the automatic is touched, so a refused temperature leaves the white balance
    // as it was.
    if (m_pCam->GetColorTemperatureRange(&min, &max, &increment) != 0) return E_FAIL;
    if (!InRange(value, min, max)) return E_INVALIDARG;
  }
  // Auto alone switches the automatic on; Manual alone or no flags switch it off. With both flags
  // this block is skipped and only the temperature below is written.
  if ((flags & kManual) == 0 || ManualOnly(flags)) {
    const bool on = (flags & kAuto) != 0;
    if (automatic) {
      // The second way is asked for only while switching on: Auto with 1 passes true and true,
      // Manual with 5000 passes false and false.
      HRESULT hr = _AutoWhiteBalance_Enable(on, on && value == 1);
      if (FAILED(hr)) return hr;
    }
    // Switching the automatic off does not clear this, because a temperature set earlier by hand
    // may still be the one in force.
    if (on) m_manualColorTemperature = false;
  }
  if ((flags & kManual) != 0) {
    const int status = m_pCam->SetColorTemperature(static_cast<INT>(value));
    if (status != 0) {
      Trace(kTraceError, "~%d~ IAMVideoProcAmp / %s: ERROR: Setting colour temperature failed with code %d!\n",
            m_traceNumber, kSet, status);
      return E_FAIL;
    }
    // Set only after the camera accepted the temperature, so a failed call leaves the earlier
    // state recorded.
    m_manualColorTemperature = true;
  }
  return S_OK;
}

HRESULT CTarnCapture::_GetWhiteBalance(long* value, long* flags) {
  bool automatic = false;
  if (FAILED(_AutoWhiteBalance_IsSupported(&automatic))) return E_FAIL;
  const bool temperature = m_pCam->IsColorTemperatureSupported();
  if (!automatic && !temperature) return kPropertyUnsupported;
  bool on = false, variant = false;
  // Asked only where an automatic exists; otherwise on stays false and the manual branch below
  // answers.
  if (automatic && FAILED(_AutoWhiteBalance_Get(&on, &variant))) return E_FAIL;
  // While the automatic runs, the value is the way of balancing, 0 or 1, and not a temperature.
  // Callers have to look at the flags before they take the value for kelvin.
  if (on) {
    *value = variant ? 1 : 0;
    *flags = kAuto;
    return S_OK;
  }
  *flags = kManual;
  *value = 0;
  // A camera that has only the automatic, switched off at present, reads as 0 with Manual, as
  // there is no temperature to report.
  if (!temperature) return S_OK;
  INT kelvin = 0;
  if (m_pCam->GetColorTemperature(&kelvin) != 0) return E_FAIL;
  *value = kelvin;
  return S_OK;
}

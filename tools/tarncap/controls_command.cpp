/*
 * Prints what a device's camera properties and its IAMVideoControl report, changing nothing on the
 * device. The command opens the device, wraps its filter in DeviceControls and prints two property
 * tables, then the mode bits and frame rates. For each property the range is asked first, which
 * also tells whether it is offered, and then the present value. Once the device is open, a call
 * that fails becomes part of the output and does not change the exit code.
 */
#include "tools/tarncap/controls_command.h"

#include <vfwmsgs.h>
#include <wrl/client.h>

#include <cstdio>
#include <vector>

#include "tools/tarncap/control_names.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/device_controls.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/formats.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

// One second in units of 100 ns. As a double it keeps the fraction in the division: 333333 gives
// 30.00 fps.
constexpr double kUnitsPerSecond = 1e7;

std::string Answered(const ControlAnswer& answer) {
  return std::string(answer.call) + " answered " + DescribeHresult(answer.hr);
}

// IAMVideoControl gives a rate as the time of one frame in 100 ns units.
std::string DescribeFrameTime(LONGLONG frameTime) {
  char text[96];
  // A rate is worked out only for a positive time, which also rules out a division by zero; other
  // values are shown as they came.
  if (frameTime > 0)
    std::snprintf(text, sizeof(text), "%.2f fps (frame time %lld x 100 ns)", kUnitsPerSecond / frameTime, frameTime);
  else
    std::snprintf(text, sizeof(text), "frame time %lld x 100 ns", frameTime);
  return text;
}

// The range comes from the caller, which has already checked that reading it succeeded. The column
// widths must match those of the heading in PrintProperties.
void PrintProperty(const DeviceControls& controls, const NamedControl& control, const ControlRange& range) {
  ControlValue value;
  const ControlAnswer reading = controls.Get(control, &value);
  const std::string offers = DescribeControlFlags(range.capsFlags);
  if (FAILED(reading.hr)) {
    // The range is still worth showing when the value cannot be read: dashes fill the value and
    // flags columns and the answer follows the offers.
    std::printf("  %-22s %7ld %7ld %6ld %8ld %7s  %-12s %s; %s\n", control.name, range.minimum, range.maximum,
                range.step, range.defaultValue, "-", "-", offers.c_str(), Answered(reading).c_str());
    return;
  }
  std::printf("  %-22s %7ld %7ld %6ld %8ld %7ld  %-12s %s\n", control.name, range.minimum, range.maximum, range.step,
              range.defaultValue, value.value, DescribeControlFlags(value.flags).c_str(), offers.c_str());
}

// A property the device does not offer goes into one line behind the others.
void PrintProperties(const DeviceControls& controls, ControlKind kind) {
  std::printf("%s:\n", InterfaceName(kind));
  // Asked up front, so a missing interface gives one line instead of a failure for each property.
  if (!controls.Has(kind)) {
    std::printf("  not offered by the filter\n");
    return;
  }
  std::string notOffered;
  bool headed = false;
  for (const auto& control : NamedControls()) {
    if (control.kind != kind) continue;
    ControlRange range;
    const ControlAnswer answer = controls.GetRange(control, &range);
    // Only this answer means that the property is not offered. Other failures get a row of their
    // own below.
    if (answer.hr == E_PROP_ID_UNSUPPORTED) {
      notOffered += (notOffered.empty() ? "" : ", ") + std::string(control.name);
      continue;
    }
    // The heading waits for the first row, so a device that supports none of the properties gets
    // no empty table.
    if (!headed) {
      std::printf("  %-22s %7s %7s %6s %8s %7s  %-12s %s\n", "property", "min", "max", "step", "default", "value",
                  "flags", "offers");
      headed = true;
    }
    if (FAILED(answer.hr))
      std::printf("  %-22s range not told: %s\n", control.name, Answered(answer).c_str());
    else
      PrintProperty(controls, control, range);
  }
  if (!notOffered.empty()) std::printf("  not offered: %s\n", notOffered.c_str());
}

// The pin's current format and its index among IAMStreamConfig's caps, which is how
// GetMaxAvailableFrameRate names a format; false when the pin cannot tell.
bool CurrentFormat(IPin* pin, int* index, VideoFormat* format) {
  if (!CurrentPinFormat(pin, format)) return false;
  const std::shared_ptr<AM_MEDIA_TYPE> owned = format->type;
  ComPtr<IAMStreamConfig> config;
  if (FAILED(pin->QueryInterface(IID_PPV_ARGS(&config)))) return false;
  int count = 0, size = 0;
  if (FAILED(config->GetNumberOfCapabilities(&count, &size))) return false;
  // GetStreamCaps writes a capability structure of the reported size here. Its contents are not
  // used, but the call needs a real buffer, hence at least one byte.
  std::vector<BYTE> caps(static_cast<size_t>(size > 0 ? size : 1));
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    // An entry that cannot be read is skipped without shifting the others: i stays the index the
    // driver knows.
    if (FAILED(config->GetStreamCaps(i, &type, caps.data())) || type == nullptr) continue;
    // The caller has to free each media type GetStreamCaps allocates, so it is handed over at
    // once; the temporary lives until the comparison is done. The first match wins.
    if (SameSubtypeAndSize(*OwnMediaType(type), *owned)) {
      *index = i;
      return true;
    }
  }
  return false;
}

void PrintVideoControl(const DeviceControls& controls) {
  std::printf("%s:\n", InterfaceName(ControlKind::kVideoControlMode));
  IAMVideoControl* control = controls.VideoControl();
  // Also null when the filter has the interface but no capture pin was found, since DeviceControls
  // then drops it.
  if (control == nullptr) {
    std::printf("  not offered by the filter\n");
    return;
  }
  IPin* pin = controls.CapturePin();
  long caps = 0, mode = 0;
  // Caps and mode are asked separately, so a failure of one still lets the other be shown.
  HRESULT hr = control->GetCaps(pin, &caps);
  std::printf("  caps: %s\n", SUCCEEDED(hr) ? DescribeVideoControlBits(caps).c_str()
                                            : ("GetCaps answered " + DescribeHresult(hr)).c_str());
  hr = control->GetMode(pin, &mode);
  std::printf("  mode: %s\n", SUCCEEDED(hr) ? DescribeVideoControlBits(mode).c_str()
                                            : ("GetMode answered " + DescribeHresult(hr)).c_str());
  // Rates are shown only where the filter gives them: a stopped camera has no actual rate.
  LONGLONG frameTime = 0;
  if (SUCCEEDED(control->GetCurrentActualFrameRate(pin, &frameTime)))
    std::printf("  current frame rate: %s\n", DescribeFrameTime(frameTime).c_str());
  int index = 0;
  VideoFormat format;
  if (CurrentFormat(pin, &index, &format)) {
    // A bitmap height is negative when the rows run from top to bottom; the call wants the plain
    // size, so -480 becomes 480.
    const SIZE size = {format.width, format.height < 0 ? -format.height : format.height};
    // The call counts formats from 0 and the output from 1: index 0 is printed as format 1.
    if (SUCCEEDED(control->GetMaxAvailableFrameRate(pin, index, size, &frameTime)))
      std::printf("  highest frame rate of format %d, %s: %s\n", index + 1, DescribeFormat(format).c_str(),
                  DescribeFrameTime(frameTime).c_str());
  }
}

}  // namespace

int ControlsCommand(const std::string& selector) {
  OpenedDevice opened;
  const int code = OpenNamedDevice(selector, &opened);
  // The reason is already on stderr, so only the code is passed on.
  if (code != kExitOk) return code;
  std::printf("%s\n", DescribeDevice(*opened.device).c_str());
  const DeviceControls controls(opened.filter.Get());
  PrintProperties(controls, ControlKind::kVideoProcAmp);
  PrintProperties(controls, ControlKind::kCameraControl);
  PrintVideoControl(controls);
  return kExitOk;
}

}  // namespace tarncap

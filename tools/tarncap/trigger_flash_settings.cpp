/*
 * Checks trigger and flash settings against what the filter and camera report, makes them, and
 * reads back what the camera holds. The two tables serve both directions: words become values when
 * a setting is parsed, and values become words when the result is printed. Check must have passed
 * before Make, because Make uses the interface pointers without testing them. The setters record
 * the name of each call before or with its result, so that a refusal can name the call that
 * failed.
 */
#include "tools/tarncap/trigger_flash_settings.h"

#include <cstdio>

#include "tools/tarncap/device_controls.h"
#include "tools/tarncap/devices.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

using TriggerQuery = HRESULT (STDMETHODCALLTYPE ITarnTrigger::*)(TarnBool*);

// A trigger kind with the query that tells whether the camera has it; off needs none.
struct TriggerKind {
  const char* text;
  long value;
  // Null for off, and then query and what are null too: CheckTrigger has to return before it uses
  // any of them.
  TriggerQuery supported;
  const char* query;
  const char* what;
};

const TriggerKind kTriggerKinds[] = {
    {"off", TARN_TRIGGER_OFF, nullptr, nullptr, nullptr},
    {"software", TARN_TRIGGER_SOFTWARE, &ITarnTrigger::Trigger_IsSoftwareTriggerSupported,
     "ITarnTrigger::Trigger_IsSoftwareTriggerSupported", "software trigger"},
    {"rising", TARN_TRIGGER_RISING_EDGE, &ITarnTrigger::Trigger_IsRisingEdgeSupported,
     "ITarnTrigger::Trigger_IsRisingEdgeSupported", "rising-edge trigger"},
    {"falling", TARN_TRIGGER_FALLING_EDGE, &ITarnTrigger::Trigger_IsFallingEdgeSupported,
     "ITarnTrigger::Trigger_IsFallingEdgeSupported", "falling-edge trigger"},
};

// Cameras that report the edge modes as single bits name falling 0x10 and rising 0x20.
long PairModeOf(long mode) {
  // TakenTrigger uses the result only to find the word and prints the mode as the camera gave it:
  // 0x20 shows as "rising (mode 0x20)". Other values pass through unchanged.
  if (mode == 0x10) return TARN_TRIGGER_FALLING_EDGE;
  return mode == 0x20 ? static_cast<long>(TARN_TRIGGER_RISING_EDGE) : mode;
}

// The camera library's strobe modes in the low byte; the GPIO ports that carry the flash as
// well sit above it.
struct StrobeMode {
  const char* text;
  long value;
};

const StrobeMode kStrobeModes[] = {{"off", 0}, {"low", 1}, {"high", 2}, {"low-free-run", 5}, {"high-free-run", 6}};
// Masks the port bits away before the table lookup: 0x102 becomes 2 and is named "high", while the
// printed mode stays 0x102.
constexpr long kStrobeModeBits = 0xFF;

// The match is exact, including case. On false, *value is left as it was.
template <typename Entry, size_t N>
bool ValueOfText(const Entry (&table)[N], const std::string& text, long* value) {
  for (const Entry& entry : table) {
    if (text != entry.text) continue;
    *value = entry.value;
    return true;
  }
  return false;
}

// Null when no entry has the value, which a mode read from a camera can bring about.
template <typename Entry, size_t N>
const Entry* ByValue(const Entry (&table)[N], long value) {
  for (const Entry& entry : table)
    if (value == entry.value) return &entry;
  return nullptr;
}

template <typename Entry, size_t N>
std::string FormsOf(const std::string& name, const Entry (&table)[N]) {
  std::string forms;
  // The first entry gets no separator, the last " or " and those between a comma, which gives
  // "trigger=off, trigger=software, trigger=rising or trigger=falling".
  for (size_t i = 0; i < N; ++i) forms += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + name + "=" + table[i].text;
  return forms;
}

std::string Hex(long value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(value));
  return text;
}

std::string Answered(const char* call, HRESULT hr) { return std::string(call) + " answered " + DescribeHresult(hr); }

// Worded to follow "the camera took" in the line that Make prints.
std::string Unreadable(const char* call, HRESULT hr) { return "what cannot be read (" + Answered(call, hr) + ")"; }

}  // namespace

// The flash times always give false here, since they take numbers and not words.
bool TriggerFlashWord(ControlKind kind, const std::string& word, long* value) {
  if (kind == ControlKind::kTriggerMode) return ValueOfText(kTriggerKinds, word, value);
  return kind == ControlKind::kFlashMode && ValueOfText(kStrobeModes, word, value);
}

std::string TriggerFlashForms(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTriggerMode:
      return FormsOf("trigger", kTriggerKinds);
    case ControlKind::kFlashMode:
      return FormsOf("flash", kStrobeModes);
    case ControlKind::kFlashDelay:
      return "flash-delay=US (a whole number of microseconds)";
    // Stands for the flash duration, but any kind without a case of its own lands here too, so a
    // new kind needs one.
    default:
      return "flash-duration=US (a whole number of microseconds)";
  }
}

// An interface the filter lacks leaves its pointer null, which Check later reports for the setting
// that needs it. SetMode works on a pin, so the video control is dropped when no capture pin is
// found: a non-null m_videoControl implies that the pin search succeeded.
DeviceTriggerFlash::DeviceTriggerFlash(IBaseFilter* filter) {
  filter->QueryInterface(IID_PPV_ARGS(&m_trigger));
  filter->QueryInterface(IID_PPV_ARGS(&m_flash));
  if (SUCCEEDED(filter->QueryInterface(IID_PPV_ARGS(&m_videoControl))) && FAILED(FindCapturePin(filter, &m_pin)))
    m_videoControl.Reset();
}

int DeviceTriggerFlash::Check(const std::string& device, const ControlSetting& setting) const {
  const ControlKind kind = setting.control->kind;
  const bool trigger = kind == ControlKind::kTriggerMode;
  if (trigger ? m_trigger == nullptr : m_flash == nullptr)
    return Fail(kExitControlNotOffered,
                device + " does not offer " + setting.control->name + ": its filter has no " + InterfaceName(kind));
  if (trigger) return CheckTrigger(device, setting);
  // A strobe mode is not checked against the camera beforehand; if it is refused, that shows only
  // in Make.
  return kind == ControlKind::kFlashMode ? kExitOk : CheckFlashTime(device, setting);
}

int DeviceTriggerFlash::CheckTrigger(const std::string& device, const ControlSetting& setting) const {
  // Needed even for trigger=off, which is made by clearing a bit through this interface.
  if (m_videoControl == nullptr)
    return Fail(kExitControlNotOffered, device + " does not offer trigger: its filter has no IAMVideoControl");
  // The result is used untested, so setting.value must be one of the table's values.
  const TriggerKind* kind = ByValue(kTriggerKinds, setting.value);
  // Off ends here: there is nothing to ask the camera.
  if (kind->supported == nullptr) return kExitOk;
  TarnBool supported = false;
  // The table's member pointer is called on the raw interface pointer. A failed query counts as
  // refused, while a successful one that answers no counts as not offered.
  const HRESULT hr = (m_trigger.Get()->*kind->supported)(&supported);
  if (FAILED(hr))
    return Fail(kExitControlRefused,
                device + " does not tell whether its camera has a " + kind->what + ": " + Answered(kind->query, hr));
  if (!supported)
    return Fail(kExitControlNotOffered, device + " does not offer \"" + setting.text + "\": its camera has no " +
                                            kind->what + " (" + kind->query + " answered no)");
  return kExitOk;
}

int DeviceTriggerFlash::CheckFlashTime(const std::string& device, const ControlSetting& setting) const {
  // Check has already handled the strobe mode, so whatever is not the delay is the duration.
  const bool delay = setting.control->kind == ControlKind::kFlashDelay;
  const char* call = delay ? "ITarnFlash::Flash_GetDelayRange" : "ITarnFlash::Flash_GetDurationRange";
  ControlRange range;
  const HRESULT hr = delay ? m_flash->Flash_GetDelayRange(&range.minimum, &range.maximum, &range.step)
                           : m_flash->Flash_GetDurationRange(&range.minimum, &range.maximum, &range.step);
  if (FAILED(hr))
    return Fail(kExitControlRefused,
                device + " does not tell the range of " + setting.control->name + ": " + Answered(call, hr));
  if (!InControlRange(setting.value, range))
    return Fail(kExitOutOfRange, "\"" + setting.text + "\" is out of range for " + device + ": " +
                                     setting.control->name + " takes " + DescribeControlRange(range) + " us");
  return kExitOk;
}

int DeviceTriggerFlash::Make(const std::string& device, const ControlSetting& setting) const {
  const bool trigger = setting.control->kind == ControlKind::kTriggerMode;
  const char* call = "";
  // The helper sets call as it goes, so on failure it names the step that failed, which may be a
  // read that came before the write.
  const HRESULT hr = trigger ? SetTrigger(setting.value, &call) : SetFlash(setting, &call);
  if (FAILED(hr)) return Fail(kExitControlRefused, device + " refused \"" + setting.text + "\": " + Answered(call, hr));
  // A failed read-back does not change the exit code: the setting was made, and the line says that
  // the result cannot be read.
  std::printf("%s: the camera took %s\n", setting.text.c_str(), (trigger ? TakenTrigger() : TakenFlash()).c_str());
  return kExitOk;
}

// The kind is chosen first: SetMode switches on the one chosen last.
HRESULT DeviceTriggerFlash::SetTrigger(long mode, const char** call) const {
  // If the camera refuses the kind, the enable bit is not touched. Off chooses no kind and goes
  // straight to clearing the bit.
  if (mode != TARN_TRIGGER_OFF) {
    *call = "ITarnTrigger::Trigger_SetTriggerMode";
    const HRESULT hr = m_trigger->Trigger_SetTriggerMode(mode);
    if (FAILED(hr)) return hr;
  }
  const ControlAnswer answer = ChangeModeBit(m_videoControl.Get(), m_pin.Get(), VideoControlFlag_ExternalTriggerEnable,
                                             mode != TARN_TRIGGER_OFF);
  *call = answer.call;
  return answer.hr;
}

// Flash_SetDelayDuration takes both times: the one not named keeps what the camera has.
HRESULT DeviceTriggerFlash::SetFlash(const ControlSetting& setting, const char** call) const {
  const ControlKind kind = setting.control->kind;
  if (kind == ControlKind::kFlashMode) {
    *call = "ITarnFlash::Flash_SetStrobeMode";
    return m_flash->Flash_SetStrobeMode(setting.value);
  }
  const bool delay = kind == ControlKind::kFlashDelay;
  // With a delay of 100 and a duration of 2000 in the camera, flash-delay=250 reads 2000 and sends
  // (250, 2000), while flash-duration=500 reads 100 and sends (100, 500).
  long other = 0;
  *call = delay ? "ITarnFlash::Flash_GetDuration" : "ITarnFlash::Flash_GetDelay";
  const HRESULT hr = delay ? m_flash->Flash_GetDuration(&other) : m_flash->Flash_GetDelay(&other);
  // Going on after a failed read would send 0 for the time that was not named.
  if (FAILED(hr)) return hr;
  *call = "ITarnFlash::Flash_SetDelayDuration";
  return delay ? m_flash->Flash_SetDelayDuration(setting.value, other)
               : m_flash->Flash_SetDelayDuration(other, setting.value);
}

// "software (mode 0x1008)"
std::string DeviceTriggerFlash::TakenTrigger() const {
  long mode = 0;
  const HRESULT hr = m_trigger->Trigger_GetTriggerMode(&mode);
  if (FAILED(hr)) return Unreadable("ITarnTrigger::Trigger_GetTriggerMode", hr);
  // A mode without a table entry is printed as its number alone.
  const TriggerKind* kind = ByValue(kTriggerKinds, PairModeOf(mode));
  return (kind != nullptr ? std::string(kind->text) + " " : std::string()) + "(mode " + Hex(mode) + ")";
}

// "high (strobe mode 0x2), delay 100 us, duration 2000 us"
std::string DeviceTriggerFlash::TakenFlash() const {
  // The first read that fails replaces the whole text, even when earlier reads succeeded.
  long mode = 0, delay = 0, duration = 0;
  HRESULT hr = m_flash->Flash_GetStrobeMode(&mode);
  if (FAILED(hr)) return Unreadable("ITarnFlash::Flash_GetStrobeMode", hr);
  hr = m_flash->Flash_GetDelay(&delay);
  if (FAILED(hr)) return Unreadable("ITarnFlash::Flash_GetDelay", hr);
  hr = m_flash->Flash_GetDuration(&duration);
  if (FAILED(hr)) return Unreadable("ITarnFlash::Flash_GetDuration", hr);
  // Only the low byte picks the word; a value outside the table, such as 3, prints as "(strobe
  // mode 0x3)" with no word before it.
  const StrobeMode* strobe = ByValue(kStrobeModes, mode & kStrobeModeBits);
  return (strobe != nullptr ? std::string(strobe->text) + " " : std::string()) + "(strobe mode " + Hex(mode) +
         "), delay " + std::to_string(delay) + " us, duration " + std::to_string(duration) + " us";
}

}  // namespace tarncap

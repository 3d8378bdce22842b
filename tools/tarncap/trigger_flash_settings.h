// The trigger and flash settings of `set`, made through the Tarn filter's own interfaces as an
// application makes them. trigger=software, rising or falling asks ITarnTrigger whether the camera
// has that kind, chooses it with Trigger_SetTriggerMode and switches it on with
// IAMVideoControl::SetMode (VideoControlFlag_ExternalTriggerEnable); trigger=off clears that bit.
// flash=off, low, high (active while triggered), low-free-run, high-free-run (active while running
// free) sets ITarnFlash's strobe mode; flash-delay=US and flash-duration=US set one of the flash's
// times with the other as it is. Each is followed by what the camera took.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>

#include "TarnCapture.h"
#include "tools/tarncap/control_setting.h"

namespace tarncap {

// The value a word of trigger= or flash= stands for; false for a word that is none of the kind's.
bool TriggerFlashWord(ControlKind kind, const std::string& word, long* value);
// The forms a trigger or flash setting takes, for messages: "trigger=off, ... or trigger=falling".
std::string TriggerFlashForms(ControlKind kind);

class DeviceTriggerFlash : public SettingFamily {
 public:
  explicit DeviceTriggerFlash(IBaseFilter* filter);

  // kExitOk, or with its message kExitControlNotOffered (the filter lacks the interface, the
  // camera the trigger kind), kExitOutOfRange (a time outside the camera's range) or
  // kExitControlRefused (the camera does not tell).
  int Check(const std::string& device, const ControlSetting& setting) const override;
  // kExitOk, or kExitControlRefused with the method's answer.
  int Make(const std::string& device, const ControlSetting& setting) const override;

 private:
  int CheckTrigger(const std::string& device, const ControlSetting& setting) const;
  int CheckFlashTime(const std::string& device, const ControlSetting& setting) const;
  HRESULT SetTrigger(long mode, const char** call) const;
  HRESULT SetFlash(const ControlSetting& setting, const char** call) const;
  std::string TakenTrigger() const;
  std::string TakenFlash() const;

  Microsoft::WRL::ComPtr<ITarnTrigger> m_trigger;
  Microsoft::WRL::ComPtr<ITarnFlash> m_flash;
  Microsoft::WRL::ComPtr<IAMVideoControl> m_videoControl;
  Microsoft::WRL::ComPtr<IPin> m_pin;
};

}  // namespace tarncap

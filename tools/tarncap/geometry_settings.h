// The image geometry settings of `set`, made through the Tarn filter's own interfaces: aoi=X,Y,W,H
// (ITarnAOI) and binning=N, subsampling=N (ITarnResample; N the factor in both directions, 1 for
// none). Each is followed by what the camera took and the format the pin has then.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>

#include "TarnCapture.h"
#include "tools/tarncap/control_setting.h"

namespace tarncap {

// Whether N is a factor of binning or subsampling (kind), and the factors as text for messages.
bool IsResampleFactor(ControlKind kind, long factor);
const char* ResampleFactorsText(ControlKind kind);

class DeviceGeometry : public SettingFamily {
 public:
  explicit DeviceGeometry(IBaseFilter* filter);

  // kExitOk, or with its message kExitControlNotOffered: the filter lacks the interface, or the
  // camera the factor in one of the directions. The camera judges the AOI when it is made.
  int Check(const std::string& device, const ControlSetting& setting) const override;
  // kExitOk, or kExitControlRefused with the method's answer.
  int Make(const std::string& device, const ControlSetting& setting) const override;

 private:
  HRESULT Set(const ControlSetting& setting, const char** call) const;
  std::string Taken(const ControlSetting& setting) const;
  std::string PinFormat() const;

  Microsoft::WRL::ComPtr<ITarnAOI> m_aoi;
  Microsoft::WRL::ComPtr<ITarnResample> m_resample;
  Microsoft::WRL::ComPtr<IPin> m_pin;
};

}  // namespace tarncap

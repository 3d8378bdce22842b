// "tn_AutoParameter": the automatic white balance's kind, its switch and its RGB colour model, one
// table row per command.
#include "sim/auto_parameters.h"
#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

enum class Does {
  Supported,     // answers the setting's supported mask
  SupportedFor,  // the same, for the kind named in the parameter (0: the current kind)
  Current,       // answers the setting's value
  Store,         // takes a value: one supported bit
  ReadSwitch,    // answers 1 while the library's white balance is on, else 0
  SetSwitch,     // 0 or 1 switches the library's white balance
};

struct AwbCommand {
  UINT command;
  Does does;
  ModeSetting AwbModel::*setting;
};

const AwbCommand kCommands[] = {
    {1, Does::Supported, &AwbModel::type},   {2, Does::Current, &AwbModel::type},
    {3, Does::Store, &AwbModel::type},       {4, Does::ReadSwitch, nullptr},
    {5, Does::SetSwitch, nullptr},           {6, Does::SupportedFor, &AwbModel::rgbModel},
    {7, Does::Current, &AwbModel::rgbModel}, {8, Does::Store, &AwbModel::rgbModel},
};

INT SupportedFor(SimCamera& camera, const CommandRecord& r, const ModeSetting& setting) {
  INT kind = 0;
  if (!r.Read(&kind)) return Fail(camera, kInvalidParameter, "the command needs a 4-byte record");
  if (kind != 0 && !camera.automatics.awb.type.Accepts(kind))
    return Fail(camera, kInvalidParameter, "no such white balance type");
  return r.Write(static_cast<INT>(setting.supported));
}

INT SetSwitch(SimCamera& camera, const CommandRecord& r) {
  INT on = 0;
  if (!r.Read(&on)) return Fail(camera, kInvalidParameter, "the command needs a 4-byte record");
  if (on != 0 && on != 1) return Fail(camera, kInvalidParameter, "the white balance is switched with 0 or 1");
  return SetAutoParameter(camera, kAutoWhiteBalance, on);
}

INT Run(SimCamera& camera, const AwbCommand& c, const CommandRecord& r) {
  AwbModel& awb = camera.automatics.awb;
  switch (c.does) {
    case Does::Supported:
      return r.Write(static_cast<INT>((awb.*c.setting).supported));
    case Does::SupportedFor:
      return SupportedFor(camera, r, awb.*c.setting);
    case Does::Current:
      return r.Write((awb.*c.setting).value);
    case Does::Store:
      return Store(camera, r, awb.*c.setting);
    case Does::ReadSwitch:
      return r.Write(static_cast<INT>(AutoParameterOn(camera, kAutoWhiteBalance) ? 1 : 0));
    case Does::SetSwitch:
      return SetSwitch(camera, r);
  }
  return UnknownCommand(camera);
}

INT AwbParameter(SimCamera& camera, UINT command, const CommandRecord& r) {
  for (const AwbCommand& c : kCommands)
    if (c.command == command) return Run(camera, c, r);
  return UnknownCommand(camera);
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_AutoParameter, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.awb.present; },
      [&](SimCamera& c) {
        return AwbParameter(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

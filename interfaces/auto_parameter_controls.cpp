/*
 * All methods share one camera entry point, AutoParameter, which takes a command number, a pointer
 * to a 4-byte value and its size. Read and Write build the operation for a command, and each
 * method pairs one of them with its error text. Only the color model query sends a value of the
 * caller's along with a read.
 */
#include "interfaces/auto_parameter_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnAutoParameter = {"ITarnAutoParameter", E_INVALIDARG};

// These numbers go to the camera as they are, so they must not be renumbered or reordered by
// position.
enum AwbCommand : UINT {
  kSupportedTypes = 1,
  kGetType = 2,
  kSetType = 3,
  kGetEnable = 4,
  kSetEnable = 5,
  kSupportedModels = 6,
  kGetModel = 7,
  kSetModel = 8,
};

// A read of one 4-byte value, sent as the value the local starts with (zero).
auto Read(AwbCommand command) {
  // Captures the command by value because the lambda is used after this function has returned.
  return [command](const CTarn& camera, INT* value) { return camera.AutoParameter(command, value, sizeof(*value)); };
}

auto Write(AwbCommand command, UINT value) {
  // The captured value is const inside the lambda, so a local copy supplies the writable memory
  // whose address is passed.
  return [command, value](const CTarn& camera) {
    UINT parameter = value;
    return camera.AutoParameter(command, &parameter, sizeof(parameter));
  };
}

}  // namespace

CTarnAutoParameterControls::CTarnAutoParameterControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAutoParameter) {}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_GetSupportedAWBTypes(UINT* types) {
  // The text has a %u, but no separate argument is given for it, unlike in the Set calls below.
  return Call(__func__).ReadNaming(Read(kSupportedTypes),
                                   "Using AutoParameter_GetSupportedAWBTypes: get supported AWB types and nTypes(%u),",
                                   types);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_GetAWBType(UINT* type) {
  return Call(__func__).ReadNaming(Read(kGetType), "Using AutoParameter_GetAWBType: get AWB type and nType(%u),", type);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_SetAWBType(UINT type) {
  // The type is passed twice: once into the operation for the camera and once for the %u of the
  // text.
  return Call(__func__).Set(Write(kSetType, type), "Using AutoParameter_SetAWBTypes: set AWB type and nType(%u)", type);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_GetEnableAWB(UINT* enable) {
  return Call(__func__).ReadNaming(Read(kGetEnable),
                                   "Using AutoParameter_GetEnableAWB: get enable AWB and nEnable(%u),", enable);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_SetEnableAWB(UINT enable) {
  // The value is sent unchanged, not reduced to 0 or 1.
  return Call(__func__).Set(Write(kSetEnable, enable),
                            "Using AutoParameter_SetEnableAWB: set enable AWB and nEnable(%u)", enable);
}

// The caller's value is the question the camera answers; the answer replaces it after success.
STDMETHODIMP CTarnAutoParameterControls::AutoParameter_GetSupportedRGBColorModelAWB(UINT* models) {
  // Read alone would send zero, so this lambda loads the caller's value first. It dereferences
  // models, which relies on ReadNaming checking the pointer before running it.
  return Call(__func__).ReadNaming(
      [models](const CTarn& c, INT* answer) {
        *answer = static_cast<INT>(*models);
        // With 4 in *models, answer holds 4 when the command is sent, and the camera's reply then
        // overwrites it in the same variable.
        return Read(kSupportedModels)(c, answer);
      },
      "Using AutoParameter_GetSupportedRGBColorModelAWB: get supported rgb color model AWB and nSupported(%u),",
      models);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_GetRGBColorModelAWB(UINT* model) {
  return Call(__func__).ReadNaming(
      Read(kGetModel), "Using AutoParameter_GetRGBColorModelAWB: get RGB color model AWB and nColorModel(%u),", model);
}

STDMETHODIMP CTarnAutoParameterControls::AutoParameter_SetRGBColorModelAWB(UINT model) {
  return Call(__func__).Set(Write(kSetModel, model),
                            "Using AutoParameter_SetRGBColorModelAWB: set color model AWB and nColorModel(%u)", model);
}

/*
 * Reads and sets the camera's colour conversion algorithm. Each call asks the camera for its
 * colour mode again and uses it as the key for the converter call, so a change of colour mode
 * between two calls is picked up without any notice to this class. The three reads share
 * ReadConverter and differ only in the answer they select.
 */
#include "interfaces/color_converter_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnColorConverter = {"ITarnColorConverter", E_INVALIDARG};

// Which of the three answers of "tn_GetColorConverter" a method asks for; the others are null.
enum class Converter { Current, Default, Supported };

// The camera's colour mode first: a converter belongs to a colour mode, and a failing mode query
// (negative) is the read's failure.
int ReadConverter(const CTarn& camera, Converter which, INT* out) {
  const int colorMode = camera.GetColorMode();
  if (colorMode < 0) return colorMode;
  // Exactly one of the three outputs is non-null. For Default the call becomes
  // GetColorConverter(colorMode, nullptr, out, nullptr).
  return camera.GetColorConverter(colorMode, which == Converter::Current ? out : nullptr,
                                  which == Converter::Default ? out : nullptr,
                                  which == Converter::Supported ? out : nullptr);
}

// Fails in the same way as the read: if the colour mode query gives -1, then -1 is the result and
// no converter is set.
int SetConverter(const CTarn& camera, long convertMode) {
  const int colorMode = camera.GetColorMode();
  if (colorMode < 0) return colorMode;
  return camera.SetColorConverter(colorMode, static_cast<INT>(convertMode));
}

}  // namespace

CTarnColorConverterControls::CTarnColorConverterControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnColorConverter) {}

STDMETHODIMP CTarnColorConverterControls::ColorConverter_SetMode(long convertMode) {
  // The cast makes the argument match %u, which a long does not; a mode of -1 would be printed as
  // 4294967295.
  return Call(__func__).Set([convertMode](CTarn& c) { return SetConverter(c, convertMode); },
                            "Using color converter: set the color converter mode and iConvertMode(%u),",
                            static_cast<unsigned>(convertMode));
}

STDMETHODIMP CTarnColorConverterControls::ColorConverter_GetCurrentMode(long* convertMode) {
  // The library fills an INT while the caller holds a long, so the lambda works on an INT pointer
  // and not on convertMode itself.
  return Call(__func__).ReadNaming([](CTarn& c, INT* v) { return ReadConverter(c, Converter::Current, v); },
                                   "Using color converter: get the current color converter mode and iConvertMode(%u),",
                                   convertMode);
}

STDMETHODIMP CTarnColorConverterControls::ColorConverter_GetDefaultMode(long* convertMode) {
  return Call(__func__).ReadNaming([](CTarn& c, INT* v) { return ReadConverter(c, Converter::Default, v); },
                                   "Using color converter: get the default color converter mode and iConvertMode(%u),",
                                   convertMode);
}

STDMETHODIMP CTarnColorConverterControls::ColorConverter_GetSupportedModes(long* modes) {
  return Call(__func__).ReadNaming(
      [](CTarn& c, INT* v) { return ReadConverter(c, Converter::Supported, v); },
      "Using color converter: get the supported color converter modes and iConvertMode(%u),", modes);
}

// ITarnColorConverter, ITarnColorTemperature, ITarnSaturation, ITarnSharpness,
// ITarnEdgeEnhancement, ITarnAutoParameter and ITarnCameraLUT: every method's result, outputs and
// library calls; the camera's refusals by the shape of each method; null pointers and tables
// longer than the camera's refused before the camera is asked.
#include "tests/colour_interfaces/colour_fixture.h"

namespace colour_interfaces_test {
namespace {

// Settings for the rows that need nothing particular of the camera. Their expected numbers, such
// as a colour temperature of 5000, a saturation of 100 and RGB model 1, are the simulated camera's
// starting values under these settings, so a change to those values shifts expectations throughout
// the tables.
const char kColor[] = "";
// Settings for a camera that refuses the colour features. The support questions for RGB models and
// saturation then succeed with 0, while reading the saturation range or the white balance type
// fails with E_FAIL. A row has a single settings field, so a row with its own text uses that text
// in place of this one.
const char kMono[] = "color = mono\n";

// Reads the model from the simulated camera, not through RGBModel_GetMode, because the two can
// differ: after RGBModel_SetMode(0) the interface answers 0 while the camera still holds 1. The
// row RGBModelSetModeNone depends on seeing the camera's side.
std::string RgbModel(const SimCameraState& s) { return Text(s.rgbModel); }
// Shows whether a temperature reached the camera. The range is 2000 to 10000 in steps of 100, so
// 6500 lies 45 steps above the minimum and is stored, while 6550 falls between two steps and the
// camera stays at 5000.
std::string Temperature(const SimCameraState& s) { return Text(s.colorTemperature); }
// Lets a row prove that a refused value changed nothing: 150 lies within 0 to 200 and is stored,
// but 250 is above the maximum, so the row expects E_FAIL together with the old value 100.
std::string Saturation(const SimCameraState& s) { return Text(s.saturation); }
// The sharpness range starts below zero, at -5, so the value has to keep its sign on the way to
// the camera. The row that sets -3 expects exactly "-3" here.
std::string Sharpness(const SimCameraState& s) { return Text(s.sharpness); }
// The accepted strengths run from 0 to 9. Setting 5 must show up here as 5, and setting 10, the
// first value above the range, must leave the starting 0.
std::string Edge(const SimCameraState& s) { return Text(s.edgeEnhancement); }
// Joins the type, the RGB model and the on/off state in this order, so a row also notices a setter
// that disturbs its neighbours. Setting type 2 must give "2,1,0", setting model 2 "1,2,0", and
// switching the white balance on "1,1,1".
std::string Awb(const SimCameraState& s) { return Text(s.awbType, s.awbRgbModel, s.autoWhiteBalance); }
// Covers only whether the table is switched on, not its entries. A table of 64 entries turns it to
// 1; one of 32 is refused by the camera and must leave it at 0.
std::string Lut(const SimCameraState& s) { return Text(s.lutEnabled); }

// Each row gives a name, the camera's settings, the call, its HRESULT, the outputs as text and the
// library calls in order, then for some setters a state reader and its text. A dash marks an
// output the call left untouched. In a comma expression only the last call's result counts;
// earlier calls show in the log unless it is cleared between them. Command 2 or 3 of
// tn_ColorTemperature appears twice where the support question and the value asked for share one
// command. The identity table holds i / 63, so entry 21 reads 0.333333, and entry 64 must stay
// untouched.
const CallRow kCalls[] = {
    // ITarnColorConverter: the converter of the camera's current colour mode.
    {"ConverterSetMode", kColor, SET(w.converter->ColorConverter_SetMode(2)), S_OK, "",
     "tn_SetColorMode(1, 32768); tn_SetColorConverter(1, 0, 2)"},
    {"ConverterSetModeNotSupported", kColor, SET(w.converter->ColorConverter_SetMode(4)), E_FAIL, "",
     "tn_SetColorMode(1, 32768); tn_SetColorConverter(1, 0, 4)"},
    {"ConverterGetCurrentMode", "color_converters = 0xA\n", GET(w.converter->ColorConverter_GetCurrentMode(&o.a), o.a),
     S_OK, "8", "tn_SetColorMode(1, 32768); tn_GetColorConverter(1, 0, p, null, null)"},
    {"ConverterGetDefaultMode", "color_converters = 0x6\n", GET(w.converter->ColorConverter_GetDefaultMode(&o.a), o.a),
     S_OK, "4", "tn_SetColorMode(1, 32768); tn_GetColorConverter(1, 0, null, p, null)"},
    {"ConverterGetSupportedModes", "color_converters = 0x6\n",
     GET(w.converter->ColorConverter_GetSupportedModes(&o.a), o.a), S_OK, "6",
     "tn_SetColorMode(1, 32768); tn_GetColorConverter(1, 0, null, null, p)"},

    // ITarnColorTemperature.
    {"RGBModelIsSupported", kColor, GET(w.color->RGBModel_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4)"},
    {"RGBModelIsSupportedOnMono", kMono, GET(w.color->RGBModel_IsSupported(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4)"},
    // A filter starts with "none" chosen until the slot's settings say otherwise.
    {"RGBModelGetMode", kColor, GET(w.color->RGBModel_GetMode(&o.a), o.a), S_OK, "0", ""},
    {"RGBModelGetModeAfterAModel", kColor,
     GET((w.color->RGBModel_SetMode(2), simctl_ClearCallLog(), w.color->RGBModel_GetMode(&o.a)), o.a), S_OK, "2",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4); tn_ColorTemperature(1, 4, p, 4)"},
    {"RGBModelSetMode", kColor, SET(w.color->RGBModel_SetMode(4)), S_OK, "",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4); tn_ColorTemperature(1, 1, p, 4)", RgbModel, "4"},
    {"RGBModelSetModeNotSupported", "rgb_models = 0x3\n", SET(w.color->RGBModel_SetMode(4)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4); tn_ColorTemperature(1, 1, p, 4)", RgbModel, "1"},
    // "None" is the filter's: the camera is not asked and keeps its model.
    {"RGBModelSetModeNone", kColor, SET(w.color->RGBModel_SetMode(0)), S_OK, "", "", RgbModel, "1"},
    {"RGBModelGetModeAfterNone", kColor, GET((w.color->RGBModel_SetMode(0), w.color->RGBModel_GetMode(&o.a)), o.a),
     S_OK, "0", ""},
    {"RGBModelGetDefaultMode", kColor, GET(w.color->RGBModel_GetDefaultMode(&o.a), o.a), S_OK, "1",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4); tn_ColorTemperature(1, 9, p, 4)"},
    {"RGBModelGetSupportedModes", "rgb_models = 0x5\n", GET(w.color->RGBModel_GetSupportedModes(&o.a), o.a), S_OK, "5",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 2, p, 4); tn_ColorTemperature(1, 2, p, 4)"},
    {"ColorTemperatureIsSupported", kColor, GET(w.color->ColorTemperature_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4)"},
    {"ColorTemperatureGetValue", kColor, GET(w.color->ColorTemperature_GetValue(&o.u), o.u), S_OK, "5000",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4); tn_ColorTemperature(1, 3, p, 4)"},
    {"ColorTemperatureSetValue", kColor, SET(w.color->ColorTemperature_SetValue(6500)), S_OK, "",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4); tn_ColorTemperature(1, 0, p, 4)", Temperature, "6500"},
    {"ColorTemperatureSetValueOffTheSteps", kColor, SET(w.color->ColorTemperature_SetValue(6550)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4); tn_ColorTemperature(1, 0, p, 4)", Temperature, "5000"},
    {"ColorTemperatureGetDefaultValue", kColor, GET(w.color->ColorTemperature_GetDefaultValue(&o.u), o.u), S_OK, "5000",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4); tn_ColorTemperature(1, 8, p, 4)"},
    {"ColorTemperatureGetRange", kColor, GET(w.color->ColorTemperature_GetRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), S_OK,
     "2000,10000,100",
     "tn_GetDLLVersion(); tn_ColorTemperature(1, 3, p, 4); tn_ColorTemperature(1, 5, p, 4); tn_ColorTemperature(1, 6, "
     "p, 4); "
     "tn_ColorTemperature(1, 7, p, 4)"},
    {"LensShadingSet", kColor, SET(w.color->ColorTemperature_SetLensShadingModel(2)), S_OK, "",
     "tn_ColorTemperature(1, 10, p, 4)"},
    {"LensShadingSetNotSupported", kColor, SET(w.color->ColorTemperature_SetLensShadingModel(4)), E_FAIL, "",
     "tn_ColorTemperature(1, 10, p, 4)"},
    {"LensShadingGet", kColor, GET(w.color->ColorTemperature_GetLensShadingModel(&o.u), o.u), S_OK, "1",
     "tn_ColorTemperature(1, 11, p, 4)"},
    {"LensShadingSupported", "lens_shading_models = 0x6\n",
     GET(w.color->ColorTemperature_GetLensShadingModelSupported(&o.u), o.u), S_OK, "6",
     "tn_ColorTemperature(1, 12, p, 4)"},
    {"LensShadingDefault", kColor, GET(w.color->ColorTemperature_GetLensShadingModelDefault(&o.u), o.u), S_OK, "1",
     "tn_ColorTemperature(1, 13, p, 4)"},

    // ITarnSaturation and ITarnSharpness.
    {"SaturationIsSupported", kColor, GET(w.saturation->Saturation_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4)"},
    {"SaturationIsSupportedOnMono", kMono, GET(w.saturation->Saturation_IsSupported(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4)"},
    {"SaturationGetValue", kColor, GET(w.saturation->Saturation_GetValue(&o.a), o.a), S_OK, "100",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4); tn_Saturation(1, 1, p, 4)"},
    {"SaturationSetValue", kColor, SET(w.saturation->Saturation_SetValue(150)), S_OK, "",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4); tn_Saturation(1, 6, p, 4)", Saturation, "150"},
    {"SaturationSetValueOutOfRange", kColor, SET(w.saturation->Saturation_SetValue(250)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4); tn_Saturation(1, 6, p, 4)", Saturation, "100"},
    {"SaturationGetDefaultValue", kColor, GET(w.saturation->Saturation_GetDefaultValue(&o.a), o.a), S_OK, "100",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4); tn_Saturation(1, 5, p, 4)"},
    {"SaturationGetRange", kColor, GET(w.saturation->Saturation_GetRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), S_OK,
     "0,200,1",
     "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4); tn_Saturation(1, 2, p, 4); tn_Saturation(1, 3, p, 4); "
     "tn_Saturation(1, 4, p, 4)"},
    {"SaturationGetRangeOnMono", kMono, GET(w.saturation->Saturation_GetRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), E_FAIL,
     "-,-,-", "tn_GetDLLVersion(); tn_Saturation(1, 0, p, 4)"},
    {"SharpnessIsSupported", kColor, GET(w.sharpness->Sharpness_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_Sharpness(1, 0, p, 4)"},
    {"SharpnessGetValue", kColor, GET(w.sharpness->Sharpness_GetValue(&o.a), o.a), S_OK, "0",
     "tn_GetDLLVersion(); tn_Sharpness(1, 0, p, 4); tn_Sharpness(1, 1, p, 4)"},
    {"SharpnessSetValue", kColor, SET(w.sharpness->Sharpness_SetValue(-3)), S_OK, "",
     "tn_GetDLLVersion(); tn_Sharpness(1, 0, p, 4); tn_Sharpness(1, 6, p, 4)", Sharpness, "-3"},
    {"SharpnessGetDefaultValue", kColor, GET(w.sharpness->Sharpness_GetDefaultValue(&o.a), o.a), S_OK, "0",
     "tn_GetDLLVersion(); tn_Sharpness(1, 0, p, 4); tn_Sharpness(1, 5, p, 4)"},
    {"SharpnessGetRange", kColor, GET(w.sharpness->Sharpness_GetRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), S_OK,
     "-5,10,1",
     "tn_GetDLLVersion(); tn_Sharpness(1, 0, p, 4); tn_Sharpness(1, 2, p, 4); tn_Sharpness(1, 3, p, 4); "
     "tn_Sharpness(1, 4, p, 4)"},

    // ITarnEdgeEnhancement.
    {"EdgeGetRange", kColor, GET(w.edge->GetEdgeEnhancementRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), S_OK, "0,9,1",
     "tn_EdgeEnhancement(1, 1, p, 12)"},
    {"EdgeGetDefault", kColor, GET(w.edge->GetEdgeEnhancementDefault(&o.u), o.u), S_OK, "0",
     "tn_EdgeEnhancement(1, 2, p, 4)"},
    {"EdgeGet", kColor, GET(w.edge->GetEdgeEnhancement(&o.u), o.u), S_OK, "0", "tn_EdgeEnhancement(1, 3, p, 4)"},
    {"EdgeSet", kColor, SET(w.edge->SetEdgeEnhancement(5)), S_OK, "", "tn_EdgeEnhancement(1, 4, p, 4)", Edge, "5"},
    {"EdgeSetOutOfRange", kColor, SET(w.edge->SetEdgeEnhancement(10)), E_FAIL, "", "tn_EdgeEnhancement(1, 4, p, 4)",
     Edge, "0"},

    // ITarnAutoParameter: switching the white balance on is the library's white balance.
    {"AwbGetSupportedTypes", "awb_types = 0x5\n", GET(w.awb->AutoParameter_GetSupportedAWBTypes(&o.u), o.u), S_OK, "5",
     "tn_AutoParameter(1, 1, p, 4)"},
    {"AwbGetType", kColor, GET(w.awb->AutoParameter_GetAWBType(&o.u), o.u), S_OK, "1", "tn_AutoParameter(1, 2, p, 4)"},
    {"AwbSetType", kColor, SET(w.awb->AutoParameter_SetAWBType(2)), S_OK, "", "tn_AutoParameter(1, 3, p, 4)", Awb,
     "2,1,0"},
    {"AwbSetTypeNotSupported", kColor, SET(w.awb->AutoParameter_SetAWBType(4)), E_FAIL, "",
     "tn_AutoParameter(1, 3, p, 4)", Awb, "1,1,0"},
    {"AwbGetEnable", kColor, GET(w.awb->AutoParameter_GetEnableAWB(&o.u), o.u), S_OK, "0",
     "tn_AutoParameter(1, 4, p, 4)"},
    {"AwbSetEnable", kColor, SET(w.awb->AutoParameter_SetEnableAWB(1)), S_OK, "", "tn_AutoParameter(1, 5, p, 4)", Awb,
     "1,1,1"},
    {"AwbGetEnableWhileOn", kColor,
     GET((w.awb->AutoParameter_SetEnableAWB(1), w.awb->AutoParameter_GetEnableAWB(&o.u)), o.u), S_OK, "1",
     "tn_AutoParameter(1, 5, p, 4); tn_AutoParameter(1, 4, p, 4)"},
    {"AwbGetSupportedRGBModelsOfTheCurrentType", "awb_rgb_models = 0x6\n",
     GET((o.u = 0, w.awb->AutoParameter_GetSupportedRGBColorModelAWB(&o.u)), o.u), S_OK, "6",
     "tn_AutoParameter(1, 6, p, 4)"},
    // The caller's value is the camera's question: a type the camera lacks is refused, and the
    // value stays the caller's.
    {"AwbGetSupportedRGBModelsOfAnUnknownType", kColor,
     GET((o.u = 4, w.awb->AutoParameter_GetSupportedRGBColorModelAWB(&o.u)), o.u), E_FAIL, "4",
     "tn_AutoParameter(1, 6, p, 4)"},
    {"AwbGetRGBModel", kColor, GET(w.awb->AutoParameter_GetRGBColorModelAWB(&o.u), o.u), S_OK, "1",
     "tn_AutoParameter(1, 7, p, 4)"},
    {"AwbSetRGBModel", kColor, SET(w.awb->AutoParameter_SetRGBColorModelAWB(2)), S_OK, "",
     "tn_AutoParameter(1, 8, p, 4)", Awb, "1,2,0"},
    {"AwbOnMono", kMono, GET(w.awb->AutoParameter_GetAWBType(&o.u), o.u), E_FAIL, "-", "tn_AutoParameter(1, 2, p, 4)"},

    // ITarnCameraLUT: 64 entries per channel; a read reaches the caller's tables after success.
    {"LutSet", kColor, SET(w.lut->SetCameraLUT(1, 64, o.lut[0], o.lut[1], o.lut[2])), S_OK, "",
     "tn_SetCameraLUT(1, 1, 64, p, p, p)", Lut, "1"},
    {"LutSetOff", kColor, SET(w.lut->SetCameraLUT(0, 0, o.lut[0], o.lut[1], o.lut[2])), S_OK, "",
     "tn_SetCameraLUT(1, 0, 0, p, p, p)", Lut, "0"},
    {"LutSetRefused", kColor, SET(w.lut->SetCameraLUT(1, 32, o.lut[0], o.lut[1], o.lut[2])), E_FAIL, "",
     "tn_SetCameraLUT(1, 1, 32, p, p, p)", Lut, "0"},
    {"LutGetIdentity", kColor,
     GET(w.lut->GetCameraLUT(1, 64, o.lut[0], o.lut[1], o.lut[2]), o.lut[0][0], o.lut[0][63], o.lut[2][21],
         o.lut[0][64], o.lut[2][64]),
     S_OK, "0,1,0.333333,-,-", "tn_GetCameraLUT(1, 1, 64, p, p, p)"},
    {"LutGetRefused", kColor,
     GET(w.lut->GetCameraLUT(1, 32, o.lut[0], o.lut[1], o.lut[2]), o.lut[0][0], o.lut[1][0], o.lut[2][0]), E_FAIL,
     "-,-,-", "tn_GetCameraLUT(1, 1, 32, p, p, p)"},
};
// Runs the shared CallTable tests once for each row above. The prefix Colour keeps these instances
// apart from those that focus_zoom_test.cpp makes of the same suite under its own prefix.
// GoogleTest needs the names from RowName to be unique within the instantiation and made of
// letters, digits and underscores only, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Colour, CallTable, ::testing::ValuesIn(kCalls), RowName<CallRow>);

// Each row makes one library function fail. The number picks the call by its second logged
// argument, such as command 7 of tn_ColorTemperature or mode 0x8000 of tn_SetColorMode; kAnyCall
// stands where that argument is no command. The values passed are ones the camera would accept,
// such as saturation 120 or temperature 6000, so the failure comes from the library call and not
// from the range. Support questions expect kReadsNo, all other rows kFails.
// ConverterColourModeQuery fails the colour mode call that comes before the converter is asked,
// and SharpnessGetRange fails the middle one of its three reads.
const FailureRow kFailures[] = {
    {"ConverterSetMode", kColor, "tn_SetColorConverter", kAnyCall, nullptr, SET(w.converter->ColorConverter_SetMode(2)),
     kFails},
    {"ConverterGetCurrentMode", kColor, "tn_GetColorConverter", kAnyCall, nullptr,
     GET(w.converter->ColorConverter_GetCurrentMode(&o.a), o.a), kFails},
    {"ConverterGetDefaultMode", kColor, "tn_GetColorConverter", kAnyCall, nullptr,
     GET(w.converter->ColorConverter_GetDefaultMode(&o.a), o.a), kFails},
    {"ConverterGetSupportedModes", kColor, "tn_GetColorConverter", kAnyCall, nullptr,
     GET(w.converter->ColorConverter_GetSupportedModes(&o.a), o.a), kFails},
    {"ConverterColourModeQuery", kColor, "tn_SetColorMode", 0x8000, nullptr,
     GET(w.converter->ColorConverter_GetCurrentMode(&o.a), o.a), kFails},
    {"RGBModelIsSupported", kColor, "tn_ColorTemperature", 2, nullptr,
     GET(w.color->RGBModel_IsSupported(o.q()), o.flag), kReadsNo},
    {"RGBModelGetModeAfterAModel", kColor, "tn_ColorTemperature", 4, nullptr,
     GET((w.color->RGBModel_SetMode(2), w.color->RGBModel_GetMode(&o.a)), o.a), kFails},
    {"RGBModelSetMode", kColor, "tn_ColorTemperature", 1, nullptr, SET(w.color->RGBModel_SetMode(2)), kFails},
    {"RGBModelGetDefaultMode", kColor, "tn_ColorTemperature", 9, nullptr,
     GET(w.color->RGBModel_GetDefaultMode(&o.a), o.a), kFails},
    {"ColorTemperatureIsSupported", kColor, "tn_ColorTemperature", 3, nullptr,
     GET(w.color->ColorTemperature_IsSupported(o.q()), o.flag), kReadsNo},
    {"ColorTemperatureSetValue", kColor, "tn_ColorTemperature", 0, nullptr,
     SET(w.color->ColorTemperature_SetValue(6000)), kFails},
    {"ColorTemperatureGetDefaultValue", kColor, "tn_ColorTemperature", 8, nullptr,
     GET(w.color->ColorTemperature_GetDefaultValue(&o.u), o.u), kFails},
    // The range's first values were read before the last failed: none of them is handed out.
    {"ColorTemperatureGetRange", kColor, "tn_ColorTemperature", 7, nullptr,
     GET(w.color->ColorTemperature_GetRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), kFails},
    {"LensShadingSet", kColor, "tn_ColorTemperature", 10, nullptr,
     SET(w.color->ColorTemperature_SetLensShadingModel(2)), kFails},
    {"LensShadingGet", kColor, "tn_ColorTemperature", 11, nullptr,
     GET(w.color->ColorTemperature_GetLensShadingModel(&o.u), o.u), kFails},
    {"LensShadingSupported", kColor, "tn_ColorTemperature", 12, nullptr,
     GET(w.color->ColorTemperature_GetLensShadingModelSupported(&o.u), o.u), kFails},
    {"LensShadingDefault", kColor, "tn_ColorTemperature", 13, nullptr,
     GET(w.color->ColorTemperature_GetLensShadingModelDefault(&o.u), o.u), kFails},
    {"SaturationIsSupported", kColor, "tn_Saturation", 0, nullptr,
     GET(w.saturation->Saturation_IsSupported(o.q()), o.flag), kReadsNo},
    {"SaturationGetValue", kColor, "tn_Saturation", 1, nullptr, GET(w.saturation->Saturation_GetValue(&o.a), o.a),
     kFails},
    {"SaturationSetValue", kColor, "tn_Saturation", 6, nullptr, SET(w.saturation->Saturation_SetValue(120)), kFails},
    {"SaturationGetDefaultValue", kColor, "tn_Saturation", 5, nullptr,
     GET(w.saturation->Saturation_GetDefaultValue(&o.a), o.a), kFails},
    {"SaturationGetRange", kColor, "tn_Saturation", 4, nullptr,
     GET(w.saturation->Saturation_GetRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), kFails},
    {"SharpnessIsSupported", kColor, "tn_Sharpness", 0, nullptr, GET(w.sharpness->Sharpness_IsSupported(o.q()), o.flag),
     kReadsNo},
    {"SharpnessGetValue", kColor, "tn_Sharpness", 1, nullptr, GET(w.sharpness->Sharpness_GetValue(&o.a), o.a), kFails},
    {"SharpnessSetValue", kColor, "tn_Sharpness", 6, nullptr, SET(w.sharpness->Sharpness_SetValue(2)), kFails},
    {"SharpnessGetDefaultValue", kColor, "tn_Sharpness", 5, nullptr,
     GET(w.sharpness->Sharpness_GetDefaultValue(&o.a), o.a), kFails},
    {"SharpnessGetRange", kColor, "tn_Sharpness", 3, nullptr,
     GET(w.sharpness->Sharpness_GetRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), kFails},
    {"EdgeGetRange", kColor, "tn_EdgeEnhancement", 1, nullptr,
     GET(w.edge->GetEdgeEnhancementRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), kFails},
    {"EdgeGetDefault", kColor, "tn_EdgeEnhancement", 2, nullptr, GET(w.edge->GetEdgeEnhancementDefault(&o.u), o.u),
     kFails},
    {"EdgeGet", kColor, "tn_EdgeEnhancement", 3, nullptr, GET(w.edge->GetEdgeEnhancement(&o.u), o.u), kFails},
    {"EdgeSet", kColor, "tn_EdgeEnhancement", 4, nullptr, SET(w.edge->SetEdgeEnhancement(3)), kFails},
    {"AwbGetSupportedTypes", kColor, "tn_AutoParameter", 1, nullptr,
     GET(w.awb->AutoParameter_GetSupportedAWBTypes(&o.u), o.u), kFails},
    {"AwbGetType", kColor, "tn_AutoParameter", 2, nullptr, GET(w.awb->AutoParameter_GetAWBType(&o.u), o.u), kFails},
    {"AwbSetType", kColor, "tn_AutoParameter", 3, nullptr, SET(w.awb->AutoParameter_SetAWBType(2)), kFails},
    {"AwbGetEnable", kColor, "tn_AutoParameter", 4, nullptr, GET(w.awb->AutoParameter_GetEnableAWB(&o.u), o.u), kFails},
    {"AwbSetEnable", kColor, "tn_AutoParameter", 5, nullptr, SET(w.awb->AutoParameter_SetEnableAWB(0)), kFails},
    {"AwbGetSupportedRGBModels", kColor, "tn_AutoParameter", 6, nullptr,
     GET(w.awb->AutoParameter_GetSupportedRGBColorModelAWB(&o.u), o.u), kFails},
    {"AwbGetRGBModel", kColor, "tn_AutoParameter", 7, nullptr, GET(w.awb->AutoParameter_GetRGBColorModelAWB(&o.u), o.u),
     kFails},
    {"AwbSetRGBModel", kColor, "tn_AutoParameter", 8, nullptr, SET(w.awb->AutoParameter_SetRGBColorModelAWB(2)),
     kFails},
    {"LutSet", kColor, "tn_SetCameraLUT", kAnyCall, nullptr,
     SET(w.lut->SetCameraLUT(1, 64, o.lut[0], o.lut[1], o.lut[2])), kFails},
    {"LutGet", kColor, "tn_GetCameraLUT", kAnyCall, nullptr,
     GET(w.lut->GetCameraLUT(1, 64, o.lut[0], o.lut[1], o.lut[2]), o.lut[0][0], o.lut[1][63], o.lut[2][10]), kFails},
};
// Runs the shared FailureTable tests over the rows above. Several rows have the same name as a row
// of kCalls, such as LutSet, which is allowed because they belong to another suite: names have to
// differ only within one instantiation.
INSTANTIATE_TEST_SUITE_P(Colour, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// These calls must return E_INVALIDARG. A range method gets one null pointer among valid ones, and
// its row also lists the other outputs, which must not be filled in part; the null moves between
// minimum, maximum and increment from row to row. For the tables, 65 is the first length above the
// camera's 64, and 0xFFFFFFFF is a length whose size in bytes no longer fits 32 bits. A table that
// is too short is a different case: 32 entries do reach the camera, which refuses them, so those
// rows stand in kCalls with E_FAIL.
const RefusalRow kRefusals[] = {
    {"ConverterGetCurrentMode", kColor, SET(w.converter->ColorConverter_GetCurrentMode(nullptr)), E_INVALIDARG},
    {"ConverterGetDefaultMode", kColor, SET(w.converter->ColorConverter_GetDefaultMode(nullptr)), E_INVALIDARG},
    {"ConverterGetSupportedModes", kColor, SET(w.converter->ColorConverter_GetSupportedModes(nullptr)), E_INVALIDARG},
    {"RGBModelIsSupported", kColor, SET(w.color->RGBModel_IsSupported(nullptr)), E_INVALIDARG},
    {"RGBModelGetMode", kColor, SET(w.color->RGBModel_GetMode(nullptr)), E_INVALIDARG},
    {"RGBModelGetDefaultMode", kColor, SET(w.color->RGBModel_GetDefaultMode(nullptr)), E_INVALIDARG},
    {"RGBModelGetSupportedModes", kColor, SET(w.color->RGBModel_GetSupportedModes(nullptr)), E_INVALIDARG},
    {"ColorTemperatureIsSupported", kColor, SET(w.color->ColorTemperature_IsSupported(nullptr)), E_INVALIDARG},
    {"ColorTemperatureGetValue", kColor, SET(w.color->ColorTemperature_GetValue(nullptr)), E_INVALIDARG},
    {"ColorTemperatureGetDefaultValue", kColor, SET(w.color->ColorTemperature_GetDefaultValue(nullptr)), E_INVALIDARG},
    {"ColorTemperatureGetRangeMinimum", kColor, GET(w.color->ColorTemperature_GetRange(nullptr, &o.v, &o.w), o.v, o.w),
     E_INVALIDARG},
    {"ColorTemperatureGetRangeIncrement", kColor,
     GET(w.color->ColorTemperature_GetRange(&o.u, &o.v, nullptr), o.u, o.v), E_INVALIDARG},
    {"LensShadingGet", kColor, SET(w.color->ColorTemperature_GetLensShadingModel(nullptr)), E_INVALIDARG},
    {"LensShadingSupported", kColor, SET(w.color->ColorTemperature_GetLensShadingModelSupported(nullptr)),
     E_INVALIDARG},
    {"LensShadingDefault", kColor, SET(w.color->ColorTemperature_GetLensShadingModelDefault(nullptr)), E_INVALIDARG},
    {"SaturationIsSupported", kColor, SET(w.saturation->Saturation_IsSupported(nullptr)), E_INVALIDARG},
    {"SaturationGetValue", kColor, SET(w.saturation->Saturation_GetValue(nullptr)), E_INVALIDARG},
    {"SaturationGetDefaultValue", kColor, SET(w.saturation->Saturation_GetDefaultValue(nullptr)), E_INVALIDARG},
    {"SaturationGetRangeMaximum", kColor, GET(w.saturation->Saturation_GetRange(&o.a, nullptr, &o.c), o.a, o.c),
     E_INVALIDARG},
    {"SharpnessIsSupported", kColor, SET(w.sharpness->Sharpness_IsSupported(nullptr)), E_INVALIDARG},
    {"SharpnessGetValue", kColor, SET(w.sharpness->Sharpness_GetValue(nullptr)), E_INVALIDARG},
    {"SharpnessGetDefaultValue", kColor, SET(w.sharpness->Sharpness_GetDefaultValue(nullptr)), E_INVALIDARG},
    {"SharpnessGetRangeMinimum", kColor, GET(w.sharpness->Sharpness_GetRange(nullptr, &o.b, &o.c), o.b, o.c),
     E_INVALIDARG},
    {"EdgeGetRangeIncrement", kColor, GET(w.edge->GetEdgeEnhancementRange(&o.u, &o.v, nullptr), o.u, o.v),
     E_INVALIDARG},
    {"EdgeGetDefault", kColor, SET(w.edge->GetEdgeEnhancementDefault(nullptr)), E_INVALIDARG},
    {"EdgeGet", kColor, SET(w.edge->GetEdgeEnhancement(nullptr)), E_INVALIDARG},
    {"AwbGetSupportedTypes", kColor, SET(w.awb->AutoParameter_GetSupportedAWBTypes(nullptr)), E_INVALIDARG},
    {"AwbGetType", kColor, SET(w.awb->AutoParameter_GetAWBType(nullptr)), E_INVALIDARG},
    {"AwbGetEnable", kColor, SET(w.awb->AutoParameter_GetEnableAWB(nullptr)), E_INVALIDARG},
    {"AwbGetSupportedRGBModels", kColor, SET(w.awb->AutoParameter_GetSupportedRGBColorModelAWB(nullptr)), E_INVALIDARG},
    {"AwbGetRGBModel", kColor, SET(w.awb->AutoParameter_GetRGBColorModelAWB(nullptr)), E_INVALIDARG},
    // Every table must be given, also on a monochrome camera; none may be longer than the camera's.
    {"LutSetWithoutBlue", kMono, SET(w.lut->SetCameraLUT(1, 64, o.lut[0], o.lut[1], nullptr)), E_INVALIDARG},
    {"LutSetWithoutRed", kColor, SET(w.lut->SetCameraLUT(1, 64, nullptr, o.lut[1], o.lut[2])), E_INVALIDARG},
    {"LutGetWithoutGreen", kColor,
     GET(w.lut->GetCameraLUT(1, 64, o.lut[0], nullptr, o.lut[2]), o.lut[0][0], o.lut[2][0]), E_INVALIDARG},
    {"LutSetLongerThanTheCameras", kColor, SET(w.lut->SetCameraLUT(1, 65, o.lut[0], o.lut[1], o.lut[2])), E_INVALIDARG},
    {"LutGetLongerThanTheCameras", kColor,
     GET(w.lut->GetCameraLUT(1, 65, o.lut[0], o.lut[1], o.lut[2]), o.lut[0][0], o.lut[0][64]), E_INVALIDARG},
    {"LutGetOfAllEntries", kColor, GET(w.lut->GetCameraLUT(1, 0xFFFFFFFFu, o.lut[0], o.lut[1], o.lut[2]), o.lut[0][0]),
     E_INVALIDARG},
};
// Runs the shared RefusalTable tests over the rows above. A row here has no field for library
// calls, so a call that is refused only after the camera has answered something belongs in kCalls,
// where the expected log can be written out.
INSTANTIATE_TEST_SUITE_P(Colour, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

// A refused model leaves "none" chosen: the camera is still not read for the current model.
TEST_F(ColourInterfacesTest, ARefusedModelLeavesNoneChosen) {
  // The mask 0x3 offers the models 1 and 2 only. That gives the test one model the camera refuses,
  // 4, and one it accepts, 2, without creating a second camera.
  Create("rgb_models = 0x3\n");
  // Chooses "none" explicitly, so the test does not lean on the filter's starting state. It is an
  // ASSERT because everything after it means nothing unless "none" was in force before the
  // refusal.
  ASSERT_EQ(color->RGBModel_SetMode(0), S_OK);
  // Model 4 shares no bit with 0x3, so the camera turns it down. The filter must take over a new
  // choice only after the camera has accepted it; storing 4, or any mark that a model is chosen,
  // before that would show in the next read.
  EXPECT_EQ(color->RGBModel_SetMode(4), E_FAIL);
  // The refused call has itself logged a version query, the support question and the attempt to
  // set the model. Clearing the log here leaves only what RGBModel_GetMode does, which is what the
  // later comparison with an empty log is about.
  simctl_ClearCallLog();
  // Starts from the sentinel rather than 0, because 0 is the expected answer: a call that returned
  // S_OK without writing its output would otherwise pass unnoticed.
  long model = kSentinel;
  // With "none" chosen the answer comes from the filter alone. Had the refused model counted as a
  // choice, this call would go on to read the camera's current model with command 4.
  EXPECT_EQ(color->RGBModel_GetMode(&model), S_OK);
  // The camera's own model cannot pass for this answer: the models it offers are 1 and 2, so a
  // value read from it would not be 0.
  EXPECT_EQ(model, 0);
  // The value alone would not show where it came from. An empty log proves that neither the
  // version query, nor the support question, nor the model read took place.
  EXPECT_EQ(LoggedCalls(), "");
  // A supported model after the refusal shows that "none" is not a dead end: the refusal must not
  // stop a later choice from being accepted and taking effect.
  ASSERT_EQ(color->RGBModel_SetMode(2), S_OK);
  // Now that a model is chosen, the same getter takes its other path and asks the camera, as the
  // row RGBModelGetModeAfterAModel traces call by call.
  EXPECT_EQ(color->RGBModel_GetMode(&model), S_OK);
  // The variable still held 0 from the earlier read, so a 2 can only have been written by this
  // second call.
  EXPECT_EQ(model, 2);
  // Checks the camera directly as well, because the getter's answer alone could not tell a model
  // that was merely remembered by the filter from one that the camera received.
  EXPECT_EQ(testing_support::CameraState().rgbModel, 2);
}

}  // namespace
}  // namespace colour_interfaces_test

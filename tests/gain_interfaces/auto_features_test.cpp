// ITarnAutoFeatures: every method's result, outputs and library calls, checked in the camera's
// state; every refusal of the camera is E_FAIL with the outputs left alone; null pointers are
// E_POINTER; the longest exposure reads back as set; measurement areas are cut to the image.
#include "tests/gain_interfaces/gain_fixture.h"

namespace gain_interfaces_test {
namespace {

// The default colour camera: 1280 x 1024, every automatic, the library's defaults (brightness
// reference 128, maximum gain 100, no exposure limit, speeds 50, offsets 0, range 0 to 100).
const char kCamera[] = "";
// One key line in the form Create appends to its [camera] section; the newline ends the key.
const char kMono[] = "color = mono\n";

// Order: reference, maximum gain, speed, longest exposure in ms. The defaults read "128,100,50,0".
// Because all four values are printed, a row that sets one of them also shows that the other three
// stayed: after a reference of 90 the text must be "90,100,50,0".
std::string Brightness(const SimCameraState& s) {
  return Text(s.autoBrightnessReference, s.autoBrightnessMaxGain, s.autoBrightnessSpeed, s.autoBrightnessMaxExposureMs);
}
// Order: red offset, blue offset, range minimum, range maximum, speed. Offsets of -12 and 7 on the
// default camera give "-12,7,0,100,50", which also proves the range and speed untouched.
std::string WhiteBalance(const SimCameraState& s) {
  return Text(s.autoWbOffsetRed, s.autoWbOffsetBlue, s.autoWbRangeMin, s.autoWbRangeMax, s.autoWbSpeed);
}
// The last two numbers are a width and a height, not the right and bottom edges; the expected
// texts of cut areas depend on this.
std::string Area(const SimRect& r) { return Text(r.x, r.y, r.width, r.height); }
std::string BrightnessArea(const SimCameraState& s) { return Area(s.autoBrightnessAoi); }
std::string WbArea(const SimCameraState& s) { return Area(s.autoWbAoi); }

// A row holds its name, camera keys, call, result, outputs and expected library calls; rows for
// setters add a state reader and the text it must give. The out-of-range rows still expect a
// library call: 256 and -51 are passed on, the camera refuses them, and the state text keeps its
// defaults. A minimum of -1 reaches the library as a null pointer, so the old minimum of 0 stays
// beside the new maximum of 70. Cut sizes are the image size less the origin: 1280 - 100 = 1180
// and 1024 - 100 = 924, or 1280 - 1200 = 80 and 1024 - 1000 = 24.
const CallRow kCalls[] = {
    {"SetAutoBrightnessReference", kCamera, SET(w.features->SetAutoBrightnessReference(90)), S_OK, "",
     "tn_SetAutoParameter(1, 32768, p, null)", Brightness, "90,100,50,0"},
    {"SetAutoBrightnessReferenceOutOfRange", kCamera, SET(w.features->SetAutoBrightnessReference(256)), E_FAIL, "",
     "tn_SetAutoParameter(1, 32768, p, null)", Brightness, "128,100,50,0"},
    {"GetAutoBrightnessReference", kCamera, GET(w.features->GetAutoBrightnessReference(&o.a), o.a), S_OK, "128",
     "tn_SetAutoParameter(1, 32769, p, p)"},
    // 20000 us reach the library as 20 ms.
    {"SetAutoBrightnessMaxExposure", kCamera, SET(w.features->SetAutoBrightnessMaxExposure(20000)), S_OK, "",
     "tn_SetAutoParameter(1, 32772, p, null)", Brightness, "128,100,50,20"},
    {"GetAutoBrightnessMaxExposure", kCamera, GET(w.features->GetAutoBrightnessMaxExposure(&o.a), o.a), S_OK, "0",
     "tn_SetAutoParameter(1, 32773, p, p)"},
    {"SetAutoBrightnessMaxGain", kCamera, SET(w.features->SetAutoBrightnessMaxGain(60)), S_OK, "",
     "tn_SetAutoParameter(1, 32770, p, null)", Brightness, "128,60,50,0"},
    {"GetAutoBrightnessMaxGain", kCamera, GET(w.features->GetAutoBrightnessMaxGain(&o.a), o.a), S_OK, "100",
     "tn_SetAutoParameter(1, 32771, p, p)"},
    {"SetAutoBrightnessSpeed", kCamera, SET(w.features->SetAutoBrightnessSpeed(5)), S_OK, "",
     "tn_SetAutoParameter(1, 32774, p, null)", Brightness, "128,100,5,0"},
    {"GetAutoBrightnessSpeed", kCamera, GET(w.features->GetAutoBrightnessSpeed(&o.a), o.a), S_OK, "50",
     "tn_SetAutoParameter(1, 32775, p, p)"},
    // The image AOI is read first; an area reaching beyond it is cut to it.
    {"SetAutoBrightnessAOI", kCamera, SET(w.features->SetAutoBrightnessAOI(100, 100, 2000, 2000)), S_OK, "",
     "tn_AOI(1, 2, p, 16); tn_AOI(1, 48, p, 16)", BrightnessArea, "100,100,1180,924"},
    {"SetAutoBrightnessAOIInsideTheImage", kCamera, SET(w.features->SetAutoBrightnessAOI(64, 32, 320, 240)), S_OK, "",
     "tn_AOI(1, 2, p, 16); tn_AOI(1, 48, p, 16)", BrightnessArea, "64,32,320,240"},
    {"GetAutoBrightnessAOI", kCamera, GET(w.features->GetAutoBrightnessAOI(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d),
     S_OK, "0,0,1280,1024", "tn_AOI(1, 49, p, 16)"},
    {"SetAutoWBGainOffsets", kCamera, SET(w.features->SetAutoWBGainOffsets(-12, 7)), S_OK, "",
     "tn_SetAutoParameter(1, 32776, p, p)", WhiteBalance, "-12,7,0,100,50"},
    {"SetAutoWBGainOffsetsOutOfRange", kCamera, SET(w.features->SetAutoWBGainOffsets(-51, 7)), E_FAIL, "",
     "tn_SetAutoParameter(1, 32776, p, p)", WhiteBalance, "0,0,0,100,50"},
    // The pair in one read.
    {"GetAutoWBGainOffsets", kCamera, GET(w.features->GetAutoWBGainOffsets(&o.a, &o.b), o.a, o.b), S_OK, "0,0",
     "tn_SetAutoParameter(1, 32777, p, p)"},
    // A monochrome camera has no white balance: its offsets are no -1.
    {"GetAutoWBGainOffsetsOnMono", kMono, GET(w.features->GetAutoWBGainOffsets(&o.a, &o.b), o.a, o.b), E_FAIL, "-,-",
     "tn_SetAutoParameter(1, 32777, p, p)"},
    {"SetAutoWBGainRange", kCamera, SET(w.features->SetAutoWBGainRange(20, 70)), S_OK, "",
     "tn_SetAutoParameter(1, 32778, p, p)", WhiteBalance, "0,0,20,70,50"},
    {"SetAutoWBGainRangeKeepingItsMinimum", kCamera, SET(w.features->SetAutoWBGainRange(-1, 70)), S_OK, "",
     "tn_SetAutoParameter(1, 32778, null, p)", WhiteBalance, "0,0,0,70,50"},
    {"GetAutoWBGainRange", kCamera, GET(w.features->GetAutoWBGainRange(&o.a, &o.b), o.a, o.b), S_OK, "0,100",
     "tn_SetAutoParameter(1, 32779, p, p)"},
    {"SetAutoWBSpeed", kCamera, SET(w.features->SetAutoWBSpeed(80)), S_OK, "", "tn_SetAutoParameter(1, 32780, p, null)",
     WhiteBalance, "0,0,0,100,80"},
    {"GetAutoWBSpeed", kCamera, GET(w.features->GetAutoWBSpeed(&o.a), o.a), S_OK, "50",
     "tn_SetAutoParameter(1, 32781, p, p)"},
    {"SetAutoWBAOI", kCamera, SET(w.features->SetAutoWBAOI(1200, 1000, 200, 200)), S_OK, "",
     "tn_AOI(1, 2, p, 16); tn_AOI(1, 50, p, 16)", WbArea, "1200,1000,80,24"},
    {"GetAutoWBAOI", kCamera, GET(w.features->GetAutoWBAOI(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), S_OK,
     "0,0,1280,1024", "tn_AOI(1, 51, p, 16)"},
};
// RowName turns the row's name into the test's name, and GoogleTest wants these unique within one
// instantiation and free of spaces and punctuation. The AutoFeatures prefix can be used again
// below because each table is a different test suite.
INSTANTIATE_TEST_SUITE_P(AutoFeatures, CallTable, ::testing::ValuesIn(kCalls), RowName<CallRow>);

// The tn_AOI commands that also appear as numbers in the call texts of kCalls. The failure rows
// need them because an area setter calls tn_AOI twice, first with command 2 to read the image AOI;
// naming the command aims the failure at the call that sets the area, not at that read.
constexpr int kAoiSetBrightness = 48, kAoiGetBrightness = 49, kAoiSetWb = 50, kAoiGetWb = 51;

// The arguments are ones the camera would accept, such as a reference of 90 or an area of 64, 32,
// 320, 240 inside the image, so a failure can be put down to the injected status and not to the
// value. The methods using tn_SetAutoParameter make a single library call, as kCalls shows, so
// kAnyCall is narrow enough for them. Getter rows list their outputs so that a value written
// despite the failure is noticed.
const FailureRow kFailures[] = {
    {"SetAutoBrightnessReference", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoBrightnessReference(90)), kFails},
    {"GetAutoBrightnessReference", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoBrightnessReference(&o.a), o.a), kFails},
    {"SetAutoBrightnessMaxExposure", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoBrightnessMaxExposure(20000)), kFails},
    {"GetAutoBrightnessMaxExposure", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoBrightnessMaxExposure(&o.a), o.a), kFails},
    {"SetAutoBrightnessMaxGain", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoBrightnessMaxGain(60)), kFails},
    {"GetAutoBrightnessMaxGain", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoBrightnessMaxGain(&o.a), o.a), kFails},
    {"SetAutoBrightnessSpeed", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoBrightnessSpeed(5)), kFails},
    {"GetAutoBrightnessSpeed", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoBrightnessSpeed(&o.a), o.a), kFails},
    {"SetAutoBrightnessAOI", kCamera, "tn_AOI", kAoiSetBrightness, nullptr,
     SET(w.features->SetAutoBrightnessAOI(64, 32, 320, 240)), kFails},
    {"GetAutoBrightnessAOI", kCamera, "tn_AOI", kAoiGetBrightness, nullptr,
     GET(w.features->GetAutoBrightnessAOI(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), kFails},
    {"SetAutoWBGainOffsets", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoWBGainOffsets(-12, 7)), kFails},
    {"GetAutoWBGainOffsets", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoWBGainOffsets(&o.a, &o.b), o.a, o.b), kFails},
    {"SetAutoWBGainRange", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.features->SetAutoWBGainRange(20, 70)), kFails},
    {"GetAutoWBGainRange", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.features->GetAutoWBGainRange(&o.a, &o.b), o.a, o.b), kFails},
    {"SetAutoWBSpeed", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr, SET(w.features->SetAutoWBSpeed(80)), kFails},
    {"GetAutoWBSpeed", kCamera, "tn_SetAutoParameter", kAnyCall, nullptr, GET(w.features->GetAutoWBSpeed(&o.a), o.a),
     kFails},
    {"SetAutoWBAOI", kCamera, "tn_AOI", kAoiSetWb, nullptr, SET(w.features->SetAutoWBAOI(64, 32, 320, 240)), kFails},
    {"GetAutoWBAOI", kCamera, "tn_AOI", kAoiGetWb, nullptr,
     GET(w.features->GetAutoWBAOI(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), kFails},
};
INSTANTIATE_TEST_SUITE_P(AutoFeatures, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// Each row passes one null pointer. Where a method has further outputs, GET lists them, so a
// method that filled some before finding the null would be caught; getters with one output have
// nothing left to list and use SET. The two area getters share the four positions between them: x
// and height for brightness, y and width for white balance. A new getter needs a row here as well
// as in the two tables above.
const RefusalRow kRefusals[] = {
    {"GetAutoBrightnessReference", kCamera, SET(w.features->GetAutoBrightnessReference(nullptr)), E_POINTER},
    {"GetAutoBrightnessMaxExposure", kCamera, SET(w.features->GetAutoBrightnessMaxExposure(nullptr)), E_POINTER},
    {"GetAutoBrightnessMaxGain", kCamera, SET(w.features->GetAutoBrightnessMaxGain(nullptr)), E_POINTER},
    {"GetAutoBrightnessSpeed", kCamera, SET(w.features->GetAutoBrightnessSpeed(nullptr)), E_POINTER},
    {"GetAutoBrightnessAOINullX", kCamera,
     GET(w.features->GetAutoBrightnessAOI(nullptr, &o.b, &o.c, &o.d), o.b, o.c, o.d), E_POINTER},
    {"GetAutoBrightnessAOINullHeight", kCamera,
     GET(w.features->GetAutoBrightnessAOI(&o.a, &o.b, &o.c, nullptr), o.a, o.b, o.c), E_POINTER},
    {"GetAutoWBGainOffsetsNullRed", kCamera, GET(w.features->GetAutoWBGainOffsets(nullptr, &o.b), o.b), E_POINTER},
    {"GetAutoWBGainOffsetsNullBlue", kCamera, GET(w.features->GetAutoWBGainOffsets(&o.a, nullptr), o.a), E_POINTER},
    {"GetAutoWBGainRangeNullMinimum", kCamera, GET(w.features->GetAutoWBGainRange(nullptr, &o.b), o.b), E_POINTER},
    {"GetAutoWBGainRangeNullMaximum", kCamera, GET(w.features->GetAutoWBGainRange(&o.a, nullptr), o.a), E_POINTER},
    {"GetAutoWBSpeed", kCamera, SET(w.features->GetAutoWBSpeed(nullptr)), E_POINTER},
    {"GetAutoWBAOINullY", kCamera, GET(w.features->GetAutoWBAOI(&o.a, nullptr, &o.c, &o.d), o.a, o.c, o.d), E_POINTER},
    {"GetAutoWBAOINullWidth", kCamera, GET(w.features->GetAutoWBAOI(&o.a, &o.b, nullptr, &o.d), o.a, o.b, o.d),
     E_POINTER},
};
INSTANTIATE_TEST_SUITE_P(AutoFeatures, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

// The library keeps milliseconds: every whole number of microseconds up to its limit of 1000 ms
// comes back as it was set.
TEST_F(GainInterfacesTest, TheLongestExposureReadsBackInMicrosecondsAsSet) {
  Create();
  // Most of these are fractions of a millisecond that binary floating point cannot hold exactly:
  // 1001 us is 1.001 ms and 333333 us is 333.333 ms. A conversion back that cut off instead of
  // rounding could come out one microsecond short. The last value, 1000000 us, is the limit of
  // 1000 ms itself and must still be accepted.
  for (long microseconds : {1L, 999L, 1001L, 4097L, 20000L, 333333L, 999999L, 1000000L}) {
    ASSERT_EQ(features->SetAutoBrightnessMaxExposure(microseconds), S_OK) << microseconds;
    // Set anew in each round, so a getter that writes nothing cannot pass by leaving the previous
    // round's value.
    long back = kSentinel;
    EXPECT_EQ(features->GetAutoBrightnessMaxExposure(&back), S_OK);
    EXPECT_EQ(back, microseconds);
  }
}

// The areas use the image AOI's coordinates: a part outside it is cut off. The image AOI comes
// from the camera's stored parameter set.
TEST_F(GainInterfacesTest, MeasurementAreasAreCutToTheImageAoi) {
  // The value is itself a setting: everything after the first equals sign is the text of the
  // stored set. It describes an image AOI that does not start at 0, 0, so the left and top edges
  // get tested too.
  Create("stored_parameter_set_text = image_aoi = 64, 32, 640, 480\n");
  ASSERT_EQ(capture->ParameterSetCommand(1, nullptr, 0), S_OK);
  // Everything below is worked out from this AOI, whose right edge is 64 + 640 = 704 and bottom
  // edge 32 + 480 = 512. Were the set not loaded, the later numbers would mean nothing, so the
  // test stops here.
  ASSERT_EQ(Area(testing_support::CameraState().imageAoi), "64,32,640,480");
  // The request covers the whole image and reaches past it on all four sides, so what remains is
  // the image AOI itself, with the origin moved from 0, 0 to 64, 32.
  EXPECT_EQ(features->SetAutoBrightnessAOI(0, 0, 2000, 2000), S_OK);
  EXPECT_EQ(BrightnessArea(testing_support::CameraState()), "64,32,640,480");
  // Only the right and bottom are cut: 704 - 600 = 104 wide and 512 - 400 = 112 high, with the
  // origin kept.
  EXPECT_EQ(features->SetAutoWBAOI(600, 400, 200, 200), S_OK);
  EXPECT_EQ(WbArea(testing_support::CameraState()), "600,400,104,112");
  // The origin 800, 600 lies beyond both 704 and 512, so nothing of the area is left. The call
  // must fail, and the check after it shows that the area set before stays in force.
  EXPECT_EQ(features->SetAutoWBAOI(800, 600, 100, 100), E_FAIL) << "an area outside the image is empty";
  EXPECT_EQ(WbArea(testing_support::CameraState()), "600,400,104,112");
}

}  // namespace
}  // namespace gain_interfaces_test

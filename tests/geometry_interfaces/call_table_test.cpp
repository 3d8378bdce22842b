// One row per method of the four geometry interfaces on a prepared camera (the image AOI at
// (64, 32), 640 x 480, measurement areas inside it): the HRESULT, the camera call the method makes
// (a call-log prefix, how often) and what it handed out; a set shows the camera's image AOI and
// the size of the pin's format after it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "tests/geometry_interfaces/interface_fixture.h"

namespace geometry_interfaces_test {
namespace {

// Makes one interface call per row against a simulated camera and compares the HRESULT, a text
// made from the results, and the number of matching call-log lines. CallTable creates the camera
// with the row's keys, prepares its geometry and then runs the row's call, so the expected texts
// all start from that prepared state. Small helpers produce the text, from the outputs for a
// getter and from the camera's own state for a set. A second suite, SupportQueries, takes its rows
// from a shared table and gives each capability query two cameras, one with the query's bit alone
// and one with the other bits.
struct CallRow {
  const char* name;
  // Settings for the camera, handed to Create before the call; an empty string adds none.
  const char* cameraKeys;
  // A plain function pointer is enough here, as the outer lambdas capture nothing. The inner ones
  // capture g by reference and run before the call returns.
  HRESULT (*call)(const Interfaces& g, std::string* out);
  HRESULT result;
  const char* cameraCall;  // prefix of the call-log line; null: the camera is not called
  // Zero is an expectation too: the row for a camera without formats requires that no list call is
  // made.
  int times;
  const char* out;
};

// googletest finds this through the namespace of CallRow and prints the row's name as the
// parameter. Without it a failure would show the struct as raw bytes.
void PrintTo(const CallRow& row, std::ostream* os) { *os << row.name; }

// Method is any callable that takes the minimum and maximum pointers in this order, so one helper
// serves the four range getters.
template <class Method>
HRESULT ReadRange(std::string* out, Method method) {
  // Both start at the sentinel, so a value the method did not write shows up in the text instead
  // of passing as a number.
  Out<long> minimum, maximum;
  const HRESULT hr = method(&minimum.value, &maximum.value);
  *out = minimum.Text() + ".." + maximum.Text();
  return hr;
}

// The geometry after a set.
HRESULT Changed(const Interfaces& g, std::string* out, HRESULT hr) {
  *out = GeometryState(g.filter);
  // The set ran while the argument hr was being evaluated, so the text above shows the state after
  // it. This holds for a failed set as well, which is how the refused size row shows that nothing
  // changed.
  return hr;
}
// Reads the area from the simulated camera and not through the getter, so a set is judged by what
// reached the camera.
HRESULT BrightnessArea(std::string* out, HRESULT hr) {
  *out = Str(testing_support::CameraState().autoBrightnessAoi);
  return hr;
}
HRESULT WbArea(std::string* out, HRESULT hr) {
  *out = Str(testing_support::CameraState().autoWbAoi);
  return hr;
}

// The ids of the entries the camera wrote into a list with room for 16.
HRESULT FormatIds(const Interfaces& g, std::string* out) {
  // More room than the nine formats the camera reports, so zeroed entries remain behind the last
  // one.
  constexpr UINT kRoom = 16;
  // The zero fill matters to the loop below, which takes a width of 0 as the end of the list. It
  // also makes a failed call yield an empty text.
  BYTE buffer[24 + 192 * kRoom] = {};
  auto* list = reinterpret_cast<TARN_IMAGE_FORMAT_LIST*>(buffer);
  list->entrySize = sizeof(TARN_IMAGE_FORMAT_INFO);
  list->entryCount = kRoom;
  const HRESULT hr = g.formats->ImageFormat_GetList(list, sizeof(buffer));
  // The room is tested first, so a completely filled list does not lead to a read past the last
  // entry.
  for (UINT i = 0; i < kRoom && list->formats[i].width != 0; ++i)
    *out += (i == 0 ? "" : ",") + std::to_string(list->formats[i].formatId);
  return hr;
}

HRESULT ScalerSteps(const Interfaces& g, std::string* out) {
  // Zeroed so that a call that writes nothing gives "0 steps 0.0..0.0", the text expected without
  // a scaler.
  BYTE info[128] = {};
  const HRESULT hr = g.scaler->GetSensorScalerInfo(info, sizeof(info));
  INT steps = 0;
  // The text keeps three characters of each number: std::to_string(2.0) is "2.000000" and becomes
  // "2.0". That suits values from 0 up to, but not including, 10.
  double minimum = 0, maximum = 0;
  // The fields are read at fixed byte offsets, 4 for the step count and 16 and 24 for the two
  // doubles. memcpy does this without asking for any alignment of the byte buffer.
  std::memcpy(&steps, info + 4, sizeof(steps));
  std::memcpy(&minimum, info + 16, sizeof(minimum));
  std::memcpy(&maximum, info + 24, sizeof(maximum));
  *out = std::to_string(steps) + " steps " + std::to_string(minimum).substr(0, 3) + ".." +
         std::to_string(maximum).substr(0, 3);
  return hr;
}

// Gives the camera a scaler, which reports 2 steps from 1.0 to 2.0. Setting it to 2.0 halves the
// prepared AOI of 64,32,640,480 to 32,16,320,240. Without this key the information query ends in
// ERROR_NOT_FOUND.
constexpr char kScaler[] = "sensor_scaler = 1:2:0.5";

// Each call prefix ends in a comma or a closing parenthesis, so "tn_AOI(1, 1," does not also count
// "tn_AOI(1, 17,". Keep that when adding rows. The two format sets expect the new size centred in
// the largest AOI of 1280 x 1024: 320 x 240 lands at (1280 - 320) / 2 = 480 and (1024 - 240) / 2 =
// 392, and 640 x 480 at 320 and 272.
const CallRow kRows[] = {
    // ITarnAOI
    {"IsArbitraryAOISupported", "",
     [](const Interfaces& g, std::string* o) {
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.aoi->AOI_IsArbitraryAOISupported(v); });
     },
     S_OK, "tn_ImageFormat(1, 4,", 1, "1"},
    {"IsArbitraryAOISupportedUnknownToTheLibrary", "arbitrary_aoi = unknown",
     [](const Interfaces& g, std::string* o) {
       // A library that does not know the query counts as supporting it here.
       // ImageFormat_GetArbitraryAOISupported meets the same camera setting with E_FAIL.
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.aoi->AOI_IsArbitraryAOISupported(v); });
     },
     S_OK, "tn_ImageFormat(1, 4,", 1, "1"},
    {"GetImageAOI", "",
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetImageAOI(v); });
     },
     S_OK, "tn_AOI(1, 2,", 1, "64,32,640,480"},
    {"GetImageAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       // The RECT form gives edges and not a size: 64 + 640 = 704 and 32 + 480 = 512.
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetImageAOIRect(v); });
     },
     S_OK, "tn_AOI(1, 2,", 1, "64,32,704,512"},
    {"SetImageAOI", "",
     [](const Interfaces& g, std::string* o) {
       TARN_AOI_RECT r = {32, 16, 320, 240};
       // The expected text shows the pin's format following the camera to 320x240, not just the
       // AOI.
       return Changed(g, o, g.aoi->AOI_SetImageAOI(&r));
     },
     S_OK, "tn_AOI(1, 1,", 1, "aoi 32,16,320,240 format 320x240"},
    {"SetImageAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       // The same area as in the row before, given as edges: 352 - 32 = 320 wide and 256 - 16 =
       // 240 high.
       RECT r = {32, 16, 352, 256};
       return Changed(g, o, g.aoi->AOI_SetImageAOIRect(&r));
     },
     S_OK, "tn_AOI(1, 1,", 1, "aoi 32,16,320,240 format 320x240"},
    {"GetAutoBrightnessAOI", "",
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetAutoBrightnessAOI(v); });
     },
     S_OK, "tn_AOI(1, 49,", 1, "100,50,200,100"},
    {"GetAutoBrightnessAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       // Edges again: 100 + 200 = 300 and 50 + 100 = 150.
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetAutoBrightnessAOIRect(v); });
     },
     S_OK, "tn_AOI(1, 49,", 1, "100,50,300,150"},
    // A measurement area is the part of the request inside the image AOI.
    {"SetAutoBrightnessAOI", "",
     [](const Interfaces& g, std::string* o) {
       TARN_AOI_RECT r = {0, 0, 2000, 2000};
       return BrightnessArea(o, g.aoi->AOI_SetAutoBrightnessAOI(&r));
     },
     S_OK, "tn_AOI(1, 48,", 1, "64,32,640,480"},
    {"SetAutoBrightnessAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       RECT r = {0, 0, 2000, 2000};
       return BrightnessArea(o, g.aoi->AOI_SetAutoBrightnessAOIRect(&r));
     },
     S_OK, "tn_AOI(1, 48,", 1, "64,32,640,480"},
    {"GetAutoWBAOI", "",
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetAutoWBAOI(v); });
     },
     S_OK, "tn_AOI(1, 51,", 1, "120,60,100,50"},
    {"GetAutoWBAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetAutoWBAOIRect(v); });
     },
     S_OK, "tn_AOI(1, 51,", 1, "120,60,220,110"},
    {"SetAutoWBAOI", "",
     [](const Interfaces& g, std::string* o) {
       // This area ends at 120 and 60, well inside the image AOI, so it arrives unchanged.
       TARN_AOI_RECT r = {100, 50, 20, 10};
       return WbArea(o, g.aoi->AOI_SetAutoWBAOI(&r));
     },
     S_OK, "tn_AOI(1, 50,", 1, "100,50,20,10"},
    {"SetAutoWBAOIRect", "",
     [](const Interfaces& g, std::string* o) {
       // The image AOI ends at 64 + 640 = 704 and 32 + 480 = 512. Of this request 704 - 700 = 4
       // columns and 512 - 500 = 12 rows remain.
       RECT r = {700, 500, 800, 600};
       return WbArea(o, g.aoi->AOI_SetAutoWBAOIRect(&r));
     },
     S_OK, "tn_AOI(1, 50,", 1, "700,500,4,12"},
    {"GetIncPosX", "",
     [](const Interfaces& g, std::string* o) {
       // The X and Y steps come from the same camera query, 17; each getter passes on its own half
       // of the pair.
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncPosX(v); });
     },
     S_OK, "tn_AOI(1, 17,", 1, "4"},
    {"GetIncPosY", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncPosY(v); });
     },
     S_OK, "tn_AOI(1, 17,", 1, "2"},
    {"GetIncSizeX", "",
     [](const Interfaces& g, std::string* o) {
       // A width has to move in steps of 8 from the minimum of 32. The refused size row relies on
       // this: 322 - 32 = 290 is not a multiple of 8.
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncSizeX(v); });
     },
     S_OK, "tn_AOI(1, 18,", 1, "8"},
    {"GetIncSizeY", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncSizeY(v); });
     },
     S_OK, "tn_AOI(1, 18,", 1, "2"},
    {"GetMinMaxPosX", "",
     [](const Interfaces& g, std::string* o) {
       // The highest position leaves room for the current width: 1280 - 640 = 640. For Y it is
       // 1024 - 480 = 544.
       return ReadRange(o, [&](long* a, long* b) { return g.aoi->AOI_GetMinMaxPosX(a, b); });
     },
     S_OK, "tn_AOI(1, 9,", 1, "0..640"},
    {"GetMinMaxPosY", "",
     [](const Interfaces& g, std::string* o) {
       return ReadRange(o, [&](long* a, long* b) { return g.aoi->AOI_GetMinMaxPosY(a, b); });
     },
     S_OK, "tn_AOI(1, 7,", 1, "0..544"},
    {"GetMinMaxSizeX", "",
     [](const Interfaces& g, std::string* o) {
       // The maximum is the full 1280, not reduced by the current position of 64.
       return ReadRange(o, [&](long* a, long* b) { return g.aoi->AOI_GetMinMaxSizeX(a, b); });
     },
     S_OK, "tn_AOI(1, 16,", 1, "32..1280"},
    {"GetMinMaxSizeY", "",
     [](const Interfaces& g, std::string* o) {
       return ReadRange(o, [&](long* a, long* b) { return g.aoi->AOI_GetMinMaxSizeY(a, b); });
     },
     S_OK, "tn_AOI(1, 8,", 1, "4..1024"},
    {"GenericRead", "",
     [](const Interfaces& g, std::string* o) {
       TARN_AOI_PAIR size = {};
       const HRESULT hr = g.aoi->AOI_Generic(TARN_AOI_GET_SIZE, &size, sizeof(size));
       *o = std::to_string(size.x) + "x" + std::to_string(size.y) + ", " + GeometryState(g.filter);
       return hr;
     },
     S_OK, "tn_AOI(1, 6,", 1, "640x480, aoi 64,32,640,480 format 640x480"},
    {"GenericSizeSet", "",
     [](const Interfaces& g, std::string* o) {
       TARN_AOI_PAIR size = {320, 240};
       // A size set keeps the position at 64,32 and still has to bring the pin's format along.
       return Changed(g, o, g.aoi->AOI_Generic(TARN_AOI_SET_SIZE, &size, sizeof(size)));
     },
     S_OK, "tn_AOI(1, 5,", 1, "aoi 64,32,320,240 format 320x240"},

    // ITarnResample
    {"Subsampling_SetMode", "",
     [](const Interfaces& g, std::string* o) {
       // The two flags reach the camera combined as 3. Both directions are halved, position
       // included: 64,32,640,480 becomes 32,16,320,240.
       return Changed(g, o, g.resample->Subsampling_SetMode(TARN_RESAMPLE_2X_VERTICAL | TARN_RESAMPLE_2X_HORIZONTAL));
     },
     S_OK, "tn_SetSubSampling(1, 3)", 1, "aoi 32,16,320,240 format 320x240"},
    {"Subsampling_GetMode", "",
     [](const Interfaces& g, std::string* o) {
       // The current mode is read through the entry point that also sets it, with 32768 (0x8000)
       // in place of a mode.
       return Read<long>(o, [&](long* v) { return g.resample->Subsampling_GetMode(v); });
     },
     S_OK, "tn_SetSubSampling(1, 32768)", 1, "0"},
    {"Subsampling_GetVerticalResolution", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Subsampling_GetVerticalResolution(v); });
     },
     S_OK, "tn_SetBinning(1, 32768)", 1, "1"},
    {"Subsampling_GetHorizontalResolution", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Subsampling_GetHorizontalResolution(v); });
     },
     S_OK, "tn_SetSubSampling(1, 32768)", 1, "1"},
    {"Binning_SetMode", "",
     [](const Interfaces& g, std::string* o) {
       // Just the horizontal values are halved, 64 to 32 and 640 to 320; the vertical 32 and 480
       // stay.
       return Changed(g, o, g.resample->Binning_SetMode(TARN_RESAMPLE_2X_HORIZONTAL));
     },
     S_OK, "tn_SetBinning(1, 2)", 1, "aoi 32,32,320,480 format 320x480"},
    {"Binning_GetMode", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetMode(v); });
     },
     S_OK, "tn_SetBinning(1, 32768)", 1, "0"},
    {"Binning_GetVerticalResolution", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetVerticalResolution(v); });
     },
     S_OK, "tn_SetSubSampling(1, 32768)", 1, "1"},
    {"Binning_GetHorizontalResolution", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetHorizontalResolution(v); });
     },
     S_OK, "tn_SetBinning(1, 32768)", 1, "1"},
    {"Binning_GetImageWidth", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetImageWidth(v); });
     },
     S_OK, "tn_AOI(1, 6,", 1, "640"},
    {"Binning_GetImageHeight", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetImageHeight(v); });
     },
     S_OK, "tn_AOI(1, 6,", 1, "480"},

    // ITarnScaler
    {"SetSensorScaler", kScaler,
     [](const Interfaces& g, std::string* o) { return Changed(g, o, g.scaler->SetSensorScaler(1, 2.0)); }, S_OK,
     "tn_SetSensorScaler(1, 1, 2)", 1, "aoi 32,16,320,240 format 320x240"},
    {"GetSensorScalerInfo", kScaler, ScalerSteps, S_OK, "tn_GetSensorScalerInfo(1,", 1, "2 steps 1.0..2.0"},
    {"GetSensorScalerInfoWithoutAScaler", "", ScalerSteps, HRESULT_FROM_WIN32(ERROR_NOT_FOUND),
     "tn_GetSensorScalerInfo(1,", 1, "0 steps 0.0..0.0"},
    {"GetScalerImageWidth", "",
     [](const Interfaces& g, std::string* o) {
       // The row has no scaler key: the width is taken from the AOI size query and does not depend
       // on a scaler.
       return Read<long>(o, [&](long* v) { return g.scaler->GetScalerImageWidth(v); });
     },
     S_OK, "tn_AOI(1, 6,", 1, "640"},
    {"GetScalerImageHeight", "",
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.scaler->GetScalerImageHeight(v); });
     },
     S_OK, "tn_AOI(1, 6,", 1, "480"},
    {"SetImageSize", "",
     [](const Interfaces& g, std::string* o) { return Changed(g, o, g.scaler->SetImageSize(320, 240)); }, S_OK,
     "tn_AOI(1, 5,", 1, "aoi 64,32,320,240 format 320x240"},
    // A size the camera refuses is a failure, whatever the camera answers.
    {"SetImageSizeRefused", "",
     [](const Interfaces& g, std::string* o) { return Changed(g, o, g.scaler->SetImageSize(322, 240)); }, E_FAIL,
     "tn_AOI(1, 5,", 1, "aoi 64,32,640,480 format 640x480"},

    // ITarnImageFormat
    {"ImageFormat_GetList", "", FormatIds, S_OK, "tn_ImageFormat(1, 2,", 1, "1,8,9,18,12,13,14,31,32"},
    {"ImageFormat_GetListWithoutFormats", "image_formats = none", FormatIds, E_FAIL, "tn_ImageFormat(1, 2,", 0, ""},
    {"ImageFormat_GetNumberOfEntries", "",
     [](const Interfaces& g,
        std::string*
            o) { return Read<UINT>(o, [&](UINT* v) { return g.formats->ImageFormat_GetNumberOfEntries(v); }); },
     S_OK, "tn_ImageFormat(1, 1,", 1, "9"},
    {"ImageFormat_SetFormat", "",
     [](const Interfaces& g, std::string* o) { return Changed(g, o, g.formats->ImageFormat_SetFormat(14)); }, S_OK,
     "tn_ImageFormat(1, 3,", 1, "aoi 480,392,320,240 format 320x240"},
    // A fast format is chosen again once the flag that comes with it is set.
    {"ImageFormat_SetFastFormat", "",
     [](const Interfaces& g, std::string* o) { return Changed(g, o, g.formats->ImageFormat_SetFormat(31)); }, S_OK,
     "tn_ImageFormat(1, 3,", 2, "aoi 320,272,640,480 format 640x480"},
    {"ImageFormat_GetArbitraryAOISupported", "",
     [](const Interfaces& g,
        std::string*
            o) { return Read<UINT>(o, [&](UINT* v) { return g.formats->ImageFormat_GetArbitraryAOISupported(v); }); },
     S_OK, "tn_ImageFormat(1, 4,", 1, "1"},
    {"ImageFormat_GetArbitraryAOISupportedUnknownToTheLibrary", "arbitrary_aoi = unknown",
     [](const Interfaces& g, std::string* o) {
       // The camera is asked once, but its lack of an answer is passed on as a failure and the
       // output keeps its sentinel.
       return Read<UINT>(o, [&](UINT* v) { return g.formats->ImageFormat_GetArbitraryAOISupported(v); });
     },
     E_FAIL, "tn_ImageFormat(1, 4,", 1, "untouched"},
};

class CallTable : public GeometryInterfaceTest, public ::testing::WithParamInterface<CallRow> {};

TEST_P(CallTable, AnswersAndAsksTheCamera) {
  const CallRow& row = GetParam();
  // A fatal failure inside a helper ends that helper alone. This macro ends the test too, so the
  // row is not called on a half-built filter.
  ASSERT_NO_FATAL_FAILURE(Create(row.cameraKeys));
  // Has to come before the call, since the expected texts and call counts assume the state it
  // leaves.
  ASSERT_NO_FATAL_FAILURE(Prepare());
  std::string out;
  EXPECT_EQ(row.call(Geometry(), &out), row.result);
  EXPECT_EQ(out, row.out);
  if (row.cameraCall != nullptr) EXPECT_EQ(CallsStartingWith(row.cameraCall), row.times) << row.cameraCall;
}

// The row names become part of the test names, so they must be unique and use letters, digits and
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Methods, CallTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The support queries of ITarnResample: set alone, a query's bit reads 1; every other bit set, 0.
class SupportQueries : public GeometryInterfaceTest, public ::testing::WithParamInterface<SupportRow> {};

TEST_P(SupportQueries, ReadTheirOwnBitAlone) {
  const SupportRow& row = GetParam();
  const std::string key = row.key;
  // The key decides which capability word the query reads: a key with "_type" in it belongs to the
  // type word, query 32770 (0x8002), and another key to the support word, query 32769 (0x8001).
  const bool typeWord = key.find("_type") != std::string::npos;
  // "subsampling" is 11 characters long; a key that starts otherwise is taken as a binning key.
  const std::string entry = key.compare(0, 11, "subsampling") == 0 ? "tn_SetSubSampling" : "tn_SetBinning";
  const std::string query = entry + "(1, " + (typeWord ? "32770)" : "32769)");
  // Both masks are needed: the first catches a query that tests some other bit, the second one
  // that answers 1 for any bit. For bit 1 of the support word the second mask is 0x3FFF & ~1 =
  // 0x3FFE. The type word uses 16 bits, the support word 14.
  for (const int mask : {row.bit, (typeWord ? 0xFFFF : 0x3FFF) & ~row.bit}) {
    // The mask is given to the camera as a setting at creation, so each mask takes a filter of its
    // own.
    ASSERT_NO_FATAL_FAILURE(Create(key + " = " + std::to_string(mask)));
    Out<TarnBool> answer;
    EXPECT_EQ((resample.Get()->*row.query)(&answer.value), S_OK);
    EXPECT_EQ(answer.Text(), mask == row.bit ? "1" : "0") << key << " = " << mask;
    // One call is expected in the second round as well, so the first round's lines must be gone by
    // then.
    EXPECT_EQ(CallsStartingWith(query), 1) << query;
    // Lets go of this round's filter before the next Create.
    ReleaseFilter();
  }
}

INSTANTIATE_TEST_SUITE_P(Bits, SupportQueries, ::testing::ValuesIn(kSupportRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace geometry_interfaces_test

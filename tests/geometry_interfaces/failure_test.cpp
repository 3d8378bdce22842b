// Every method whose camera call fails: the camera call answers -1 (the library's general
// failure), 125 (a value refused) or 155 (not supported) and the outputs hold a sentinel before
// the call. What the method makes of it follows from its shape.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "tests/geometry_interfaces/interface_fixture.h"

namespace geometry_interfaces_test {
namespace {

// Makes one camera call fail per row and checks what the interface method reports and what it
// leaves unchanged. For each status, FailureTable notes the state with Everything, arms the
// simulator for the row's entry point and argument, runs the call, and uses Asked to confirm that
// the armed call was really made. The row's Shape then selects the expected HRESULT, output text
// or state. The rounds of a row share one filter and one log, so a failed call must leave the
// state as it was and the log is cleared after each round.
enum class Shape {
  kSet,             // E_FAIL, the camera and the pin's format as they were
  kGet,             // E_FAIL, the output untouched
  kValue,           // the entry point answers the value itself: -1 fails, another answer goes out
  kMaskQuery,       // a capability word: -1 reads as 0 (other answers are words)
  kArbitraryQuery,  // 0 for a failure, 1 for a library that does not know the query
  kScaler,          // E_FAIL, but HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for 155
};

// A row's entry and argument together name the call that is to fail, which leaves other calls of
// the same entry point alone. The call writes its output as text for the shapes that check one;
// rows that leave the string unnamed are judged by the HRESULT and, for sets, by the camera's
// state.
struct FailureRow {
  const char* name;
  const char* entry;
  int argument;  // the first argument after the handle that the failure is injected for
  HRESULT (*call)(const Interfaces& g, std::string* out);
  Shape shape;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

// Query words that go to tn_SetSubSampling and tn_SetBinning in place of a mode. The call log
// prints them in decimal, as 32768, 32769 and 32770.
constexpr int kQueryCurrent = 0x8000;
constexpr int kQuerySupported = 0x8001;
constexpr int kQueryType = 0x8002;
constexpr int kAnyCall = -1000;  // every call of the entry point, whatever its arguments

// The argument must be the one the method really passes. With a wrong number the injected failure
// would not be met, and the check with Asked would report it.
const FailureRow kRows[] = {
    {"IsArbitraryAOISupported", "tn_ImageFormat", 4,
     [](const Interfaces& g, std::string* o) {
       // Here 155 is read as support and gives 1, while -1 and 125 give 0. All three end in S_OK.
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.aoi->AOI_IsArbitraryAOISupported(v); });
     },
     Shape::kArbitraryQuery},
    {"GetImageAOI", "tn_AOI", 2,
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetImageAOI(v); });
     },
     Shape::kGet},
    {"GetImageAOIRect", "tn_AOI", 2,
     [](const Interfaces& g, std::string* o) {
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetImageAOIRect(v); });
     },
     Shape::kGet},
    {"SetImageAOI", "tn_AOI", 1,
     [](const Interfaces& g, std::string*) {
       // A valid request that differs from the prepared 64,32,640,480. If the set took effect in
       // spite of the failure, the comparison of states would show it.
       TARN_AOI_RECT r = {32, 16, 320, 240};
       return g.aoi->AOI_SetImageAOI(&r);
     },
     Shape::kSet},
    {"SetImageAOIRect", "tn_AOI", 1,
     [](const Interfaces& g, std::string*) {
       RECT r = {32, 16, 352, 256};
       return g.aoi->AOI_SetImageAOIRect(&r);
     },
     Shape::kSet},
    {"GetAutoBrightnessAOI", "tn_AOI", 49,
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetAutoBrightnessAOI(v); });
     },
     Shape::kGet},
    {"GetAutoBrightnessAOIRect", "tn_AOI", 49,
     [](const Interfaces& g, std::string* o) {
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetAutoBrightnessAOIRect(v); });
     },
     Shape::kGet},
    {"SetAutoBrightnessAOI", "tn_AOI", 48,
     [](const Interfaces& g, std::string*) {
       // Lies inside the image AOI and differs from the prepared brightness area of
       // 100,50,200,100, so an unwanted change would be visible.
       TARN_AOI_RECT r = {80, 40, 20, 10};
       return g.aoi->AOI_SetAutoBrightnessAOI(&r);
     },
     Shape::kSet},
    {"SetAutoBrightnessAOIRect", "tn_AOI", 48,
     [](const Interfaces& g, std::string*) {
       // The same area as edges: 80 + 20 = 100 and 40 + 10 = 50.
       RECT r = {80, 40, 100, 50};
       return g.aoi->AOI_SetAutoBrightnessAOIRect(&r);
     },
     Shape::kSet},
    {"GetAutoWBAOI", "tn_AOI", 51,
     [](const Interfaces& g, std::string* o) {
       return Read<TARN_AOI_RECT>(o, [&](TARN_AOI_RECT* v) { return g.aoi->AOI_GetAutoWBAOI(v); });
     },
     Shape::kGet},
    {"GetAutoWBAOIRect", "tn_AOI", 51,
     [](const Interfaces& g, std::string* o) {
       return Read<RECT>(o, [&](RECT* v) { return g.aoi->AOI_GetAutoWBAOIRect(v); });
     },
     Shape::kGet},
    {"SetAutoWBAOI", "tn_AOI", 50,
     [](const Interfaces& g, std::string*) {
       // Differs from the prepared white balance area of 120,60,100,50 for the same reason.
       TARN_AOI_RECT r = {80, 40, 20, 10};
       return g.aoi->AOI_SetAutoWBAOI(&r);
     },
     Shape::kSet},
    {"SetAutoWBAOIRect", "tn_AOI", 50,
     [](const Interfaces& g, std::string*) {
       RECT r = {80, 40, 100, 50};
       return g.aoi->AOI_SetAutoWBAOIRect(&r);
     },
     Shape::kSet},
    {"GetIncPosX", "tn_AOI", 17,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncPosX(v); });
     },
     Shape::kGet},
    {"GetIncPosY", "tn_AOI", 17,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncPosY(v); });
     },
     Shape::kGet},
    {"GetIncSizeX", "tn_AOI", 18,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncSizeX(v); });
     },
     Shape::kGet},
    {"GetIncSizeY", "tn_AOI", 18,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.aoi->AOI_GetIncSizeY(v); });
     },
     Shape::kGet},
    {"GetMinMaxPosX", "tn_AOI", 9,
     [](const Interfaces& g, std::string* o) {
       // Two outputs are folded into one text: a touched minimum gives "written", otherwise the
       // maximum decides. The text is "untouched" just when neither was written. The Y variants
       // test the two in the opposite order with the same result.
       Out<long> minimum, maximum;
       const HRESULT hr = g.aoi->AOI_GetMinMaxPosX(&minimum.value, &maximum.value);
       *o = minimum.Untouched() ? maximum.Text() : "written";
       return hr;
     },
     Shape::kGet},
    {"GetMinMaxPosY", "tn_AOI", 7,
     [](const Interfaces& g, std::string* o) {
       Out<long> minimum, maximum;
       const HRESULT hr = g.aoi->AOI_GetMinMaxPosY(&minimum.value, &maximum.value);
       *o = maximum.Untouched() ? minimum.Text() : "written";
       return hr;
     },
     Shape::kGet},
    {"GetMinMaxSizeX", "tn_AOI", 16,
     [](const Interfaces& g, std::string* o) {
       Out<long> minimum, maximum;
       const HRESULT hr = g.aoi->AOI_GetMinMaxSizeX(&minimum.value, &maximum.value);
       *o = minimum.Untouched() ? maximum.Text() : "written";
       return hr;
     },
     Shape::kGet},
    {"GetMinMaxSizeY", "tn_AOI", 8,
     [](const Interfaces& g, std::string* o) {
       Out<long> minimum, maximum;
       const HRESULT hr = g.aoi->AOI_GetMinMaxSizeY(&minimum.value, &maximum.value);
       *o = maximum.Untouched() ? minimum.Text() : "written";
       return hr;
     },
     Shape::kGet},
    {"GenericRead", "tn_AOI", 6,
     [](const Interfaces& g, std::string*) {
       // This read is listed with the sets: the row checks E_FAIL and an unchanged camera, and
       // does not report the size.
       TARN_AOI_PAIR size = {};
       return g.aoi->AOI_Generic(TARN_AOI_GET_SIZE, &size, sizeof(size));
     },
     Shape::kSet},
    {"GenericPositionSet", "tn_AOI", 3,
     [](const Interfaces& g, std::string*) {
       // Both values fit the position steps of 4 and 2, so the injected status is the reason for
       // the failure and not the request.
       TARN_AOI_PAIR position = {16, 8};
       return g.aoi->AOI_Generic(TARN_AOI_SET_POSITION, &position, sizeof(position));
     },
     Shape::kSet},

    {"Subsampling_SetMode", "tn_SetSubSampling", 3,
     [](const Interfaces& g, std::string*) { return g.resample->Subsampling_SetMode(3); }, Shape::kSet},
    {"Subsampling_GetMode", "tn_SetSubSampling", kQueryCurrent,
     [](const Interfaces& g, std::string* o) {
       // The mode is the return value itself, so 125 and 155 cannot be told from modes and go out
       // as "125" and "155" with S_OK. Just -1 counts as a failure.
       return Read<long>(o, [&](long* v) { return g.resample->Subsampling_GetMode(v); });
     },
     Shape::kValue},
    {"Subsampling_IsVertical2xSupported", "tn_SetSubSampling", kQuerySupported,
     [](const Interfaces& g, std::string* o) {
       // -1 has every bit set, so a bare bit test on it would answer 1. The expected 0 shows that
       // the failure is recognised before the bit is looked at.
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.resample->Subsampling_IsVertical2xSupported(v); });
     },
     Shape::kMaskQuery},
    {"Subsampling_IsTypeFlagSet", "tn_SetSubSampling", kQueryType,
     [](const Interfaces& g, std::string* o) {
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.resample->Subsampling_IsTypeFlagSet(v); });
     },
     Shape::kMaskQuery},
    {"Binning_SetMode", "tn_SetBinning", 2,
     [](const Interfaces& g, std::string*) { return g.resample->Binning_SetMode(2); }, Shape::kSet},
    {"Binning_GetMode", "tn_SetBinning", kQueryCurrent,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetMode(v); });
     },
     Shape::kValue},
    {"Binning_IsHorizontal2xSupported", "tn_SetBinning", kQuerySupported,
     [](const Interfaces& g, std::string* o) {
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.resample->Binning_IsHorizontal2xSupported(v); });
     },
     Shape::kMaskQuery},
    {"Binning_IsTypeFlagSet", "tn_SetBinning", kQueryType,
     [](const Interfaces& g, std::string* o) {
       return Read<TarnBool>(o, [&](TarnBool* v) { return g.resample->Binning_IsTypeFlagSet(v); });
     },
     Shape::kMaskQuery},
    // The image size comes with a status: whatever fails, the size is unknown.
    {"Binning_GetImageWidth", "tn_AOI", 6,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetImageWidth(v); });
     },
     Shape::kGet},
    {"Binning_GetImageHeight", "tn_AOI", 6,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.resample->Binning_GetImageHeight(v); });
     },
     Shape::kGet},

    {"SetSensorScaler", "tn_SetSensorScaler", 1,
     [](const Interfaces& g, std::string*) { return g.scaler->SetSensorScaler(1, 2.0); }, Shape::kScaler},
    {"GetSensorScalerInfo", "tn_GetSensorScalerInfo", kAnyCall,
     [](const Interfaces& g, std::string* o) {
       // The record is filled with sentinel bytes and not zeros, because a zero written by the
       // method could not be seen in a zeroed buffer. The first and the last byte, 0 and 127, are
       // the ones compared.
       BYTE info[128];
       std::memset(info, Out<long>::kSentinelByte, sizeof(info));
       const HRESULT hr = g.scaler->GetSensorScalerInfo(info, sizeof(info));
       *o = info[0] == Out<long>::kSentinelByte && info[127] == Out<long>::kSentinelByte ? "untouched" : "written";
       return hr;
     },
     Shape::kScaler},
    {"GetScalerImageWidth", "tn_AOI", 6,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.scaler->GetScalerImageWidth(v); });
     },
     Shape::kGet},
    {"GetScalerImageHeight", "tn_AOI", 6,
     [](const Interfaces& g, std::string* o) {
       return Read<long>(o, [&](long* v) { return g.scaler->GetScalerImageHeight(v); });
     },
     Shape::kGet},
    {"SetImageSize", "tn_AOI", 5, [](const Interfaces& g, std::string*) { return g.scaler->SetImageSize(320, 240); },
     Shape::kSet},

    {"ImageFormat_GetList", "tn_ImageFormat", 2,
     [](const Interfaces& g, std::string*) {
       // The header is filled in correctly for 16 entries, 24 + 192 * 16 = 3096 bytes. A bad one
       // would be refused before the camera is asked, and the injected status would not be
       // reached.
       BYTE buffer[24 + 192 * 16] = {};
       auto* list = reinterpret_cast<TARN_IMAGE_FORMAT_LIST*>(buffer);
       list->entrySize = sizeof(TARN_IMAGE_FORMAT_INFO);
       list->entryCount = 16;
       return g.formats->ImageFormat_GetList(list, sizeof(buffer));
     },
     Shape::kSet},
    {"ImageFormat_GetNumberOfEntries", "tn_ImageFormat", 1,
     [](const Interfaces& g, std::string* o) {
       return Read<UINT>(o, [&](UINT* v) { return g.formats->ImageFormat_GetNumberOfEntries(v); });
     },
     Shape::kGet},
    {"ImageFormat_SetFormat", "tn_ImageFormat", 3,
     [](const Interfaces& g, std::string*) { return g.formats->ImageFormat_SetFormat(14); }, Shape::kSet},
    {"ImageFormat_GetArbitraryAOISupported", "tn_ImageFormat", 4,
     [](const Interfaces& g, std::string* o) {
       // 155 is a failure for this method, unlike AOI_IsArbitraryAOISupported, which asks the
       // camera the same question and answers 1.
       return Read<UINT>(o, [&](UINT* v) { return g.formats->ImageFormat_GetArbitraryAOISupported(v); });
     },
     Shape::kGet},
};

// What a set may have changed: the camera's geometry, its measurement areas and the pin's format.
std::string Everything(IBaseFilter* filter) {
  // The areas and modes come straight from the simulated camera, so comparing two of these texts
  // does not depend on the getters that the rows test.
  const SimCameraState state = testing_support::CameraState();
  return GeometryState(filter) + " brightness " + Str(state.autoBrightnessAoi) + " wb " + Str(state.autoWbAoi) +
         " subsampling " + std::to_string(state.subsampling) + " binning " + std::to_string(state.binning);
}

// A call of the entry point with that first argument after the handle is in the log.
bool Asked(const std::string& entry, int argument) {
  // Without an argument to match, one logged call of the entry point is enough.
  if (argument == kAnyCall) return !testing_support::CallsOf(entry).empty();
  const std::string prefix = entry + "(1, " + std::to_string(argument);
  // The character after the number must end it. For argument 1 the prefix "tn_AOI(1, 1" also fits
  // a line for 17 or 18, and the comma or parenthesis rules those out. If a line stopped right
  // after the prefix, the index would give the string's terminating null and not match.
  for (const std::string& line : testing_support::CallsOf(entry))
    if (line.compare(0, prefix.size(), prefix) == 0 && (line[prefix.size()] == ',' || line[prefix.size()] == ')'))
      return true;
  return false;
}

class FailureTable : public GeometryInterfaceTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(FailureTable, FollowsTheMethodsShape) {
  const FailureRow& row = GetParam();
  // Each row gets a camera with a scaler. A result of ERROR_NOT_FOUND then comes from the injected
  // 155 and not from a camera that has none.
  ASSERT_NO_FATAL_FAILURE(Create("sensor_scaler = 1:2:0.5"));
  ASSERT_NO_FATAL_FAILURE(Prepare());
  for (const int status : {-1, 125, 155}) {
    // 125 and 155 would be read as sets of bits here, so the answer would depend on which bit the
    // query tests.
    if (row.shape == Shape::kMaskQuery && status != -1) continue;  // any other answer is a capability word
    // Adds the entry point and status to failures reported below, as the three rounds share the
    // same lines.
    SCOPED_TRACE(std::string(row.entry) + " answering " + std::to_string(status));
    // Taken before the failure is armed, so it describes the state that the call has to preserve.
    const std::string before = Everything(filter.Get());
    // A result of 0 means that the simulator accepted the injection. The test stops otherwise,
    // since the call would run against a camera that does not fail.
    ASSERT_EQ(row.argument == kAnyCall ? simctl_InjectStatus(row.entry, 1, status)
                                       : simctl_InjectStatusWhere(row.entry, row.argument, 0, 1, status),
              0);
    std::string out;
    const HRESULT hr = row.call(Geometry(), &out);
    // Guards against a pass for the wrong reason: a method that refused its arguments could return
    // E_FAIL without having asked the camera.
    EXPECT_TRUE(Asked(row.entry, row.argument)) << "the failing call was made";
    switch (row.shape) {
      case Shape::kSet:
        EXPECT_EQ(hr, E_FAIL);
        // The state is compared and not just the HRESULT, because a set could report the failure
        // and still have changed an area, a mode or the pin's format.
        EXPECT_EQ(Everything(filter.Get()), before);
        break;
      case Shape::kGet:
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_EQ(out, "untouched");
        break;
      case Shape::kValue:
        // For status 125 this expects S_OK and the text "125"; for -1 it expects E_FAIL and an
        // output that was not written.
        EXPECT_EQ(hr, status == -1 ? E_FAIL : S_OK);
        EXPECT_EQ(out, status == -1 ? "untouched" : std::to_string(status));
        break;
      case Shape::kMaskQuery:
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(out, "0");
        break;
      case Shape::kArbitraryQuery:
        EXPECT_EQ(hr, S_OK);
        // Of the three statuses 155 alone reads as 1: the library does not know the query, which
        // is different from a camera that answers no.
        EXPECT_EQ(out, status == 155 ? "1" : "0");
        break;
      case Shape::kScaler:
        // 155 has its own result, so a caller can tell a missing scaler from a call that went
        // wrong.
        EXPECT_EQ(hr, status == 155 ? HRESULT_FROM_WIN32(ERROR_NOT_FOUND) : E_FAIL);
        EXPECT_EQ(Everything(filter.Get()), before);
        // SetSensorScaler has no output and leaves the text empty; the information row fills it,
        // and then the record must be untouched.
        if (!out.empty()) EXPECT_EQ(out, "untouched");
        break;
    }
    // Otherwise Asked could find this round's line in the next round and accept a call that was
    // not made.
    simctl_ClearCallLog();
  }
}

// Runs the table row by row under its names, which have to stay unique within this suite.
INSTANTIATE_TEST_SUITE_P(Methods, FailureTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace geometry_interfaces_test

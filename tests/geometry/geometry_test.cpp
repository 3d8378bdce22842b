// The camera object's image size, position and AOI operations, against the simulator.
#include <climits>

#include "tests/geometry/geometry_fixture.h"

namespace {

using geometry_test::CameraTest;
using geometry_test::CaseName;
using geometry_test::CommandsOf;
using geometry_test::ShapeCase;
using geometry_test::Str;

// Builds the expected texts of the tables, as in "0 16,8" for a status and a pair.
std::string Status(int status, int x, int y) { return Str(status) + " " + Str(x) + "," + Str(y); }
// The RECT form writes left, top, right and bottom, so the last two numbers are edges and not a
// size.
std::string Status(int status, const RECT& r) { return Str(status) + " " + Str(r); }

// Both outputs start at 77, which makes a write on failure visible: GetImagePos leaves -1,-1 and
// the increment getters leave 0,0, while an untouched pair would still show 77,77.
std::string PairOf(CTarn& c, int (CTarn::*read)(int*, int*) const) {
  int x = 77, y = 77;
  int status = (c.*read)(&x, &y);
  return Status(status, x, y);
}

// Renders four outputs in argument order, so their meaning depends on the method. The ranges give
// minimum and maximum of x, then of y, as in "0,640,0,544"; the measurement areas give x, y, width
// and height.
std::string RangeOf(CTarn& c, int (CTarn::*read)(int*, int*, int*, int*) const) {
  int v[4] = {77, 77, 77, 77};
  int status = (c.*read)(&v[0], &v[1], &v[2], &v[3]);
  return Str(status) + " " + Str(v[0]) + "," + Str(v[1]) + "," + Str(v[2]) + "," + Str(v[3]);
}

// The rectangle starts at 7 on all sides, so "0,0,0,0" after a failure means that GetAoiRect
// cleared it.
std::string RectOf(CTarn& c, UINT command) {
  RECT r = {7, 7, 7, 7};
  int status = c.GetAoiRect(command, &r);
  return Status(status, r);
}

// Goes through the raw AOI call and so passes by any RECT conversion. It fits only commands that
// answer with two integers. The pair starts at zero, so 0,0 after a failure does not tell whether
// the library wrote to it.
std::string RawAoi(CTarn& c, UINT command) {
  TN_POINT pair = {};
  int status = c.AOI(command, &pair, sizeof(pair));
  return Status(status, pair.s32X, pair.s32Y);
}

// Reads the width back after the set, which shows whether the right edge was taken as exclusive or
// inclusive. The added read is the trailing 6 in the command lists of the rows that use it.
std::string SetThenWidth(CTarn& c, const RECT& rect) {
  int status = c.SetAoiRect(CTarn::kAoiSetImage, rect);
  return Str(status) + " " + Str(c.GetImageWidth());
}

// The prepared camera: the default colour camera (1280 x 1024, library 4.0.0) with the image AOI
// at (16, 8), 640 x 480.
class GeometryShapes : public CameraTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GeometryShapes, AnswersWithCameraWithoutCameraAndOnFailure) {
  geometry_test::CheckShape(*camera, GetParam(), [this] {
    Open();
    // The numbers in the table follow from this area: right edge 16 + 640 = 656, bottom edge 8 +
    // 480 = 488, greatest position 1280 - 640 = 640 and 1024 - 480 = 544.
    ASSERT_EQ(camera->SetImageAOI(16, 8, 640, 480), 0);
  });
}

// Plain getters answer -1 for any failure, while the status forms separate 1 for no camera from
// the 125 of the library. The Checked getters do so too, returning 1 in place of a size.
// AoiGeneric and IsAoiCommandSetAvailable are failed through tn_ImageFormat because they first ask
// about arbitrary AOI support; an error there gives 155 or 0. The measurement areas have not been
// set, and their rows expect the image AOI.
const ShapeCase kGeometryShapes[] = {
    {"GetImagePosX", [](CTarn& c) { return Str(c.GetImagePosX()); }, "16", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosY", [](CTarn& c) { return Str(c.GetImagePosY()); }, "8", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePos", [](CTarn& c) { return PairOf(c, &CTarn::GetImagePos); }, "0 16,8", "1 -1,-1", "tn_AOI", 125,
     "125 -1,-1", false},
    {"GetImageWidth", [](CTarn& c) { return Str(c.GetImageWidth()); }, "640", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageHeight", [](CTarn& c) { return Str(c.GetImageHeight()); }, "480", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosMinX", [](CTarn& c) { return Str(c.GetImagePosMinX()); }, "0", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosMinY", [](CTarn& c) { return Str(c.GetImagePosMinY()); }, "0", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageMinWidth", [](CTarn& c) { return Str(c.GetImageMinWidth()); }, "32", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageMinHeight", [](CTarn& c) { return Str(c.GetImageMinHeight()); }, "4", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosMaxX", [](CTarn& c) { return Str(c.GetImagePosMaxX()); }, "640", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosMaxY", [](CTarn& c) { return Str(c.GetImagePosMaxY()); }, "544", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageMaxWidth", [](CTarn& c) { return Str(c.GetImageMaxWidth()); }, "1280", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageMaxHeight", [](CTarn& c) { return Str(c.GetImageMaxHeight()); }, "1024", "-1", "tn_AOI", 125, "-1",
     false},
    {"GetImagePosIncX", [](CTarn& c) { return Str(c.GetImagePosIncX()); }, "4", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosIncY", [](CTarn& c) { return Str(c.GetImagePosIncY()); }, "2", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageWidthInc", [](CTarn& c) { return Str(c.GetImageWidthInc()); }, "8", "-1", "tn_AOI", 125, "-1", false},
    {"GetImageHeightInc", [](CTarn& c) { return Str(c.GetImageHeightInc()); }, "2", "-1", "tn_AOI", 125, "-1", false},
    {"GetImagePosAbsoluteX", [](CTarn& c) { return Str(c.GetImagePosAbsoluteX()); }, "0", "-1", "tn_AOI", 125, "-1",
     false},
    {"GetImagePosAbsoluteY", [](CTarn& c) { return Str(c.GetImagePosAbsoluteY()); }, "0", "-1", "tn_AOI", 125, "-1",
     false},
    {"GetImageMinWidthChecked", [](CTarn& c) { return Str(c.GetImageMinWidthChecked()); }, "32", "1", "tn_AOI", 125,
     "-1", false},
    {"GetImageMinHeightChecked", [](CTarn& c) { return Str(c.GetImageMinHeightChecked()); }, "4", "1", "tn_AOI", 125,
     "-1", false},
    {"SetImageAOI", [](CTarn& c) { return Str(c.SetImageAOI(0, 0, 320, 240)); }, "0", "1", "tn_AOI", 125, "125", false},
    {"SetImagePos", [](CTarn& c) { return Str(c.SetImagePos(8, 4)); }, "0", "1", "tn_AOI", 125, "125", false},
    {"SetImageSize", [](CTarn& c) { return Str(c.SetImageSize(320, 240)); }, "0", "1", "tn_AOI", 125, "125", false},
    // AOI hands any command on, even without a camera (handle 0, which the library refuses).
    {"AOI", [](CTarn& c) { return RawAoi(c, CTarn::kAoiGetSize); }, "0 640,480", "1 0,0", "tn_AOI", 125, "125 0,0",
     true},
    {"AoiGeneric", [](CTarn& c) { return Str(c.AoiGeneric(CTarn::kAoiGetSize, nullptr, 0)); }, "125", "1",
     "tn_ImageFormat", 125, "155", false},
    {"GetAoiRect", [](CTarn& c) { return RectOf(c, CTarn::kAoiGetImage); }, "0 16,8,656,488", "1 0,0,0,0", "tn_AOI",
     125, "125 0,0,0,0", false},
    {"SetAoiRect",
     [](CTarn& c) {
       // With library 4.0.0 the right and bottom edges are exclusive, so this is 320 x 240.
       return Str(c.SetAoiRect(CTarn::kAoiSetImage, RECT{0, 0, 320, 240}));
     },
     "0", "1", "tn_AOI", 125, "125", false},
    {"GetAoiPosIncrement", [](CTarn& c) { return PairOf(c, &CTarn::GetAoiPosIncrement); }, "0 4,2", "1 0,0", "tn_AOI",
     125, "125 0,0", false},
    {"GetAoiSizeIncrement", [](CTarn& c) { return PairOf(c, &CTarn::GetAoiSizeIncrement); }, "0 8,2", "1 0,0", "tn_AOI",
     125, "125 0,0", false},
    {"GetAoiPosRange", [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiPosRange); }, "0 0,640,0,544", "1 0,0,0,0",
     "tn_AOI", 125, "125 0,0,0,0", false},
    {"GetAoiSizeRange", [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiSizeRange); }, "0 32,1280,4,1024", "1 0,0,0,0",
     "tn_AOI", 125, "125 0,0,0,0", false},
    {"SetAutoBrightnessAoi", [](CTarn& c) { return Str(c.SetAutoBrightnessAoi(32, 16, 64, 32)); }, "0", "1", "tn_AOI",
     125, "125", false},
    {"GetAutoBrightnessAoi", [](CTarn& c) { return Str(c.GetAutoBrightnessAoi()); }, "16,8,656,488", "0,0,0,0",
     "tn_AOI", 125, "0,0,0,0", false},
    {"SetAutoWbAoi", [](CTarn& c) { return Str(c.SetAutoWbAoi(32, 16, 64, 32)); }, "0", "1", "tn_AOI", 125, "125",
     false},
    {"GetAutoWbAoi", [](CTarn& c) { return Str(c.GetAutoWbAoi()); }, "16,8,656,488", "0,0,0,0", "tn_AOI", 125,
     "0,0,0,0", false},
    // The status forms of the measurement areas leave their outputs alone when the read fails.
    {"ReadAutoBrightnessAoi", [](CTarn& c) { return RangeOf(c, &CTarn::ReadAutoBrightnessAoi); }, "0 16,8,640,480",
     "1 77,77,77,77", "tn_AOI", 125, "125 77,77,77,77", false},
    {"ReadAutoWbAoi", [](CTarn& c) { return RangeOf(c, &CTarn::ReadAutoWbAoi); }, "0 16,8,640,480", "1 77,77,77,77",
     "tn_AOI", 125, "125 77,77,77,77", false},
    {"IsAoiCommandSetAvailable", [](CTarn& c) { return Str(c.IsAoiCommandSetAvailable()); }, "1", "0", "tn_ImageFormat",
     125, "0", false},
};
INSTANTIATE_TEST_SUITE_P(Operations, GeometryShapes, ::testing::ValuesIn(kGeometryShapes), CaseName());

// Version gates, each on both sides of its threshold: the result and the tn_AOI commands sent.
struct GateCase {
  const char* name;
  // Major version in the top byte, minor in the next, build in the low 16 bits.
  DWORD version;
  std::string (*op)(CTarn& camera);
  const char* result;
  // An empty text is a check of its own: the result has to come without any tn_AOI call.
  const char* aoiCommands;
};

// Without this overload googletest would print the bytes of the row in its messages. It is found
// through the namespace of GateCase, so the two have to stay together.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class VersionGates : public CameraTest, public ::testing::WithParamInterface<GateCase> {};

// The result alone cannot show which path ran, since both sides of a gate often agree, as
// PosMaxXOld and PosMaxX220 do with 640. The commands tell them apart.
TEST_P(VersionGates, ChooseTheLibraryCallsByVersion) {
  const GateCase& c = GetParam();
  // The minimum of 40 x 6 differs from the fixed 16 x 4 used for old libraries, so a size row
  // shows whether its number came from the camera.
  Open(OneCamera("min_size = 40x6\n", Version(c.version)));
  ASSERT_EQ(camera->SetImageAOI(16, 8, 640, 480), 0);
  // Removes the commands of opening and of the AOI set above from the comparison.
  simctl_ClearCallLog();
  // The operation has to run before the log is read in the next check.
  EXPECT_EQ(c.op(*camera), c.result);
  EXPECT_EQ(CommandsOf("tn_AOI"), c.aoiCommands);
}

constexpr DWORD kOld = 0x0201FFFF;     // just below 2.2.0
constexpr DWORD k220 = 0x02020000;     // 2.2.0
constexpr DWORD kPre380 = 0x034FFFFF;  // just below 3.80.0
// 0x50 is 80, so this is 3.80.0.
constexpr DWORD k380 = 0x03500000;

const GateCase kGates[] = {
    {"PosMinXOld", kOld, [](CTarn& c) { return Str(c.GetImagePosMinX()); }, "0", ""},
    {"PosMinX220", k220, [](CTarn& c) { return Str(c.GetImagePosMinX()); }, "0", "7"},
    {"PosMinYOld", kOld, [](CTarn& c) { return Str(c.GetImagePosMinY()); }, "0", ""},
    {"PosMinY220", k220, [](CTarn& c) { return Str(c.GetImagePosMinY()); }, "0", "7"},
    {"MinWidthOld", kOld, [](CTarn& c) { return Str(c.GetImageMinWidth()); }, "16", ""},
    {"MinWidth220", k220, [](CTarn& c) { return Str(c.GetImageMinWidth()); }, "40", "8"},
    {"MinHeightOld", kOld, [](CTarn& c) { return Str(c.GetImageMinHeight()); }, "4", ""},
    {"MinHeight220", k220, [](CTarn& c) { return Str(c.GetImageMinHeight()); }, "6", "8"},
    {"MinWidthCheckedOld", kOld, [](CTarn& c) { return Str(c.GetImageMinWidthChecked()); }, "16", ""},
    {"MinWidthChecked220", k220, [](CTarn& c) { return Str(c.GetImageMinWidthChecked()); }, "40", "8"},
    {"MinHeightCheckedOld", kOld, [](CTarn& c) { return Str(c.GetImageMinHeightChecked()); }, "4", ""},
    {"PosMaxXOld", kOld, [](CTarn& c) { return Str(c.GetImagePosMaxX()); }, "640", "16,6"},
    {"PosMaxX220", k220, [](CTarn& c) { return Str(c.GetImagePosMaxX()); }, "640", "9"},
    {"PosMaxYOld", kOld, [](CTarn& c) { return Str(c.GetImagePosMaxY()); }, "544", "16,6"},
    {"PosMaxY220", k220, [](CTarn& c) { return Str(c.GetImagePosMaxY()); }, "544", "9"},
    {"PosIncXOld", kOld, [](CTarn& c) { return Str(c.GetImagePosIncX()); }, "2", ""},
    {"PosIncX220", k220, [](CTarn& c) { return Str(c.GetImagePosIncX()); }, "4", "17"},
    {"PosIncYOld", kOld, [](CTarn& c) { return Str(c.GetImagePosIncY()); }, "2", ""},
    {"PosIncY220", k220, [](CTarn& c) { return Str(c.GetImagePosIncY()); }, "2", "17"},
    {"WidthIncOld", kOld, [](CTarn& c) { return Str(c.GetImageWidthInc()); }, "2", ""},
    {"WidthInc220", k220, [](CTarn& c) { return Str(c.GetImageWidthInc()); }, "8", "18"},
    {"HeightIncOld", kOld, [](CTarn& c) { return Str(c.GetImageHeightInc()); }, "2", ""},
    {"HeightInc220", k220, [](CTarn& c) { return Str(c.GetImageHeightInc()); }, "2", "18"},
    {"CommandSetPre380", kPre380, [](CTarn& c) { return Str(c.IsAoiCommandSetAvailable()); }, "0", ""},
    {"CommandSet380", k380, [](CTarn& c) { return Str(c.IsAoiCommandSetAvailable()); }, "1", ""},
    // RECT forms: exclusive right and bottom with the command set, inclusive from the old getters.
    {"AoiRect380", k380, [](CTarn& c) { return RectOf(c, CTarn::kAoiGetImage); }, "0 16,8,656,488", "2"},
    {"AoiRectPre380", kPre380, [](CTarn& c) { return RectOf(c, CTarn::kAoiGetImage); }, "0 16,8,655,487", "4,4,6,6"},
    {"AoiRectOld", kOld, [](CTarn& c) { return RectOf(c, CTarn::kAoiGetImage); }, "0 16,8,655,487", "4,4,6,6"},
    {"AutoRectPre380", kPre380, [](CTarn& c) { return RectOf(c, CTarn::kAoiGetAutoBrightness); }, "0 16,8,656,488",
     "49"},
    {"SetAoiRect380", k380,
     [](CTarn& c) {
       // Exclusive edges: 328 - 8 = 320 wide and 244 - 4 = 240 high.
       return SetThenWidth(c, RECT{8, 4, 328, 244});
     },
     "0 320", "1,6"},
    {"SetAoiRectPre380", kPre380,
     [](CTarn& c) {
       // Inclusive edges: 327 - 8 + 1 = 320 and 243 - 4 + 1 = 240, the same area as in the row
       // before.
       return SetThenWidth(c, RECT{8, 4, 327, 243});
     },
     "0 320", "1,6"},
    {"AoiGeneric380", k380,
     [](CTarn& c) {
       // A statement of its own fixes the order of the two calls, which operands of one +
       // expression would not have.
       std::string size = RawAoi(c, CTarn::kAoiGetSize);
       // The null buffer of size 0 is handed on: the second 6 in the log shows that the call went
       // out, and 125 is the library's answer. Before 3.80.0 AoiGeneric gives 155 and sends
       // nothing.
       return size + " " + Str(c.AoiGeneric(CTarn::kAoiGetSize, nullptr, 0));
     },
     "0 640,480 125", "6,6"},
    {"AoiGenericPre380", kPre380, [](CTarn& c) { return Str(c.AoiGeneric(CTarn::kAoiGetSize, nullptr, 8)); }, "155",
     ""},
    {"PosIncrement380", k380, [](CTarn& c) { return PairOf(c, &CTarn::GetAoiPosIncrement); }, "0 4,2", "17"},
    {"PosIncrementPre380", kPre380, [](CTarn& c) { return PairOf(c, &CTarn::GetAoiPosIncrement); }, "0 4,2", "17,17"},
    {"PosIncrementOld", kOld, [](CTarn& c) { return PairOf(c, &CTarn::GetAoiPosIncrement); }, "0 2,2", ""},
    {"SizeIncrementPre380", kPre380, [](CTarn& c) { return PairOf(c, &CTarn::GetAoiSizeIncrement); }, "0 8,2", "18,18"},
    {"PosRange380", k380, [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiPosRange); }, "0 0,640,0,544", "7,9"},
    {"PosRangeOld", kOld, [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiPosRange); }, "0 0,640,0,544", "16,6,16,6"},
    {"SizeRange380", k380, [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiSizeRange); }, "0 40,1280,6,1024", "8,16"},
    {"SizeRangeOld", kOld, [](CTarn& c) { return RangeOf(c, &CTarn::GetAoiSizeRange); }, "0 16,1280,4,1024", "16,16"},
};
INSTANTIATE_TEST_SUITE_P(Thresholds, VersionGates, ::testing::ValuesIn(kGates), CaseName());

// Restricted sensors have no AOI access through libraries before 2.1.0.
struct RestrictedCase {
  const char* name;
  // Goes into the camera description as text, so decimal and hexadecimal spellings both occur in
  // the table.
  const char* sensorId;
  DWORD version;
  int expected;
};

class RestrictedSensorAoi : public CameraTest, public ::testing::WithParamInterface<RestrictedCase> {};

// Reading, writing and asking for the increment have to pass the same gate, so all three are
// compared with one expected status.
TEST_P(RestrictedSensorAoi, IsRefusedOnlyBefore210) {
  const RestrictedCase& c = GetParam();
  Open(OneCamera(std::string("sensor_id = ") + c.sensorId + "\n", Version(c.version)));
  RECT rect = {};
  int x = 0, y = 0;
  EXPECT_EQ(camera->GetAoiRect(CTarn::kAoiGetImage, &rect), c.expected);
  // These versions lie before 3.80.0, where the edges are inclusive: 0 to 639 and 0 to 479 are 640
  // x 480.
  EXPECT_EQ(camera->SetAoiRect(CTarn::kAoiSetImage, RECT{0, 0, 639, 479}), c.expected);
  EXPECT_EQ(camera->GetAoiPosIncrement(&x, &y), c.expected);
  // A refusal has to come before the library is reached. In the accepted rows the commands differ
  // by operation and are not compared.
  if (c.expected == kTnNotSupported) {
    EXPECT_EQ(CommandsOf("tn_AOI"), "");
  }
}

// 0x0200FFFF is the last version below 2.1.0 and 0x02010000 is 2.1.0 itself. Ids 130 and 155 are
// refused on the lower side, and the sensor 0x20 shows that the version alone does not cause it.
INSTANTIATE_TEST_SUITE_P(Sensors, RestrictedSensorAoi,
                         ::testing::Values(RestrictedCase{"Restricted200FFFF", "130", 0x0200FFFF, kTnNotSupported},
                                           RestrictedCase{"Restricted210", "130", 0x02010000, 0},
                                           RestrictedCase{"Restricted155At200FFFF", "155", 0x0200FFFF, kTnNotSupported},
                                           RestrictedCase{"OrdinaryAt200FFFF", "0x20", 0x0200FFFF, 0}),
                         CaseName());

// The measurement areas are clipped to the image AOI at (64, 32), 640 x 480 before they are sent.
struct ClipCase {
  const char* name;
  RECT request;  // x, y, width, height
  int status;
  const char* area;  // as the RECT the getter reports
};

class AutoFeatureAoiClipping : public CameraTest, public ::testing::WithParamInterface<ClipCase> {};

// Both measurement areas go through the same requests and have to give the same status and the
// same clipped area.
TEST_P(AutoFeatureAoiClipping, KeepsTheRequestInsideTheImage) {
  const ClipCase& c = GetParam();
  Open();
  ASSERT_EQ(camera->SetImageAOI(64, 32, 640, 480), 0);
  // A known starting area, 100,50 to 120,60 as a RECT. The refused request has to leave exactly
  // this one in place.
  ASSERT_EQ(camera->SetAutoBrightnessAoi(100, 50, 20, 10), 0);
  ASSERT_EQ(camera->SetAutoWbAoi(100, 50, 20, 10), 0);
  // The RECT only carries four numbers here: its right and bottom members are passed on as width
  // and height.
  const RECT& r = c.request;
  EXPECT_EQ(camera->SetAutoBrightnessAoi(r.left, r.top, r.right, r.bottom), c.status);
  EXPECT_EQ(Str(camera->GetAutoBrightnessAoi()), c.area);
  EXPECT_EQ(camera->SetAutoWbAoi(r.left, r.top, r.right, r.bottom), c.status);
  EXPECT_EQ(Str(camera->GetAutoWbAoi()), c.area);
}

// The image AOI ends at 64 + 640 = 704 and 32 + 480 = 512. A request is cut and not moved: 0 to
// 200 becomes 64 to 200, and 600 to 800 becomes 600 to 704. 104 + 600 = 704 ends on the edge and
// stays whole. An area starting at 800 has nothing inside the image, so it is refused with 125.
INSTANTIATE_TEST_SUITE_P(Requests, AutoFeatureAoiClipping,
                         ::testing::Values(ClipCase{"Inside", {100, 50, 200, 100}, 0, "100,50,300,150"},
                                           ClipCase{"PastRightAndBottom", {600, 400, 200, 200}, 0, "600,400,704,512"},
                                           ClipCase{"BeforeLeftAndTop", {0, 0, 200, 100}, 0, "64,32,200,100"},
                                           ClipCase{"BeforeLeftPastRight", {0, 0, 2000, 2000}, 0, "64,32,704,512"},
                                           ClipCase{"EndingOnTheEdge", {104, 32, 600, 480}, 0, "104,32,704,512"},
                                           ClipCase{
                                               "OutsideIsRefusedAndKept", {800, 600, 10, 10}, 125, "100,50,120,60"}),
                         CaseName());

TEST_F(CameraTest, AutoFeatureAoiGoesOutUnchangedWhenTheImageAoiCannotBeRead) {
  Open();
  ASSERT_EQ(camera->SetImageAOI(64, 32, 640, 480), 0);
  // The single injected failure hits the first tn_AOI call, the read of the image AOI; the set
  // after it goes through. The setter does not report the failed read, it only skips the clipping.
  ASSERT_EQ(simctl_InjectStatus("tn_AOI", 1, 125), 0);
  EXPECT_EQ(camera->SetAutoBrightnessAoi(64, 32, 100, 50), 0);
  EXPECT_EQ(Str(camera->GetAutoBrightnessAoi()), "64,32,164,82");
  // The earlier injection has been used up, so the read has to be made to fail once more.
  ASSERT_EQ(simctl_InjectStatus("tn_AOI", 1, 125), 0);
  // With the image AOI known, this request would have been cut to start at 64,32 and accepted.
  // Sent as it is, it begins outside the image.
  EXPECT_EQ(camera->SetAutoBrightnessAoi(0, 0, 100, 50), 125) << "the camera refuses an area outside the image";
}

// With older libraries a measurement area read as a RECT can be written back unchanged.
TEST_F(CameraTest, MeasurementAreaRoundTripsThroughTheOldRectForms) {
  // 3.70.0 lies below the 3.80.0 gate, so GetAoiRect and SetAoiRect take their older paths.
  Open(OneCamera("", "version = 3.70.0"));
  ASSERT_EQ(camera->SetImageAOI(0, 0, 640, 480), 0);
  for (UINT get : {CTarn::kAoiGetAutoBrightness, CTarn::kAoiGetAutoWb}) {
    // Relies on the numbering of the AOI commands: for both areas the set command is one below its
    // get command.
    UINT set = get - 1;
    TN_RECT area = {100, 50, 200, 100};
    // The start value goes in through the raw call as x, y, width and height, so a mistake shared
    // by the two RECT conversions cannot hide itself.
    ASSERT_EQ(camera->AOI(set, &area, sizeof(area)), 0);
    RECT read = {};
    ASSERT_EQ(camera->GetAoiRect(get, &read), 0);
    // Exclusive edges, 100 + 200 = 300 and 50 + 100 = 150, unlike the image rectangle of the same
    // library version.
    EXPECT_EQ(Str(read), "100,50,300,150");
    // The set has to read the edges as exclusive too. Taken as inclusive, 100 to 300 would be 201
    // wide and the area would grow with each round trip.
    EXPECT_EQ(camera->SetAoiRect(set, read), 0);
    RECT again = {};
    ASSERT_EQ(camera->GetAoiRect(get, &again), 0);
    EXPECT_EQ(Str(again), "100,50,300,150") << "command " << set;
  }
}

TEST_F(CameraTest, OldMeasurementAreaReadFailureIsReportedNotAZeroArea) {
  Open(OneCamera("", "version = 3.70.0"));
  for (UINT command : {CTarn::kAoiGetAutoBrightness, CTarn::kAoiGetAutoWb}) {
    // Placed inside the loop because one injection serves one call, and each area needs its own.
    ASSERT_EQ(simctl_InjectStatus("tn_AOI", 1, 125), 0);
    // The ones make it visible that the failed read clears the rectangle.
    RECT rect = {1, 1, 1, 1};
    // The status of the library comes through here, so a caller need not take the zero rectangle
    // for a real area.
    EXPECT_EQ(camera->GetAoiRect(command, &rect), 125) << "command " << command;
    EXPECT_EQ(Str(rect), "0,0,0,0");
  }
}

TEST_F(CameraTest, OldImageRectWithAnUnreadablePartIsZeroAndMinusOne) {
  Open(OneCamera("", "version = 3.70.0"));
  // The old path reads x, y, width and height with one call each, so the first call passes and the
  // second one fails.
  ASSERT_EQ(simctl_InjectStatusAfter("tn_AOI", 1, 1, 125), 0);  // the y position
  RECT rect = {1, 1, 1, 1};
  // The parts come from getters that answer only -1 on failure, so the 125 is lost on the way. The
  // rectangle is cleared as a whole, although x had been read.
  EXPECT_EQ(camera->GetAoiRect(CTarn::kAoiGetImage, &rect), -1);
  EXPECT_EQ(Str(rect), "0,0,0,0");
}

// Arbitrary-AOI answers: yes, no, and a library that does not know the query.
struct ArbitraryCase {
  const char* name;
  const char* value;
  bool supported;
  // Expected from both the rectangle and the size increment; anything but 0 also means that tn_AOI
  // is never called.
  int rectStatus;
};

class ArbitraryAoiAnswers : public CameraTest, public ::testing::WithParamInterface<ArbitraryCase> {};

// The camera's answer about arbitrary AOI decides over the whole command set even when the library
// version is new enough.
TEST_P(ArbitraryAoiAnswers, DecideTheRectAccess) {
  const ArbitraryCase& c = GetParam();
  Open(OneCamera(std::string("arbitrary_aoi = ") + c.value + "\n"));
  EXPECT_EQ(camera->IsArbitraryAoiSupported(), c.supported);
  EXPECT_EQ(camera->IsAoiCommandSetAvailable(), c.supported);
  RECT rect = {};
  EXPECT_EQ(camera->GetAoiRect(CTarn::kAoiGetImage, &rect), c.rectStatus);
  // No AOI has been set, so the full sensor is reported, with exclusive edges.
  EXPECT_EQ(Str(rect), c.rectStatus == 0 ? "0,0,1280,1024" : "0,0,0,0");
  int x = 7, y = 7;
  EXPECT_EQ(camera->GetAoiSizeIncrement(&x, &y), c.rectStatus);
  if (c.rectStatus != 0) {
    EXPECT_EQ(CommandsOf("tn_AOI"), "");
  }
}

// A library that does not know the query is treated like a yes; only a plain no turns the
// rectangle access off with 155.
INSTANTIATE_TEST_SUITE_P(Answers, ArbitraryAoiAnswers,
                         ::testing::Values(ArbitraryCase{"Yes", "yes", true, 0}, ArbitraryCase{"No", "no", false, 155},
                                           ArbitraryCase{"UnknownQuery", "unknown", true, 0}),
                         CaseName());

TEST_F(CameraTest, AbsolutePositionFlagIsReportedAndPositionsStayPlain) {
  Open();
  // At the full width of 1280 the greatest x position is 0, so the image has to shrink before it
  // can be moved to 8.
  ASSERT_EQ(camera->SetImageSize(640, 480), 0);
  // The flag travels in the same integer as the position and is set for x only, so y has to report
  // 0 below.
  ASSERT_EQ(camera->SetImagePos(8 | CTarn::kAoiAbsolutePosition, 4), 0);
  // The getter returns the flag bit itself and not 1, so callers should test for nonzero.
  EXPECT_EQ(camera->GetImagePosAbsoluteX(), CTarn::kAoiAbsolutePosition);
  EXPECT_EQ(camera->GetImagePosAbsoluteY(), 0);
  // The position comes back without the flag bit, ready for arithmetic.
  EXPECT_EQ(camera->GetImagePosX(), 8);
  // Setting the same position without the flag is enough to clear it.
  ASSERT_EQ(camera->SetImagePos(8, 4), 0);
  EXPECT_EQ(camera->GetImagePosAbsoluteX(), 0);
}

// The edges are chosen so that right minus left is 4294967295, which does not fit into an int. The
// conversion to a width has to cope with that and still send something the camera refuses.
TEST_F(CameraTest, ExtremeRectsAreRefusedByTheCameraAndChangeNothing) {
  Open();
  // 4.0.0 takes the exclusive path and 3.70.0 (0x46 is 70) the inclusive one, which adds 1 to the
  // difference.
  for (DWORD version : {0x04000000u, 0x03460000u}) {
    // The version is switched under the open camera, so the second round also shows that the first
    // left the image as it was.
    simctl_SetVersion(version);
    EXPECT_EQ(camera->SetAoiRect(CTarn::kAoiSetImage, RECT{INT_MIN, 0, INT_MAX, 480}), 125) << version;
    EXPECT_EQ(camera->SetAoiRect(CTarn::kAoiSetImage, RECT{0, INT_MIN, 640, INT_MAX}), 125) << version;
    // Still the full sensor: a refused rectangle must not be applied in part.
    EXPECT_EQ(camera->GetImageWidth(), 1280);
    EXPECT_EQ(camera->GetImageHeight(), 1024);
  }
}

}  // namespace

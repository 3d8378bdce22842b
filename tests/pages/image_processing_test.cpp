// The Image Processing page on slot 1's filter: each box, radio, list, slider and typed factor
// against the camera's state and call log afterwards, the zoom table in its list and range forms
// and snapped typed factors, the camera's defaults, looking without writing, and a camera that
// answers nonsense or nothing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dshow.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"

namespace pages_test {
namespace {

using testing_support::CallLog;
using testing_support::CameraState;

// A colour camera whose factory list has a hot pixel, so that its correction can be switched on.
const char kProcessing[] = "[camera]\ncamera_id = 1\ncolor = color\nhot_pixel_factory_list = 1:2\n";
const char kSnapping[] = "[camera]\ncamera_id = 1\ncolor = color\nzoom_factors = 1.0, 1.5, 2.0\n";

// The camera's write calls in the call log: every call of these entry points whose first argument
// after the handle is not a query (0x8000 and up), and the setting commands of the two families.
std::vector<std::string> Writes() {
  std::vector<std::string> writes;
  for (const std::string& line : CallLog()) {
    const size_t open = line.find('('), comma = line.find(", ");
    if (open == std::string::npos || comma == std::string::npos) continue;
    const std::string entry = line.substr(0, open);
    const long argument = std::strtol(line.c_str() + comma + 2, nullptr, 10);
    const bool set = entry == "tn_SetRopEffect" || entry == "tn_SetColorCorrection" ||
                             entry == "tn_SetEdgeEnhancement" || entry == "tn_HotPixel"
                         ? argument < 0x8000
                     : entry == "tn_FaceDetection" ? argument == 1 || argument == 2 || argument == 3 || argument == 5 ||
                                                         argument == 6 || argument == 15 || argument == 17
                     : entry == "tn_Zoom" ? argument == 3
                                          : false;
    if (set) writes.push_back(line);
  }
  return writes;
}

enum class Act { kClick, kChoose, kSlide, kSpin, kType };
enum class Value { kFlipVertical, kFlipHorizontal, kColor, kEdge, kHotPixel, kFaces, kAngle, kMarks, kWidth, kZoom };

class ImageProcessing : public PagesGui {
 protected:
  void Open(const char* scenario) {
    ASSERT_NO_FATAL_FAILURE(CreateFilter(scenario));
    ASSERT_EQ(source.As(&procAmp), S_OK);
    ASSERT_EQ(source.As(&videoControl), S_OK);
    ASSERT_EQ(source.As(&capture), S_OK);
    ASSERT_EQ(source.As(&faces), S_OK);
    ASSERT_EQ(source.As(&zoom), S_OK);
    ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageImageProcessing, source.Get()));
  }
  void TearDown() override {
    procAmp.Reset();
    videoControl.Reset();
    capture.Reset();
    faces.Reset();
    zoom.Reset();
    PagesGui::TearDown();
  }
  // The camera's hot-pixel mode, read from the camera itself.
  long HotPixelMode() {
    UINT mode = 0;
    return SUCCEEDED(capture->HotPixelCommand(0x8000, &mode, sizeof(mode))) ? static_cast<long>(mode) : -1;
  }
  long ColorCorrection() {
    long value = 0, flags = 0;
    return SUCCEEDED(procAmp->Get(VideoProcAmp_ColorEnable, &value, &flags)) ? value : -1;
  }
  // The search angle the camera restricts detection to, -1 while unrestricted.
  long SearchAngle() {
    TarnBool restricted = false;
    UINT angle = 0;
    if (FAILED(faces->FDT_IsSearchAngleEnabled(&restricted))) return -2;
    if (!restricted) return -1;
    return SUCCEEDED(faces->FDT_GetSearchAngle(&angle)) ? static_cast<long>(angle) : -2;
  }
  long FaceMarks() {
    UINT marks = 0;
    return SUCCEEDED(faces->FDT_GetMaxNumOvl(&marks)) ? static_cast<long>(marks) : -1;
  }
  long OverlayWidth() {
    UINT width = 0;
    return SUCCEEDED(faces->FDT_GetLineWidthOvl(&width)) ? static_cast<long>(width) : -1;
  }
  // Every setting of the page back where the rows start: no flips, colour correction and hot
  // pixel correction off, edge enhancement off, detection on without angle restriction, 16 marks
  // of width 2, zoom 1.0.
  void StartingPoint() {
    ASSERT_EQ(videoControl->SetMode(nullptr, 0), S_OK);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 0, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Sharpness, 0, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(capture->HotPixelCommand(0, nullptr, 0), S_OK);
    ASSERT_EQ(faces->FDT_Enable(true), S_OK);
    ASSERT_EQ(faces->FDT_EnableSearchAngle(false), S_OK);
    ASSERT_EQ(faces->FDT_SetMaxNumOvl(16), S_OK);
    ASSERT_EQ(faces->FDT_SetLineWidthOvl(2), S_OK);
    ASSERT_EQ(zoom->DigitalZoom_SetZoomFactor(1.0), S_OK);
    Look();
    simctl_ClearCallLog();
  }

  // The value of the rows as the camera holds it.
  double Holding(Value value) {
    const SimCameraState state = CameraState();
    switch (value) {
      case Value::kFlipVertical:
        return (state.ropEffects & 0x8) != 0;
      case Value::kFlipHorizontal:
        return (state.ropEffects & 0x40) != 0;
      case Value::kColor:
        return ColorCorrection();
      case Value::kEdge:
        return state.edgeEnhancement;
      case Value::kHotPixel:
        return HotPixelMode();
      case Value::kFaces:
        return state.faceDetection;
      case Value::kAngle:
        return SearchAngle();
      case Value::kMarks:
        return FaceMarks();
      case Value::kWidth:
        return OverlayWidth();
      case Value::kZoom:
        return state.zoomFactor;
    }
    return -1;
  }

  ComPtr<IAMVideoProcAmp> procAmp;
  ComPtr<IAMVideoControl> videoControl;
  ComPtr<ITarnCapture> capture;
  ComPtr<ITarnFaceDetection> faces;
  ComPtr<ITarnDigitalZoom> zoom;
};

struct BindingCase {
  const char* what;
  Act act;
  int control;
  long position;         // the list index, slider or up-down position
  const wchar_t* typed;  // kType
  Value value;
  double held;          // the camera's value afterwards
  int writes;           // write calls of the action
  int shownId;          // a control that shows the result, 0 for none
  const wchar_t* text;  // its text, or null for a box that is to be checked
};

// Edge enhancement as the camera codes it: Sharpness 2 "Strong" is its 1, Sharpness 1 "Weak" its 2.
// From the starting point: no flips, colour correction off, hot-pixel correction off, edge
// enhancement off, detection on unrestricted with 16 marks of width 2, zoom 1.0 of 1.0 to 4.0 in
// steps of 0.5.
const BindingCase kBindings[] = {
    {"flip vertical", Act::kClick, IDC_PR_FLIP_VERTICAL, 0, nullptr, Value::kFlipVertical, 1, 1, IDC_PR_FLIP_VERTICAL,
     nullptr},
    {"flip horizontal", Act::kClick, IDC_PR_FLIP_HORIZONTAL, 0, nullptr, Value::kFlipHorizontal, 1, 1,
     IDC_PR_FLIP_HORIZONTAL, nullptr},
    {"colour correction on", Act::kClick, IDC_PR_COLOR_CORRECTION, 0, nullptr, Value::kColor, 1, 1,
     IDC_PR_COLOR_CORRECTION, nullptr},
    {"edge enhancement strong", Act::kClick, IDC_PR_EDGE_STRONG, 0, nullptr, Value::kEdge, 1, 1, IDC_PR_EDGE_STRONG,
     nullptr},
    {"edge enhancement weak", Act::kClick, IDC_PR_EDGE_WEAK, 0, nullptr, Value::kEdge, 2, 1, IDC_PR_EDGE_WEAK, nullptr},
    {"edge enhancement disabled", Act::kClick, IDC_PR_EDGE_OFF, 0, nullptr, Value::kEdge, 0, 1, IDC_PR_EDGE_OFF,
     nullptr},
    {"hot-pixel correction on", Act::kClick, IDC_PR_HOT_PIXEL, 0, nullptr, Value::kHotPixel, 2, 1, IDC_PR_HOT_PIXEL,
     nullptr},
    {"face detection off", Act::kClick, IDC_PR_FACE_ENABLE, 0, nullptr, Value::kFaces, 0, 1, 0, nullptr},
    {"search angle 90", Act::kChoose, IDC_PR_ANGLE, 2, nullptr, Value::kAngle, 90, 2, 0, nullptr},
    {"search angle 0/90/270", Act::kChoose, IDC_PR_ANGLE, 0, nullptr, Value::kAngle, -1, 1, 0, nullptr},
    {"four face marks", Act::kChoose, IDC_PR_MARKS, 4, nullptr, Value::kMarks, 4, 1, 0, nullptr},
    {"overlay width slider", Act::kSlide, IDC_PR_WIDTH, 4, nullptr, Value::kWidth, 6, 1, IDC_PR_WIDTH_EDIT, L"6"},
    {"overlay width 5", Act::kType, IDC_PR_WIDTH_EDIT, 0, L"5", Value::kWidth, 5, 1, IDC_PR_WIDTH_EDIT, L"5"},
    {"overlay width abc", Act::kType, IDC_PR_WIDTH_EDIT, 0, L"abc", Value::kWidth, 2, 0, IDC_PR_WIDTH_EDIT, L"2"},
    {"overlay width the camera refuses", Act::kType, IDC_PR_WIDTH_EDIT, 0, L"12", Value::kWidth, 2, 1, IDC_PR_STATUS,
     L"The camera refused the value."},
    {"zoom slider", Act::kSlide, IDC_PR_ZOOM, 2, nullptr, Value::kZoom, 2.0, 1, IDC_PR_ZOOM_EDIT, L"2.0000"},
    {"zoom up-down", Act::kSpin, IDC_PR_ZOOM_SPIN, 3, nullptr, Value::kZoom, 2.5, 1, IDC_PR_ZOOM_EDIT, L"2.5000"},
    {"zoom 2.5", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"2.5", Value::kZoom, 2.5, 1, IDC_PR_ZOOM_EDIT, L"2.5000"},
    {"zoom 2.3 onto its step", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"2.3", Value::kZoom, 2.5, 1, IDC_PR_ZOOM_EDIT,
     L"2.5000"},
    {"zoom 9 clamped", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"9", Value::kZoom, 4.0, 1, IDC_PR_ZOOM_EDIT, L"4.0000"},
    {"zoom 1e10", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"1e10", Value::kZoom, 1.0, 0, IDC_PR_ZOOM_EDIT, L"1.0000"},
    {"zoom nan", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"nan", Value::kZoom, 1.0, 0, IDC_PR_ZOOM_EDIT, L"1.0000"},
    {"zoom abc", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"abc", Value::kZoom, 1.0, 0, IDC_PR_ZOOM_EDIT, L"1.0000"},
    {"zoom empty", Act::kType, IDC_PR_ZOOM_EDIT, 0, L"", Value::kZoom, 1.0, 0, IDC_PR_ZOOM_EDIT, L"1.0000"},
};

TEST_F(ImageProcessing, EachActionWritesItsValueOnlyWhenItParsesAndShowsTheCamerasValue) {
  ASSERT_NO_FATAL_FAILURE(Open(kProcessing));
  for (const BindingCase& row : kBindings) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(StartingPoint());
    switch (row.act) {
      case Act::kClick:
        Click(row.control);
        break;
      case Act::kChoose:
        Choose(row.control, static_cast<int>(row.position));
        break;
      case Act::kSlide:
        Slide(row.control, row.position);
        break;
      case Act::kSpin:
        Spin(row.control, row.position);
        break;
      case Act::kType:
        Type(row.control, row.typed);
        break;
    }
    EXPECT_EQ(static_cast<int>(Writes().size()), row.writes);
    EXPECT_DOUBLE_EQ(Holding(row.value), row.held);
    if (row.shownId != 0 && row.text != nullptr) {
      EXPECT_EQ(Text(row.shownId), row.text);
    }
    if (row.shownId != 0 && row.text == nullptr) {
      EXPECT_TRUE(Checked(row.shownId));
    }
  }
}

struct SnapCase {
  const wchar_t* typed;
  double written;
  long position;  // the slider's afterwards
};

// With the camera's range unreadable a typed factor lands on the nearest entry of its list;
// halfway between two, on the larger.
TEST_F(ImageProcessing, WithoutARangeATypedFactorSnapsToTheNearestEntry) {
  ASSERT_EQ(simctl_InjectStatusWhere("tn_Zoom", 5, 0, 100000, -1), 0) << simctl_GetLastError();
  ASSERT_NO_FATAL_FAILURE(Open(kSnapping));
  EXPECT_EQ(SliderMaximum(IDC_PR_ZOOM), 2);
  EXPECT_EQ(Text(IDC_PR_ZOOM_MIN), L"1.00 x");
  EXPECT_EQ(Text(IDC_PR_ZOOM_MAX), L"2.00 x");
  const SnapCase rows[] = {{L"1.25", 1.5, 1}, {L"1.2", 1.0, 0}, {L"1.75", 2.0, 2},
                           {L"0.5", 1.0, 0},  {L"3", 2.0, 2},   {L"1.6", 1.5, 1}};
  for (const SnapCase& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.typed)));
    Type(IDC_PR_ZOOM_EDIT, row.typed);
    EXPECT_DOUBLE_EQ(CameraState().zoomFactor, row.written);
    EXPECT_EQ(SliderAt(IDC_PR_ZOOM), row.position);
  }
}

// A count the camera cannot give makes the table its range in steps; a page shown again builds
// the same table, not a longer one.
TEST_F(ImageProcessing, TheRangeFormGivesTheStepsAndReactivationTheSameTable) {
  ASSERT_NO_FATAL_FAILURE(Open("[camera]\ncamera_id = 1\ncolor = color\nzoom_count = -1\n"));
  EXPECT_EQ(SliderMaximum(IDC_PR_ZOOM), 6);
  EXPECT_EQ(Text(IDC_PR_ZOOM_MAX), L"4.00 x");
  ASSERT_EQ(zoom->DigitalZoom_SetZoomFactor(3.0), S_OK);
  ASSERT_NO_FATAL_FAILURE(Reactivate());
  EXPECT_EQ(SliderMaximum(IDC_PR_ZOOM), 6);
  EXPECT_EQ(SliderAt(IDC_PR_ZOOM), 4) << "3.0 is the fifth step";
  EXPECT_EQ(ItemCount(IDC_PR_ANGLE), 4);
  EXPECT_EQ(ItemCount(IDC_PR_MARKS), 17);
}

TEST_F(ImageProcessing, TheSearchAnglesAreTheFourOfTheCamera) {
  ASSERT_NO_FATAL_FAILURE(Open(kProcessing));
  ASSERT_EQ(ItemCount(IDC_PR_ANGLE), 4);
  EXPECT_EQ(ItemText(IDC_PR_ANGLE, 0), L"0\u00B0 / 90\u00B0 / 270\u00B0");
  EXPECT_EQ(ItemText(IDC_PR_ANGLE, 2), L"90\u00B0");
  EXPECT_EQ(ItemText(IDC_PR_MARKS, 16), L"16");
}

// A flip rests on the mode the camera reports: when it cannot be read, nothing is written.
TEST_F(ImageProcessing, AFlipWhoseModeCannotBeReadWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(kProcessing));
  ASSERT_NO_FATAL_FAILURE(StartingPoint());
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetRopEffect", 0x8000, 0, 1, -1), 0) << simctl_GetLastError();
  Click(IDC_PR_FLIP_VERTICAL);
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(CameraState().ropEffects & 0x8, 0);
  EXPECT_FALSE(Checked(IDC_PR_FLIP_VERTICAL));
  EXPECT_EQ(Text(IDC_PR_STATUS), L"The camera refused the setting.");
}

// Camera correction needs a list of the camera's hot pixels: without one the box stays off and
// a click on it writes nothing.
TEST_F(ImageProcessing, HotPixelCorrectionWithoutAPixelListCannotBeSwitchedOn) {
  ASSERT_NO_FATAL_FAILURE(Open(kColour));
  ASSERT_EQ(capture->HotPixelCommand(0, nullptr, 0), S_OK);
  Look();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PR_HOT_PIXEL)));
  simctl_ClearCallLog();
  SendMessageW(Item(IDC_PR_HOT_PIXEL), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PR_HOT_PIXEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(Item(IDC_PR_HOT_PIXEL)));
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(HotPixelMode() & 0x2, 0);
  EXPECT_FALSE(Checked(IDC_PR_HOT_PIXEL));
}

TEST_F(ImageProcessing, DefaultsGiveThePlainPicture) {
  ASSERT_NO_FATAL_FAILURE(Open(kProcessing));
  ASSERT_EQ(videoControl->SetMode(nullptr, VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical), S_OK);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Sharpness, 2, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 0, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_EQ(capture->HotPixelCommand(2, nullptr, 0), S_OK);
  ASSERT_EQ(zoom->DigitalZoom_SetZoomFactor(3.0), S_OK);
  ASSERT_EQ(faces->FDT_Enable(true), S_OK);
  ASSERT_EQ(faces->FDT_EnableSearchAngle(true), S_OK);
  ASSERT_EQ(faces->FDT_SetSearchAngle(90), S_OK);
  Look();
  Click(IDC_PR_DEFAULT);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.ropEffects & 0x48, 0);
  EXPECT_EQ(state.edgeEnhancement, 0);
  EXPECT_DOUBLE_EQ(state.zoomFactor, 1.0);
  EXPECT_EQ(state.faceDetection, 0);
  EXPECT_EQ(ColorCorrection(), 1);
  EXPECT_EQ(HotPixelMode() & 0x2, 0);
  EXPECT_EQ(SearchAngle(), -1);
  EXPECT_EQ(FaceMarks(), 0);
  EXPECT_FALSE(Checked(IDC_PR_FLIP_VERTICAL));
  EXPECT_TRUE(Checked(IDC_PR_EDGE_OFF));
  EXPECT_EQ(Text(IDC_PR_ZOOM_EDIT), L"1.0000");
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PR_ANGLE)));
  EXPECT_EQ(Text(IDC_PR_STATUS), L"");
}

struct LookCase {
  const char* name;
  const char* scenario;
};

class LookingAtImageProcessing : public ImageProcessing, public ::testing::WithParamInterface<LookCase> {};

// Activation and paints read the camera and write nothing.
TEST_P(LookingAtImageProcessing, WritesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFilter(GetParam().scenario));
  const SimCameraState before = CameraState();
  simctl_ClearCallLog();
  ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageImageProcessing, source.Get()));
  Look();
  EXPECT_TRUE(Shoot(std::string("image_processing_") + GetParam().name));
  ClosePage();
  EXPECT_TRUE(Writes().empty()) << Writes().front();
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.ropEffects, before.ropEffects);
  EXPECT_EQ(after.edgeEnhancement, before.edgeEnhancement);
  EXPECT_EQ(after.faceDetection, before.faceDetection);
  EXPECT_DOUBLE_EQ(after.zoomFactor, before.zoomFactor);
}

INSTANTIATE_TEST_SUITE_P(Pages, LookingAtImageProcessing,
                         ::testing::Values(LookCase{"colour", kProcessing}, LookCase{"mono", kMono}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// Counts far beyond any camera's, a range without a step, and then a camera that is gone: the
// zoom is off, the face marks list holds only "0", and every action returns.
TEST_F(ImageProcessing, AHostileCameraLeavesThePageResponsive) {
  ASSERT_NO_FATAL_FAILURE(
      Open("[camera]\ncamera_id = 1\ncolor = color\nzoom_factors = 2.0\nzoom_count = "
           "100000000\nmax_faces = -1\n"));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PR_ZOOM)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PR_ZOOM_EDIT)));
  EXPECT_EQ(ItemCount(IDC_PR_MARKS), 1);
  simctl_ClearCallLog();
  Slide(IDC_PR_ZOOM, 3);
  Type(IDC_PR_ZOOM_EDIT, L"2");
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(Responsive());
  ASSERT_EQ(simctl_UnplugCamera(1), 0) << simctl_GetLastError();
  Look();
  for (int id : {IDC_PR_FLIP_VERTICAL, IDC_PR_FLIP_HORIZONTAL, IDC_PR_COLOR_CORRECTION, IDC_PR_HOT_PIXEL,
                 IDC_PR_EDGE_STRONG, IDC_PR_FACE_ENABLE, IDC_PR_DEFAULT})
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
  Choose(IDC_PR_ANGLE, 2);
  Choose(IDC_PR_MARKS, 0);
  Slide(IDC_PR_WIDTH, 3);
  Look();
  EXPECT_TRUE(Responsive());
  ASSERT_EQ(simctl_ReplugCamera(1), 0) << simctl_GetLastError();
}

}  // namespace
}  // namespace pages_test

/*
 * Shows and writes a camera's flips, colour and hot-pixel correction, edge enhancement, face
 * detection and digital zoom. Prepare asks what the camera supports and keeps the answers in
 * m_faces and m_zoomFactors, which the later methods test before they touch those features. Show
 * reads the current state group by group. OnCommand and OnScroll pass the user's actions to the
 * methods that write, and a write ends in Written, which refreshes the page and then reports. The
 * zoom slider and its up-down work on positions in m_zoomFactors, while the edit takes a factor.
 */
#include "pages/image_processing_page.h"

#include <commctrl.h>
#include <dshow.h>

#include <cwchar>
#include <iterator>

#include "TarnCapture.h"
#include "pages/framework/camera_answers.h"
#include "pages/framework/mode_list.h"
#include "pages/framework/value_text.h"
#include "pages/page_ids.h"
#include "pages/zoom_factors.h"

namespace {

// Positions in kInterfaces, which Held takes together with the interface type; the two lists must
// keep the same order.
enum { kProcAmp, kVideoControl, kCapture, kFaces, kZoom };
const CTarnPage::InterfaceList kInterfaces = {
    {&IID_IAMVideoProcAmp, &IID_IAMVideoControl, &IID_ITarnCapture, &IID_ITarnFaceDetection, &IID_ITarnDigitalZoom}, 5};

constexpr long kAuto = VideoProcAmp_Flags_Auto;
constexpr long kManual = VideoProcAmp_Flags_Manual;
constexpr long kFlips = VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical;

// The camera's hot-pixel commands: switches, and queries with a 4-byte answer.
constexpr UINT kHotPixelOff = 0, kCameraCorrection = 2;
// The first two answers are bit masks, tested for kCameraCorrection; the third is a plain count.
constexpr UINT kHotPixelMode = 0x8000, kHotPixelModes = 0x8001, kCameraPixelCount = 0x810F;

// The edge enhancement radios by the IAMVideoProcAmp Sharpness each stands for.
const int kEdgeRadios[] = {IDC_PR_EDGE_OFF, IDC_PR_EDGE_WEAK, IDC_PR_EDGE_STRONG};

// The search angles; "all three" leaves the angle unrestricted.
constexpr LPARAM kAnyAngle = -1;
// The angle is stored as the row's item data, from which ChooseFaceList gets it back, so kAnyAngle
// must differ from every real angle.
const struct {
  LPARAM angle;
  const WCHAR* text;
} kAngles[] = {{kAnyAngle, L"0\u00B0 / 90\u00B0 / 270\u00B0"}, {0, L"0\u00B0"}, {90, L"90\u00B0"}, {270, L"270\u00B0"}};

// More face marks than a picture could hold faces is a count the camera got wrong.
constexpr UINT kMaxFaceMarks = 255;

// The overlay's line width on the fixed range the page offers; the camera may refuse part of it.
struct OverlayWidth {
  static ITarnFaceDetection* Of(IUnknown* object) { return static_cast<ITarnFaceDetection*>(object); }
  static HRESULT RangeOf(IUnknown*, long* minimum, long* maximum, long* step) {
    *minimum = 2, *maximum = 16, *step = 1;
    return S_OK;
  }
  static HRESULT GetOf(IUnknown* object, long* value) {
    UINT width = 0;
    const HRESULT hr = Of(object)->FDT_GetLineWidthOvl(&width);
    // A width above 0x7FFFFFFF would turn negative in a 32-bit long, 0xFFFFFFFF into -1, so it is
    // capped. After a failed read the value is left alone.
    if (SUCCEEDED(hr)) *value = static_cast<long>(width > 0x7FFFFFFF ? 0x7FFFFFFF : width);
    return hr;
  }
  static HRESULT SetOf(IUnknown* object, long value) {
    return Of(object)->FDT_SetLineWidthOvl(static_cast<UINT>(value));
  }
};
const TriadRow kWidthRow = {IDC_PR_WIDTH,
                            IDC_PR_WIDTH_EDIT,
                            IDC_PR_WIDTH_SPIN,
                            IDC_PR_WIDTH_MIN,
                            IDC_PR_WIDTH_MAX,
                            TriadMapping::kIdentity,
                            {kFaces, &OverlayWidth::RangeOf, &OverlayWidth::GetOf, &OverlayWidth::SetOf},
                            nullptr,
                            0};

// The face detection controls that follow its Enable box.
const int kFaceControls[] = {IDC_PR_ANGLE_LABEL, IDC_PR_MARKS_LABEL, IDC_PR_WIDTH_LABEL, IDC_PR_WIDTH_MIN,
                             IDC_PR_WIDTH_MAX};
// These are enabled or disabled together, depending on whether Prepare found any zoom factors.
const int kZoomControls[] = {IDC_PR_ZOOM_GROUP, IDC_PR_ZOOM_LABEL, IDC_PR_ZOOM,    IDC_PR_ZOOM_EDIT,
                             IDC_PR_ZOOM_SPIN,  IDC_PR_ZOOM_MIN,   IDC_PR_ZOOM_MAX};

// Whether the camera answered the question at all, and its answer.
bool Answered(ITarnFaceDetection* faces, HRESULT (STDMETHODCALLTYPE ITarnFaceDetection::*query)(TarnBool*),
              bool* answer) {
  // Keeps a failed query apart from a no: false from FDT_IsSearchAngleEnabled means an
  // unrestricted angle, while a failure means there is no angle to set. The answer is written only
  // on success.
  TarnBool value = false;
  if (FAILED((faces->*query)(&value))) return false;
  *answer = value != 0;
  return true;
}

}  // namespace

CImageProcessingPage::CImageProcessingPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Image Processing page"), outer, IDD_IMAGE_PROCESSING, IDS_TITLE_IMAGE_PROCESSING, kInterfaces) {
  BindTriads({&kWidthRow, 1});
}

// Returns to the state of a camera without face detection or zoom, in which the handlers for both
// refresh the page instead of writing.
void CImageProcessingPage::ResetState() {
  m_faces = false;
  m_zoomFactors.clear();
  m_zoomPosition = 0;
}

void CImageProcessingPage::Prepare() {
  auto* faces = Held<ITarnFaceDetection>(kFaces);
  m_faces = Yes(faces, &ITarnFaceDetection::FDT_IsSupported);
  Enable(IDC_PR_FACE_GROUP, m_faces);
  Enable(IDC_PR_FACE_ENABLE, m_faces);
  HWND angles = Control(IDC_PR_ANGLE);
  HWND marks = Control(IDC_PR_MARKS);
  // Emptying both lists first keeps a repeated Prepare from doubling their rows.
  SendMessageW(angles, CB_RESETCONTENT, 0, 0);
  SendMessageW(marks, CB_RESETCONTENT, 0, 0);
  if (m_faces) {
    for (const auto& angle : kAngles) {
      const LRESULT index = SendMessageW(angles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(angle.text));
      // The data goes to the index the list returned, which need not be the order of adding if the
      // list sorts. A negative index is an error, and that row gets no data.
      if (index >= 0) SendMessageW(angles, CB_SETITEMDATA, static_cast<WPARAM>(index), angle.angle);
    }
    UINT most = 0;
    // An unreadable or implausible count leaves the single row 0: 300 becomes 0, while 5 gives the
    // rows 0 to 5. The cap also bounds the loop and keeps the number within the text buffer.
    if (FAILED(faces->FDT_GetMaxNumFaces(&most)) || most > kMaxFaceMarks) most = 0;
    for (UINT count = 0; count <= most; ++count) {
      WCHAR text[8];
      swprintf(text, 8, L"%u", count);
      const LRESULT index = SendMessageW(marks, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      if (index >= 0) SendMessageW(marks, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(count));
    }
  }
  SendMessageW(Control(IDC_PR_WIDTH), TBM_SETLINESIZE, 0, 2);

  if (Yes(Held<ITarnDigitalZoom>(kZoom), &ITarnDigitalZoom::DigitalZoom_IsSupported))
    m_zoomFactors = ReadZoomFactors(Held<ITarnDigitalZoom>(kZoom));
  const bool zoomOn = !m_zoomFactors.empty();
  for (int id : kZoomControls) Enable(id, zoomOn);
  WCHAR text[32] = L"";
  if (zoomOn) swprintf(text, 32, L"%.2f x", m_zoomFactors.front());
  SetText(IDC_PR_ZOOM_MIN, text);
  if (zoomOn) swprintf(text, 32, L"%.2f x", m_zoomFactors.back());
  SetText(IDC_PR_ZOOM_MAX, text);
  // Slider and up-down hold positions in the factor list, not factors: 30 factors give 0 to 29.
  // Both get the same range, so a position means the same factor in either.
  const long last = zoomOn ? static_cast<long>(m_zoomFactors.size()) - 1 : 0;
  SetSlider(IDC_PR_ZOOM, 0, last, 0);
  SendMessageW(Control(IDC_PR_ZOOM), TBM_SETLINESIZE, 0, 1);
  SendMessageW(Control(IDC_PR_ZOOM_SPIN), UDM_SETRANGE32, 0, last);
}

void CImageProcessingPage::Show() {
  ShowFlipsAndCorrections();
  ShowFaceDetection();
  ShowZoom();
  ShowFormatLock(IDC_PR_STATUS, true);
}

// Asks for the supported modes first and for the current one only if camera correction is among
// them; a failure of either reports the feature as unavailable. A modes answer of 3 has the bit 2
// and passes, 1 does not.
CImageProcessingPage::HotPixelState CImageProcessingPage::ReadHotPixel() const {
  auto* capture = Held<ITarnCapture>(kCapture);
  UINT modes = 0, mode = 0, pixels = 0;
  if (FAILED(capture->HotPixelCommand(kHotPixelModes, &modes, sizeof(modes))) || (modes & kCameraCorrection) == 0 ||
      FAILED(capture->HotPixelCommand(kHotPixelMode, &mode, sizeof(mode))))
    return {false, false, false};
  // A running correction is reported as offered without a look at the pixel count, so the box
  // stays usable to switch it off.
  if ((mode & kCameraCorrection) != 0) return {true, true, true};
  // Switching on takes a list of the camera's hot pixels to correct.
  const bool listed = SUCCEEDED(capture->HotPixelCommand(kCameraPixelCount, &pixels, sizeof(pixels))) && pixels >= 1;
  return {true, false, listed};
}

void CImageProcessingPage::ShowFlipsAndCorrections() {
  auto* control = Held<IAMVideoControl>(kVideoControl);
  long caps = 0, mode = 0;
  // Unreadable capabilities count as none, which disables both flip boxes.
  if (FAILED(control->GetCaps(nullptr, &caps))) caps = 0;
  Enable(IDC_PR_FLIP_VERTICAL, (caps & VideoControlFlag_FlipVertical) != 0);
  Enable(IDC_PR_FLIP_HORIZONTAL, (caps & VideoControlFlag_FlipHorizontal) != 0);
  if (SUCCEEDED(control->GetMode(nullptr, &mode))) {
    Check(IDC_PR_FLIP_VERTICAL, (mode & VideoControlFlag_FlipVertical) != 0);
    Check(IDC_PR_FLIP_HORIZONTAL, (mode & VideoControlFlag_FlipHorizontal) != 0);
  }

  auto* amp = Held<IAMVideoProcAmp>(kProcAmp);
  long minimum = 0, maximum = 0, step = 0, standard = 0, flags = 0, value = 0;
  // The range itself goes unused: the call's success is the sign that the camera has the property.
  // Sharpness is tested the same way below.
  const bool color = SUCCEEDED(amp->GetRange(VideoProcAmp_ColorEnable, &minimum, &maximum, &step, &standard, &flags));
  Enable(IDC_PR_COLOR_CORRECTION, color);
  if (color && SUCCEEDED(amp->Get(VideoProcAmp_ColorEnable, &value, &flags)))
    Check(IDC_PR_COLOR_CORRECTION, value == 1);

  const HotPixelState hotPixel = ReadHotPixel();
  Check(IDC_PR_HOT_PIXEL, hotPixel.on);
  Enable(IDC_PR_HOT_PIXEL, hotPixel.offered);

  const bool edges = SUCCEEDED(amp->GetRange(VideoProcAmp_Sharpness, &minimum, &maximum, &step, &standard, &flags));
  for (int radio : kEdgeRadios) Enable(radio, edges);
  // The value serves as an index into kEdgeRadios only within its bounds: 1 picks the weak radio,
  // while -1 or 3 gives the id 0.
  if (edges && SUCCEEDED(amp->Get(VideoProcAmp_Sharpness, &value, &flags)))
    CheckOne(IDC_PR_EDGE_OFF, IDC_PR_EDGE_WEAK,
             value >= 0 && value < static_cast<long>(std::size(kEdgeRadios)) ? kEdgeRadios[value] : 0);
}

void CImageProcessingPage::ShowFaceDetection() {
  auto* faces = Held<ITarnFaceDetection>(kFaces);
  const bool enabled = m_faces && Yes(faces, &ITarnFaceDetection::FDT_IsEnabled);
  Check(IDC_PR_FACE_ENABLE, enabled);
  for (int id : kFaceControls) Enable(id, enabled);
  // The search angle and the overlays are features of their own: a camera without them fails
  // their queries, and their controls stay off.
  bool restricted = false;
  // An unrestricted search selects the row for all three angles. A restricted one selects its
  // angle if the list has it; for another angle, or an unreadable one, the selection stays as it
  // was.
  const bool angles = enabled && Answered(faces, &ITarnFaceDetection::FDT_IsSearchAngleEnabled, &restricted);
  Enable(IDC_PR_ANGLE, angles);
  UINT angle = 0;
  if (angles && !restricted)
    SelectMode(Control(IDC_PR_ANGLE), kAnyAngle);
  else if (angles && SUCCEEDED(faces->FDT_GetSearchAngle(&angle)) && (angle == 0 || angle == 90 || angle == 270))
    SelectMode(Control(IDC_PR_ANGLE), static_cast<LPARAM>(angle));
  UINT marks = 0;
  // A readable overlay count is taken as the sign that the camera draws overlays, and it decides
  // over the line width row too.
  const bool overlays = enabled && SUCCEEDED(faces->FDT_GetMaxNumOvl(&marks));
  Enable(IDC_PR_MARKS, overlays);
  if (overlays) SelectMode(Control(IDC_PR_MARKS), static_cast<LPARAM>(marks));
  if (!overlays) EnableTriad(kWidthRow, false);
}

void CImageProcessingPage::ShowZoom() {
  double factor = 0;
  if (m_zoomFactors.empty() || FAILED(Held<ITarnDigitalZoom>(kZoom)->DigitalZoom_GetZoomFactor(&factor))) return;
  // Text the user is still typing is theirs until the edit loses the focus; sliders under a held
  // arrow key stay where the user's hand is.
  if (GetFocus() != Control(IDC_PR_ZOOM_EDIT)) {
    WCHAR text[32];
    swprintf(text, 32, L"%.4f", factor);
    SetText(IDC_PR_ZOOM_EDIT, text);
  }
  if (ArrowKeyHeld()) return;
  // The position is kept as well as shown, because OnScroll puts the slider back to it. A factor
  // between two entries shows as the nearest one, while the edit has the exact factor to four
  // decimals.
  m_zoomPosition = NearestZoomIndex(m_zoomFactors, factor);
  SendMessageW(Control(IDC_PR_ZOOM), TBM_SETPOS, TRUE, m_zoomPosition);
  SendMessageW(Control(IDC_PR_ZOOM_SPIN), UDM_SETPOS32, 0, m_zoomPosition);
}

void CImageProcessingPage::OnCommand(int id, int code) {
  if (code == CBN_SELCHANGE) return ChooseFaceList(id);
  if (id == IDC_PR_ZOOM_EDIT && code == EN_KILLFOCUS) return TypedZoom();
  if (code != BN_CLICKED) return;
  auto* amp = Held<IAMVideoProcAmp>(kProcAmp);
  switch (id) {
    case IDC_PR_FLIP_VERTICAL:
      return Flip(VideoControlFlag_FlipVertical, IsChecked(id));
    case IDC_PR_FLIP_HORIZONTAL:
      return Flip(VideoControlFlag_FlipHorizontal, IsChecked(id));
    case IDC_PR_COLOR_CORRECTION:
      // The flag carries the switch here; the value sent is 0 both ways.
      return Written(amp->Set(VideoProcAmp_ColorEnable, 0, IsChecked(id) ? kAuto : 0));
    case IDC_PR_HOT_PIXEL:
      return SwitchHotPixel(IsChecked(id));
    // The values 0, 1 and 2 sent by these three cases must match the order of kEdgeRadios, by
    // which the reading is turned back into a radio.
    case IDC_PR_EDGE_OFF:
      return Written(amp->Set(VideoProcAmp_Sharpness, 0, kManual));
    case IDC_PR_EDGE_WEAK:
      return Written(amp->Set(VideoProcAmp_Sharpness, 1, kManual));
    case IDC_PR_EDGE_STRONG:
      return Written(amp->Set(VideoProcAmp_Sharpness, 2, kManual));
    case IDC_PR_FACE_ENABLE:
      if (m_faces) return Written(Held<ITarnFaceDetection>(kFaces)->FDT_Enable(IsChecked(id)));
      return Refresh();
    case IDC_PR_DEFAULT:
      return Defaults();
    default:
      return;
  }
}

void CImageProcessingPage::OnScroll(int id, int code) {
  if (id == IDC_PR_ZOOM) {
    // While an arrow key is held the move is undone: the slider returns to the last position
    // ShowZoom set, and no factor is written.
    if (ArrowKeyHeld()) {
      SendMessageW(Control(IDC_PR_ZOOM), TBM_SETPOS, TRUE, m_zoomPosition);
      return;
    }
    return WriteZoomIndex(SliderPosition(IDC_PR_ZOOM));
  }
  // The up-down reports each step as SB_THUMBPOSITION and then ends with SB_ENDSCROLL.
  if (id == IDC_PR_ZOOM_SPIN && code == SB_THUMBPOSITION)
    WriteZoomIndex(static_cast<long>(SendMessageW(Control(IDC_PR_ZOOM_SPIN), UDM_GETPOS32, 0, 0)));
}

// The other flip, and whatever else the mode holds, stay as the camera has them; a mode that
// cannot be read is none to change.
void CImageProcessingPage::Flip(long flag, bool on) {
  auto* control = Held<IAMVideoControl>(kVideoControl);
  long mode = 0;
  HRESULT hr = control->GetMode(nullptr, &mode);
  // With the horizontal flag as 1 and the vertical as 2, a mode of 5 becomes 7 when the vertical
  // flip is switched on, and 4 when the horizontal one is switched off.
  if (SUCCEEDED(hr)) hr = control->SetMode(nullptr, on ? mode | flag : mode & ~flag);
  Written(hr);
}

void CImageProcessingPage::SwitchHotPixel(bool on) {
  // The state is read again at the click, as it may have changed since the box was drawn.
  // Switching off needs only the feature; switching on also needs a listed pixel. A refusal goes
  // through Written, whose refresh resets the box.
  const HotPixelState state = ReadHotPixel();
  if (!state.available || (on && !state.offered)) return Written(E_FAIL);
  Written(Held<ITarnCapture>(kCapture)->HotPixelCommand(on ? kCameraCorrection : kHotPixelOff, nullptr, 0));
}

void CImageProcessingPage::ChooseFaceList(int list) {
  LPARAM data = 0;
  if (!m_faces || !SelectedMode(Control(list), &data)) return Refresh();
  auto* faces = Held<ITarnFaceDetection>(kFaces);
  HRESULT hr = S_OK;
  switch (list) {
    case IDC_PR_ANGLE:
      // The restriction is switched first, and the angle follows only if that was accepted. For 90
      // both calls are made; for kAnyAngle the first one lifts the restriction and no angle is
      // sent.
      hr = faces->FDT_EnableSearchAngle(data != kAnyAngle);
      if (SUCCEEDED(hr) && data != kAnyAngle) hr = faces->FDT_SetSearchAngle(static_cast<UINT>(data));
      break;
    case IDC_PR_MARKS:
      hr = faces->FDT_SetMaxNumOvl(static_cast<UINT>(data));
      break;
    default:
      return;
  }
  Written(hr);
}

void CImageProcessingPage::WriteZoomIndex(long position) {
  // An empty list must leave before the clamp, since its last index would be -1. With 30 factors,
  // position 35 is written as entry 29 and -2 as entry 0.
  if (m_zoomFactors.empty()) return Refresh();
  const long last = static_cast<long>(m_zoomFactors.size()) - 1;
  const long index = position < 0 ? 0 : position > last ? last : position;
  Written(Held<ITarnDigitalZoom>(kZoom)->DigitalZoom_SetZoomFactor(m_zoomFactors[index]));
}

void CImageProcessingPage::TypedZoom() {
  const ControlText typed(m_Dlg, IDC_PR_ZOOM_EDIT);
  double factor = 0;
  if (m_zoomFactors.empty() || !TypedZoomFactor(Held<ITarnDigitalZoom>(kZoom), m_zoomFactors, typed.text, &factor)) {
    // No factor at all: the edit shows the camera's again.
    SetText(IDC_PR_ZOOM_EDIT, L"");
    // The focus has left the edit by now, so ShowZoom may fill it again; if the camera's factor
    // cannot be read, it stays blank.
    return Refresh();
  }
  Written(Held<ITarnDigitalZoom>(kZoom)->DigitalZoom_SetZoomFactor(factor));
}

// Every setting of the page to the camera's plain picture: no flips, colour correction on, no
// hot-pixel correction or edge enhancement, the default zoom, face detection off. Each only where
// the camera has it, and nothing that rests on a value that cannot be read.
void CImageProcessingPage::Defaults() {
  WriteOutcome outcome;
  auto* control = Held<IAMVideoControl>(kVideoControl);
  long mode = 0;
  // Clears both flip bits and sends the other bits back as they were read.
  if (SUCCEEDED(control->GetMode(nullptr, &mode))) outcome.Note(control->SetMode(nullptr, mode & ~kFlips));
  auto* amp = Held<IAMVideoProcAmp>(kProcAmp);
  long minimum = 0, maximum = 0, step = 0, standard = 0, flags = 0;
  if (SUCCEEDED(amp->GetRange(VideoProcAmp_ColorEnable, &minimum, &maximum, &step, &standard, &flags)))
    outcome.Note(amp->Set(VideoProcAmp_ColorEnable, 0, kAuto));
  if (ReadHotPixel().available) outcome.Note(Held<ITarnCapture>(kCapture)->HotPixelCommand(kHotPixelOff, nullptr, 0));
  if (SUCCEEDED(amp->GetRange(VideoProcAmp_Sharpness, &minimum, &maximum, &step, &standard, &flags)))
    outcome.Note(amp->Set(VideoProcAmp_Sharpness, 0, kManual));
  if (!m_zoomFactors.empty()) {
    auto* zoom = Held<ITarnDigitalZoom>(kZoom);
    double factor = 0;
    // Without a readable default the zoom goes to the first factor of the list.
    if (FAILED(zoom->DigitalZoom_GetZoomFactorDefault(&factor))) factor = m_zoomFactors.front();
    outcome.Note(zoom->DigitalZoom_SetZoomFactor(factor));
  }
  if (m_faces) {
    auto* faces = Held<ITarnFaceDetection>(kFaces);
    outcome.Note(faces->FDT_Enable(false));
    UINT value = 0;
    // The count read here is not used; its success shows that there are overlays to set to 0. The
    // search angle query below is a probe of the same kind.
    if (SUCCEEDED(faces->FDT_GetMaxNumOvl(&value))) outcome.Note(faces->FDT_SetMaxNumOvl(0));
    bool restricted = false;
    if (Answered(faces, &ITarnFaceDetection::FDT_IsSearchAngleEnabled, &restricted)) {
      outcome.Note(faces->FDT_EnableSearchAngle(false));
      outcome.Note(faces->FDT_SetSearchAngle(0));
    }
  }
  Written(outcome.Last());
}

void CImageProcessingPage::Written(HRESULT hr) {
  // Refreshing first lets the report have the last word, as Show passes the same status control to
  // ShowFormatLock. It also undoes a click the camera refused.
  Refresh();
  ReportWrite(IDC_PR_STATUS, hr, L"The camera refused the setting.");
}

/*
 * Turns clicks and slider moves into AOI rectangles for ITarnAOI, and shows the rectangle the
 * camera reports back. Both paths read the geometry, build a rectangle on the camera's step grid,
 * pass it to SetArea, then refresh and report the result. A preset is anchored at the origin,
 * while the free mode takes size and position from four sliders. m_free tells the two modes apart,
 * and m_shown holds the area last put on the sliders.
 */
#include "pages/image_size_page.h"

#include <commctrl.h>
#include <vfwmsgs.h>

#include <cwchar>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

enum { kAoi };
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnAOI}, 1};

// What the camera says of its AOI; every step is positive, or the geometry is not usable.
struct AoiGeometry {
  RECT area;
  long minX, maxX, minY, maxY, minWidth, maxWidth, minHeight, maxHeight;
  long incX, incY, incWidth, incHeight;
  long Width() const { return area.right - area.left; }
  long Height() const { return area.bottom - area.top; }
};

// The chain stops at the first call that fails, leaving the later fields at zero, so the geometry
// is usable only when this returns true. The check for positive steps also keeps RoundDown from
// dividing by zero.
bool ReadGeometry(ITarnAOI* aoi, AoiGeometry* g) {
  *g = {};
  return SUCCEEDED(aoi->AOI_GetImageAOI(&g->area)) && SUCCEEDED(aoi->AOI_GetMinMaxPosX(&g->minX, &g->maxX)) &&
         SUCCEEDED(aoi->AOI_GetMinMaxPosY(&g->minY, &g->maxY)) &&
         SUCCEEDED(aoi->AOI_GetMinMaxSizeX(&g->minWidth, &g->maxWidth)) &&
         SUCCEEDED(aoi->AOI_GetMinMaxSizeY(&g->minHeight, &g->maxHeight)) && SUCCEEDED(aoi->AOI_GetIncPosX(&g->incX)) &&
         SUCCEEDED(aoi->AOI_GetIncPosY(&g->incY)) && SUCCEEDED(aoi->AOI_GetIncSizeX(&g->incWidth)) &&
         SUCCEEDED(aoi->AOI_GetIncSizeY(&g->incHeight)) && g->incX > 0 && g->incY > 0 && g->incWidth > 0 &&
         g->incHeight > 0;
}

long RoundDown(long value, long step) { return value - value % step; }

struct Preset {
  int id;
  long numerator;
  long denominator;
};
const Preset kPresets[] = {{IDC_IS_100, 1, 1}, {IDC_IS_75, 3, 4}, {IDC_IS_50, 1, 2}, {IDC_IS_25, 1, 4}};

// The preset's size on the sensor of `full` pixels: a part of it on the camera's size grid.
long PresetSize(long full, const Preset& preset, long step) {
  // Dividing before multiplying keeps the product within `full`, at the cost of the division's
  // remainder. With 2058 pixels, 75 % and a step of 8: 2058 / 4 = 514, times 3 = 1542, rounded
  // down to 1536.
  return RoundDown(full / preset.denominator * preset.numerator, step);
}

// The position is tested first because the reported maximum equals the whole sensor only at the
// origin. Width and height must both match the same preset, computed with the same rounding as the
// write.
int ShownPreset(const AoiGeometry& g) {
  if (g.area.left != 0 || g.area.top != 0) return IDC_IS_FREE;
  for (const Preset& preset : kPresets)
    if (g.Width() == PresetSize(g.maxWidth, preset, g.incWidth) &&
        g.Height() == PresetSize(g.maxHeight, preset, g.incHeight))
      return preset.id;
  return IDC_IS_FREE;
}

struct SliderRow {
  int slider, value, maximum;
};
// The order width, height, x, y is shared with the arrays in Show and with `shown` in OnScroll,
// which are indexed by row. Reorder them together.
const SliderRow kRows[] = {{IDC_IS_WIDTH, IDC_IS_WIDTH_VALUE, IDC_IS_WIDTH_MAX},
                           {IDC_IS_HEIGHT, IDC_IS_HEIGHT_VALUE, IDC_IS_HEIGHT_MAX},
                           {IDC_IS_X, IDC_IS_X_VALUE, IDC_IS_X_MAX},
                           {IDC_IS_Y, IDC_IS_Y_VALUE, IDC_IS_Y_MAX}};

}  // namespace

CImageSizePage::CImageSizePage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Image Size page"), outer, IDD_IMAGE_SIZE, IDS_TITLE_IMAGE_SIZE, kInterfaces) {}

void CImageSizePage::ResetState() {
  m_free = false;
  m_shown = {};
}

void CImageSizePage::Show() {
  AoiGeometry g;
  const bool read = ReadGeometry(Held<ITarnAOI>(kAoi), &g);
  const bool allowed = read && CanChangeFormat();
  EnableRange(IDC_IS_100, IDC_IS_FREE, allowed);
  for (const SliderRow& row : kRows) {
    Enable(row.slider, allowed && m_free);
  }
  if (!read) {
    SetText(IDC_IS_STATUS, L"The area of interest cannot be read.");
    return;
  }
  ShowFormatLock(IDC_IS_STATUS, allowed);
  // In the free mode "Free" stays checked even when the area happens to equal a preset, such as
  // the full sensor at the origin.
  CheckOne(IDC_IS_100, IDC_IS_FREE, m_free ? IDC_IS_FREE : ShownPreset(g));
  // Under the user's hand the sliders stay where they are.
  if (ArrowKeyHeld()) return;
  // Recorded only past the arrow key test, so it stays in step with what the sliders were last
  // given.
  m_shown = g.area;
  const long values[] = {g.Width(), g.Height(), g.area.left, g.area.top};
  const long minima[] = {g.minWidth, g.minHeight, g.minX, g.minY};
  const long maxima[] = {g.maxWidth, g.maxHeight, g.maxX, g.maxY};
  const long steps[] = {g.incWidth, g.incHeight, g.incX, g.incY};
  for (int i = 0; i < 4; ++i) {
    SetSlider(kRows[i].slider, minima[i], maxima[i], values[i]);
    // Line and page moves go by the camera's step, but a dragged thumb can still stop between two
    // steps, hence the rounding in OnScroll.
    SendMessageW(Control(kRows[i].slider), TBM_SETLINESIZE, 0, steps[i]);
    SendMessageW(Control(kRows[i].slider), TBM_SETPAGESIZE, 0, steps[i]);
    SetNumber(kRows[i].value, values[i]);
    SetNumber(kRows[i].maximum, maxima[i]);
  }
  WCHAR size[32];
  swprintf(size, 32, L"%ld x %ld", g.Width(), g.Height());
  SetText(IDC_IS_SIZE, size);
}

void CImageSizePage::OnCommand(int id, int code) {
  // The range test relies on the identifiers from IDC_IS_100 to IDC_IS_FREE being consecutive.
  // "Free" matches no preset below, so choosing it writes nothing and hr stays S_OK.
  if (code != BN_CLICKED || id < IDC_IS_100 || id > IDC_IS_FREE) return;
  m_free = id == IDC_IS_FREE;
  HRESULT hr = S_OK;
  for (const Preset& preset : kPresets) {
    if (preset.id != id) continue;
    AoiGeometry g;
    if (!ReadGeometry(Held<ITarnAOI>(kAoi), &g)) {
      hr = E_FAIL;
      break;
    }
    // The largest size the camera reports is for the current position: the sensor is that much
    // more than the position.
    const long fullWidth = g.area.left + g.maxWidth, fullHeight = g.area.top + g.maxHeight;
    // With the area at x = 640 and a reported maximum width of 1408, the sensor is 2048 wide, and
    // 50 % gives 1024.
    hr = SetArea(0, 0, PresetSize(fullWidth, preset, g.incWidth), PresetSize(fullHeight, preset, g.incHeight));
  }
  Refresh();
  ReportWrite(IDC_IS_STATUS, hr, L"The camera refused the area of interest.");
}

void CImageSizePage::OnScroll(int id, int code) {
  const SliderRow* moved = nullptr;
  for (const SliderRow& row : kRows)
    if (row.slider == id) moved = &row;
  if (moved == nullptr || !m_free) return;
  if (ArrowKeyHeld()) {
    const long shown[] = {m_shown.right - m_shown.left, m_shown.bottom - m_shown.top, m_shown.left, m_shown.top};
    SendMessageW(Control(id), TBM_SETPOS, TRUE, shown[moved - kRows]);
    return;
  }
  // While the slider moves it shows where it is; the camera takes the area when it comes to rest.
  if (code != SB_ENDSCROLL) {
    SetNumber(moved->value, SliderPosition(id));
    return;
  }
  AoiGeometry g;
  HRESULT hr = E_FAIL;
  if (ReadGeometry(Held<ITarnAOI>(kAoi), &g)) {
    const long width = RoundDown(SliderPosition(IDC_IS_WIDTH), g.incWidth);
    const long height = RoundDown(SliderPosition(IDC_IS_HEIGHT), g.incHeight);
    // A wider area moves left as far as it must to stay on the sensor.
    const long sensorWidth = g.area.left + g.maxWidth, sensorHeight = g.area.top + g.maxHeight;
    long x = RoundDown(SliderPosition(IDC_IS_X), g.incX), y = RoundDown(SliderPosition(IDC_IS_Y), g.incY);
    // On a 2048 pixel sensor, x = 1200 with a width of 1024 would end at 2224, so x becomes 1024.
    // Rounding down keeps the right edge inside, and the test against 0 keeps x from going
    // negative.
    if (x + width > sensorWidth) x = RoundDown(sensorWidth - width > 0 ? sensorWidth - width : 0, g.incX);
    if (y + height > sensorHeight) y = RoundDown(sensorHeight - height > 0 ? sensorHeight - height : 0, g.incY);
    hr = SetArea(x, y, width, height);
  }
  Refresh();
  // Reported after the refresh because Show uses the same status control.
  ReportWrite(IDC_IS_STATUS, hr, L"The camera refused the area of interest.");
}

// When the format may not change, this returns VFW_E_NOT_STOPPED without calling the camera. The
// right and bottom edges are exclusive, matching Width() and Height().
HRESULT CImageSizePage::SetArea(long x, long y, long width, long height) {
  if (!CanChangeFormat()) return VFW_E_NOT_STOPPED;
  RECT area = {x, y, x + width, y + height};
  return Held<ITarnAOI>(kAoi)->AOI_SetImageAOI(&area);
}

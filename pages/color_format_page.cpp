/*
 * Lets the user switch the stream's colour format with a row of buttons. Prepare works out from
 * the pin's capabilities which buttons are offered, and Show enables them and marks the one in
 * use. A click is applied at once: OnCommand records it in m_chosen, OnApplyChanges compares that
 * with m_shown, and ChangeFormat writes the camera's RGB8 mode, where one is needed, and then the
 * stream format.
 */
#include "pages/color_format_page.h"

#include <dshow.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include "TarnCapture.h"
#include "pages/framework/owned_media_type.h"
#include "pages/page_ids.h"

namespace {

enum { kPin, kConfig };
// The order must match the enum above, whose values are the indexes given to Held.
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnCapturePin, &IID_IAMStreamConfig}, 2};

// The camera colour mode an RGB8 button stands for; 0: the button leaves the mode alone.
struct FormatButton {
  int id;
  const GUID* subtype;
  long rgb8Mode;
};
// Three buttons share the RGB8 subtype, so the subtype alone cannot tell them apart; Y8 and raw
// Bayer differ by their mode, 6 or 11.
const FormatButton kButtons[] = {
    {IDC_CF_RGB32, &MEDIASUBTYPE_RGB32, 0},     {IDC_CF_RGB24, &MEDIASUBTYPE_RGB24, 0},
    {IDC_CF_RGB565, &MEDIASUBTYPE_RGB565, 0},   {IDC_CF_RGB555, &MEDIASUBTYPE_RGB555, 0},
    {IDC_CF_RGB8, &MEDIASUBTYPE_RGB8, 0},       {IDC_CF_Y8, &MEDIASUBTYPE_RGB8, 6},
    {IDC_CF_RAW_BAYER, &MEDIASUBTYPE_RGB8, 11}, {IDC_CF_UYVY, &MEDIASUBTYPE_UYVY, 0},
};
static_assert(sizeof(kButtons) / sizeof(kButtons[0]) == CColorFormatPage::kButtonCount, "one offer flag per button");
constexpr long kRawBayer = 11;

const FormatButton* ButtonOf(int id) {
  for (const FormatButton& button : kButtons)
    if (button.id == id) return &button;
  return nullptr;
}

// The offered type of the subtype, carrying the current size and rate: the pin's list names one
// size per format, the page keeps the size the stream has.
OwnedMediaType TypeWithSubtype(IAMStreamConfig* config, const GUID& subtype, const VIDEOINFOHEADER& current) {
  int count = 0, size = 0;
  // GetStreamCaps fills a structure of the reported size, so any other size than that of the local
  // caps is turned down.
  if (FAILED(config->GetNumberOfCapabilities(&count, &size)) || size != sizeof(VIDEO_STREAM_CONFIG_CAPS))
    return nullptr;
  for (int i = 0; i < count; ++i) {
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    AM_MEDIA_TYPE* raw = nullptr;
    if (FAILED(config->GetStreamCaps(i, &raw, reinterpret_cast<BYTE*>(&caps)))) continue;
    OwnedMediaType type(raw);
    VIDEOINFOHEADER* header = VideoHeader(type);
    if (header == nullptr || !IsEqualGUID(type->subtype, subtype)) continue;
    BITMAPINFOHEADER& bitmap = header->bmiHeader;
    bitmap.biWidth = current.bmiHeader.biWidth;
    bitmap.biHeight = current.bmiHeader.biHeight;
    // The sizes must follow the replaced dimensions: RGB24 at 640 by 480 gives 640 * 3 * 480 =
    // 921600 bytes, used for the image and the sample.
    bitmap.biSizeImage = GetBitmapSize(&bitmap);
    header->rcSource = current.rcSource;
    header->rcTarget = current.rcTarget;
    header->AvgTimePerFrame = current.AvgTimePerFrame;
    type->lSampleSize = bitmap.biSizeImage;
    return type;
  }
  return nullptr;
}

}  // namespace

CColorFormatPage::CColorFormatPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Color Format page"), outer, IDD_COLOR_FORMAT, IDS_TITLE_COLOR_FORMAT, kInterfaces) {}

// Prepare only turns offer flags on, so flags from an earlier format have to be cleared here.
void CColorFormatPage::ResetState() {
  m_shown = 0;
  m_chosen = 0;
  for (bool& offered : m_offered) offered = false;
}

void CColorFormatPage::Prepare() {
  // UYVY and the RGB formats are offered by different colour modes of the camera: the page
  // switches only within the family of the current format.
  OwnedMediaType current = CurrentFormat(Held<IAMStreamConfig>(kConfig));
  if (current == nullptr) return;
  const bool uyvy = IsEqualGUID(current->subtype, MEDIASUBTYPE_UYVY);
  IAMStreamConfig* config = Held<IAMStreamConfig>(kConfig);
  int count = 0, size = 0;
  if (FAILED(config->GetNumberOfCapabilities(&count, &size)) || size != sizeof(VIDEO_STREAM_CONFIG_CAPS)) return;
  for (int i = 0; i < count; ++i) {
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    AM_MEDIA_TYPE* raw = nullptr;
    if (FAILED(config->GetStreamCaps(i, &raw, reinterpret_cast<BYTE*>(&caps)))) continue;
    OwnedMediaType type(raw);
    for (size_t b = 0; b < CColorFormatPage::kButtonCount; ++b) {
      const FormatButton& button = kButtons[b];
      // The plain RGB8 button is passed over and stays disabled; an RGB8 entry offers both Y8 and
      // raw Bayer.
      if (button.id == IDC_CF_RGB8 || !IsEqualGUID(type->subtype, *button.subtype)) continue;
      // With RGB24 current, uyvy is false: an RGB32 entry gives false == false and is offered, a
      // UYVY entry gives true == false and is not. The first operand keeps an offer made by an
      // earlier entry.
      m_offered[b] = m_offered[b] || (button.id == IDC_CF_UYVY) == uyvy;
    }
  }
}

void CColorFormatPage::Show() {
  OwnedMediaType current = CurrentFormat(Held<IAMStreamConfig>(kConfig));
  const bool allowed = current != nullptr && CanChangeFormat();
  for (size_t b = 0; b < CColorFormatPage::kButtonCount; ++b) Enable(kButtons[b].id, allowed && m_offered[b]);
  if (current == nullptr)
    SetText(IDC_CF_STATUS, L"The stream format cannot be read.");
  else
    ShowFormatLock(IDC_CF_STATUS, allowed);
  int shown = 0;
  if (current != nullptr) {
    // RGB8 is left out of this loop because the button then depends on the camera's mode, read
    // below.
    for (const FormatButton& button : kButtons)
      if (button.rgb8Mode == 0 && button.id != IDC_CF_RGB8 && IsEqualGUID(current->subtype, *button.subtype))
        shown = button.id;
    long mode = 0;
    // Any mode but 11 is shown as Y8. If the mode cannot be read, shown stays 0 and the next
    // choice counts as a change.
    if (IsEqualGUID(current->subtype, MEDIASUBTYPE_RGB8) &&
        SUCCEEDED(Held<ITarnCapturePin>(kPin)->GetRGB8ColorMode(&mode)))
      shown = mode == kRawBayer ? IDC_CF_RAW_BAYER : IDC_CF_Y8;
  }
  m_shown = shown;
  CheckOne(IDC_CF_RGB32, IDC_CF_UYVY, shown);
}

void CColorFormatPage::OnCommand(int id, int code) {
  if (code != BN_CLICKED || ButtonOf(id) == nullptr) return;
  m_chosen = id;
  SetDirty();
  OnApplyChanges();
}

// Choosing the format already shown is a success without a write to the camera.
HRESULT CColorFormatPage::OnApplyChanges() {
  if (m_chosen == 0 || m_chosen == m_shown) return S_OK;
  if (Held<IAMStreamConfig>(kConfig) == nullptr) return E_UNEXPECTED;
  const HRESULT hr = ChangeFormat(m_chosen);
  Refresh();
  // Reported after the refresh because Show writes to the same status control and would replace
  // the message.
  ReportWrite(IDC_CF_STATUS, hr, L"The camera refused the colour format.");
  return hr;
}

// Makes the checks and finds the wanted type before the first write, so a failure up to there
// leaves camera and stream as they were. The mode is set before the format and put back if the
// format is refused.
HRESULT CColorFormatPage::ChangeFormat(int id) {
  const FormatButton* button = ButtonOf(id);
  if (button == nullptr) return E_INVALIDARG;
  // Asked again here because the state may have changed since Show enabled the buttons.
  if (!CanChangeFormat()) return VFW_E_NOT_STOPPED;
  IAMStreamConfig* config = Held<IAMStreamConfig>(kConfig);
  ITarnCapturePin* pin = Held<ITarnCapturePin>(kPin);
  HRESULT hr = S_OK;
  OwnedMediaType current = CurrentFormat(config, &hr);
  if (current == nullptr) return hr;
  const VIDEOINFOHEADER* header = VideoHeader(current);
  if (header == nullptr) return S_FALSE;
  OwnedMediaType wanted = TypeWithSubtype(config, *button->subtype, *header);
  if (wanted == nullptr) return E_FAIL;
  long previousMode = 0;
  const bool changesMode = button->rgb8Mode != 0;
  if (changesMode) {
    // Without the old mode there would be nothing to go back to after a refusal.
    hr = pin->GetRGB8ColorMode(&previousMode);
    if (FAILED(hr)) return hr;
    if (previousMode != button->rgb8Mode) {
      hr = pin->SetRGB8ColorMode(button->rgb8Mode);
      if (FAILED(hr)) return hr;
    }
  }
  hr = config->SetFormat(wanted.get());
  // From mode 6 to raw Bayer, 11 was written above and 6 is restored; if the mode was already 11,
  // neither write happens. hr keeps the refusal, whatever the restore returns.
  if (FAILED(hr) && changesMode && previousMode != button->rgb8Mode) pin->SetRGB8ColorMode(previousMode);
  return hr;
}

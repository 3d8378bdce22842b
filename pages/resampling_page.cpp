/*
 * Shows and changes the camera's binning and subsampling through two mode words, in which a bit
 * stands for one factor in one direction. A static table ties button ids to bits and support
 * queries; Prepare turns it into m_supported by index, and Show combines those flags with freshly
 * read words to enable and check the buttons. A click goes from OnCommand to Choose, which works
 * out both words and writes those that changed. The page is refreshed before the result is
 * reported, because Show writes to the same status line.
 */
#include "pages/resampling_page.h"

#include <vfwmsgs.h>

#include <cwchar>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

// Index into kInterfaces, handed to Held together with the matching interface type; the two must
// stay in step.
enum { kResample };
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnResample}, 1};

// The odd bits 1 to 13 are horizontal and the even bits 0 to 12 vertical. The masks share no bit,
// so one direction can be cleared without touching the other.
constexpr long kHorizontalBits = 0x2AAA;
constexpr long kVerticalBits = 0x1555;

using SupportQuery = HRESULT (STDMETHODCALLTYPE ITarnResample::*)(TarnBool*);
enum class Word { Binning, Subsampling };

// One button per direction, word and factor, in the order the display looks for a set bit:
// binning before subsampling, small factors first. Binning 5x and 8x have no support query.
struct FactorButton {
  int id;
  Word word;
  long bit;
  SupportQuery supported;
};
#define RS_BIN(id, bit, query) \
  { id, Word::Binning, bit, query }
#define RS_SUB(id, bit, query) \
  { id, Word::Subsampling, bit, query }
// The position in this table is also the index into m_supported. A null query keeps a button
// disabled, yet ShownButton can still check it when the camera reports that bit.
const FactorButton kButtons[] = {
    RS_BIN(IDC_RS_H_BIN_2, TARN_RESAMPLE_2X_HORIZONTAL, &ITarnResample::Binning_IsHorizontal2xSupported),
    RS_BIN(IDC_RS_H_BIN_3, TARN_RESAMPLE_3X_HORIZONTAL, &ITarnResample::Binning_IsHorizontal3xSupported),
    RS_BIN(IDC_RS_H_BIN_4, TARN_RESAMPLE_4X_HORIZONTAL, &ITarnResample::Binning_IsHorizontal4xSupported),
    RS_BIN(IDC_RS_H_BIN_5, TARN_RESAMPLE_5X_HORIZONTAL, nullptr),
    RS_BIN(IDC_RS_H_BIN_6, TARN_RESAMPLE_6X_HORIZONTAL, &ITarnResample::Binning_IsHorizontal6xSupported),
    RS_BIN(IDC_RS_H_BIN_8, TARN_RESAMPLE_8X_HORIZONTAL, nullptr),
    RS_SUB(IDC_RS_H_SUB_2, TARN_RESAMPLE_2X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal2xSupported),
    RS_SUB(IDC_RS_H_SUB_3, TARN_RESAMPLE_3X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal3xSupported),
    RS_SUB(IDC_RS_H_SUB_4, TARN_RESAMPLE_4X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal4xSupported),
    RS_SUB(IDC_RS_H_SUB_5, TARN_RESAMPLE_5X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal5xSupported),
    RS_SUB(IDC_RS_H_SUB_6, TARN_RESAMPLE_6X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal6xSupported),
    RS_SUB(IDC_RS_H_SUB_8, TARN_RESAMPLE_8X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal8xSupported),
    RS_SUB(IDC_RS_H_SUB_16, TARN_RESAMPLE_16X_HORIZONTAL, &ITarnResample::Subsampling_IsHorizontal16xSupported),
    RS_BIN(IDC_RS_V_BIN_2, TARN_RESAMPLE_2X_VERTICAL, &ITarnResample::Binning_IsVertical2xSupported),
    RS_BIN(IDC_RS_V_BIN_3, TARN_RESAMPLE_3X_VERTICAL, &ITarnResample::Binning_IsVertical3xSupported),
    RS_BIN(IDC_RS_V_BIN_4, TARN_RESAMPLE_4X_VERTICAL, &ITarnResample::Binning_IsVertical4xSupported),
    RS_BIN(IDC_RS_V_BIN_5, TARN_RESAMPLE_5X_VERTICAL, nullptr),
    RS_BIN(IDC_RS_V_BIN_6, TARN_RESAMPLE_6X_VERTICAL, &ITarnResample::Binning_IsVertical6xSupported),
    RS_BIN(IDC_RS_V_BIN_8, TARN_RESAMPLE_8X_VERTICAL, nullptr),
    RS_SUB(IDC_RS_V_SUB_2, TARN_RESAMPLE_2X_VERTICAL, &ITarnResample::Subsampling_IsVertical2xSupported),
    RS_SUB(IDC_RS_V_SUB_3, TARN_RESAMPLE_3X_VERTICAL, &ITarnResample::Subsampling_IsVertical3xSupported),
    RS_SUB(IDC_RS_V_SUB_4, TARN_RESAMPLE_4X_VERTICAL, &ITarnResample::Subsampling_IsVertical4xSupported),
    RS_SUB(IDC_RS_V_SUB_5, TARN_RESAMPLE_5X_VERTICAL, &ITarnResample::Subsampling_IsVertical5xSupported),
    RS_SUB(IDC_RS_V_SUB_6, TARN_RESAMPLE_6X_VERTICAL, &ITarnResample::Subsampling_IsVertical6xSupported),
    RS_SUB(IDC_RS_V_SUB_8, TARN_RESAMPLE_8X_VERTICAL, &ITarnResample::Subsampling_IsVertical8xSupported),
    RS_SUB(IDC_RS_V_SUB_16, TARN_RESAMPLE_16X_VERTICAL, &ITarnResample::Subsampling_IsVertical16xSupported),
};
#undef RS_BIN
#undef RS_SUB
constexpr int kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
// The header sizes m_supported with a literal 26, and the loops over this table index that array,
// so both numbers have to change together.
static_assert(kButtonCount == 26, "thirteen factors per direction");

long DirectionOf(long bit) { return (bit & kHorizontalBits) != 0 ? kHorizontalBits : kVerticalBits; }

struct Words {
  long binning = 0;
  long subsampling = 0;
  // Returns a reference so that Choose can set a bit in whichever word the button belongs to.
  long& Of(Word word) { return word == Word::Binning ? binning : subsampling; }
};

// On failure the words may be half filled, so callers use them after a true result alone.
bool ReadWords(ITarnResample* resample, Words* words) {
  return SUCCEEDED(resample->Binning_GetMode(&words->binning)) &&
         SUCCEEDED(resample->Subsampling_GetMode(&words->subsampling));
}

// The button showing the direction's factor: the first whose bit is set.
int ShownButton(Words words, long direction, int normal) {
  for (const FactorButton& button : kButtons)
    if (DirectionOf(button.bit) == direction && (words.Of(button.word) & button.bit) != 0) return button.id;
  return normal;
}

}  // namespace

CResamplingPage::CResamplingPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Resampling page"), outer, IDD_RESAMPLING, IDS_TITLE_RESAMPLING, kInterfaces) {}

void CResamplingPage::ResetState() {
  for (bool& supported : m_supported) supported = false;
}

void CResamplingPage::Prepare() {
  ITarnResample* resample = Held<ITarnResample>(kResample);
  for (int i = 0; i < kButtonCount; ++i) {
    TarnBool supported = false;
    // The null test must come first, as the member pointer is called right after it. A failed
    // query counts as not supported.
    m_supported[i] =
        kButtons[i].supported != nullptr && SUCCEEDED((resample->*kButtons[i].supported)(&supported)) && supported;
  }
}

void CResamplingPage::Show() {
  ITarnResample* resample = Held<ITarnResample>(kResample);
  const bool allowed = CanChangeFormat();
  Words words;
  const bool read = ReadWords(resample, &words);
  for (int i = 0; i < kButtonCount; ++i) Enable(kButtons[i].id, read && allowed && m_supported[i]);
  Enable(IDC_RS_H_NORMAL, read && allowed);
  Enable(IDC_RS_V_NORMAL, read && allowed);
  // When the words cannot be read, 0 is passed on. It is the id of no button here, so not even
  // Normal is claimed as the current mode.
  const int horizontal = read ? ShownButton(words, kHorizontalBits, IDC_RS_H_NORMAL) : 0;
  const int vertical = read ? ShownButton(words, kVerticalBits, IDC_RS_V_NORMAL) : 0;
  CheckOne(IDC_RS_H_BIN_2, IDC_RS_H_NORMAL, horizontal);
  CheckOne(IDC_RS_V_BIN_2, IDC_RS_V_NORMAL, vertical);
  long width = 0, height = 0;
  WCHAR size[32] = L"";
  if (SUCCEEDED(resample->Binning_GetImageWidth(&width)) && SUCCEEDED(resample->Binning_GetImageHeight(&height)))
    swprintf(size, 32, L"%ld x %ld", width, height);
  SetText(IDC_RS_SIZE, size);
  if (!read)
    SetText(IDC_RS_STATUS, L"The resampling modes cannot be read.");
  else
    ShowFormatLock(IDC_RS_STATUS, allowed);
}

void CResamplingPage::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  const HRESULT hr = Choose(id);
  // Nothing was written, so neither the display nor the status line needs an update.
  if (hr == S_FALSE) return;
  Refresh();
  ReportWrite(IDC_RS_STATUS, hr, L"The camera refused the resampling mode.");
}

// S_FALSE: not a button of the page, or nothing to change.
HRESULT CResamplingPage::Choose(int id) {
  // For a Normal button bit stays 0: the direction is cleared in both words and the later OR adds
  // nothing, whichever word is named.
  long direction = 0, bit = 0;
  Word word = Word::Binning;
  if (id == IDC_RS_H_NORMAL || id == IDC_RS_V_NORMAL) {
    direction = id == IDC_RS_H_NORMAL ? kHorizontalBits : kVerticalBits;
  } else {
    const FactorButton* chosen = nullptr;
    for (const FactorButton& button : kButtons)
      if (button.id == id) chosen = &button;
    if (chosen == nullptr) return S_FALSE;
    direction = DirectionOf(chosen->bit);
    bit = chosen->bit;
    word = chosen->word;
  }
  // Tested after the id lookup, so a click on an unrelated control returns S_FALSE instead of
  // reporting a running filter.
  if (!CanChangeFormat()) return VFW_E_NOT_STOPPED;
  ITarnResample* resample = Held<ITarnResample>(kResample);
  Words before;
  if (!ReadWords(resample, &before)) return E_FAIL;
  Words after = before;
  // Clears the direction in both words before setting the new bit. With 2x binning both ways,
  // choosing horizontal 2x subsampling leaves binning with its vertical bit and gives subsampling
  // the horizontal one.
  after.binning &= ~direction;
  after.subsampling &= ~direction;
  after.Of(word) |= bit;
  if (after.binning == before.binning && after.subsampling == before.subsampling) return S_FALSE;
  HRESULT hr = S_OK;
  if (after.binning != before.binning) hr = resample->Binning_SetMode(after.binning);
  // Binning is written first, so a failure here leaves subsampling untouched and there is nothing
  // to undo.
  if (FAILED(hr)) return hr;
  if (after.subsampling != before.subsampling) hr = resample->Subsampling_SetMode(after.subsampling);
  // Half a change would leave the camera in a mode nobody chose.
  if (FAILED(hr) && after.binning != before.binning) resample->Binning_SetMode(before.binning);
  // The result is that of the write that failed; the outcome of putting the old binning back is
  // not looked at.
  return hr;
}

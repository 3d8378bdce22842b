/*
 * Fills in two version texts and an icon once, when the page is prepared.
 */
#include "pages/misc_page.h"

#include <cwchar>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

enum { kCapture };
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnCapture}, 1};

// The filter's own version as the page names it: major, minor, and a build of two two-digit parts.
constexpr int kFilterVersion[] = {2, 20, 0, 8};

}  // namespace

CMiscPage::CMiscPage(LPUNKNOWN outer) : CTarnPage(TEXT("Misc page"), outer, IDD_MISC, IDS_TITLE_MISC, kInterfaces) {}

void CMiscPage::Prepare() {
  WCHAR text[48];
  // Gives "Version: 2.20.0008": the last two parts are padded to two digits each and run together.
  swprintf(text, 48, L"Version: %d.%02d.%02d%02d", kFilterVersion[0], kFilterVersion[1], kFilterVersion[2],
           kFilterVersion[3]);
  SetText(IDC_MISC_FILTER_VERSION, text);
  long version = 0;
  if (SUCCEEDED(Held<ITarnCapture>(kCapture)->GetDLLVersion(&version))) {
    const unsigned long word = static_cast<unsigned long>(version);
    // The top byte is the major version, the next the minor, the low 16 bits the build: 0x04510002
    // reads "4.81.0002".
    swprintf(text, 48, L"SDK Version: %lu.%02lu.%04lu", (word >> 24) & 0xFF, (word >> 16) & 0xFF, word & 0xFFFF);
  } else {
    swprintf(text, 48, L"SDK Version: unknown");
  }
  SetText(IDC_MISC_LIBRARY_VERSION, text);
  // A system icon loaded without an instance is shared, so the page need not destroy it.
  SendDlgItemMessageW(m_Dlg, IDC_MISC_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_INFORMATION)),
                      0);
}

/*
 * Lets the user pick the stream's colour format, size and a 30 fps variant. Prepare reads the
 * stream's media types once per activation into m_types and their distinct subtypes into
 * m_subtypes; the combo boxes carry indexes into these two lists as item data. Show selects what
 * the stream currently uses, and OnCommand turns a selection back into a media type for SetFormat
 * or a format id for ImageFormat_SetFormat. Format changes are made only while the filter is
 * stopped.
 */
#include "pages/image_format_page.h"

#include <dshow.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

// Indexes for Held; they must follow the order of kInterfaces.
enum { kConfig, kImageFormat };
const CTarnPage::InterfaceList kInterfaces = {{&IID_IAMStreamConfig, &IID_ITarnImageFormat}, 2};

struct SubtypeName {
  const GUID* subtype;
  const WCHAR* name;
};
const SubtypeName kNames[] = {{&MEDIASUBTYPE_RGB8, L"RGB 8"},
                              {&MEDIASUBTYPE_RGB565, L"RGB 565 (16 bit)"},
                              {&MEDIASUBTYPE_RGB555, L"RGB 555 (16 bit)"},
                              {&MEDIASUBTYPE_RGB24, L"RGB 24"},
                              {&MEDIASUBTYPE_RGB32, L"RGB 32"},
                              {&MEDIASUBTYPE_UYVY, L"UYVY"}};

const WCHAR* NameOf(const GUID& subtype) {
  for (const SubtypeName& entry : kNames)
    if (IsEqualGUID(*entry.subtype, subtype)) return entry.name;
  // Subtypes without a name share this text, so the list entries are told apart by their item
  // data.
  return L"UNKNOWN";
}

struct Size {
  long width;
  long height;
};
Size SizeOf(const AM_MEDIA_TYPE& type) {
  const auto* header = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  // A missing or short format block gives 0 x 0 instead of a read past its end. The height is made
  // positive below because a negative biHeight marks a top-down image.
  if (header == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER)) return {0, 0};
  return {header->bmiHeader.biWidth, std::labs(header->bmiHeader.biHeight)};
}

// The 30 fps variants of two sizes, as the camera library numbers them.
struct FastFormat {
  long width;
  long height;
  UINT formatId;
};
const FastFormat kFastFormats[] = {{640, 480, 31}, {800, 480, 32}};

}  // namespace

CImageFormatPage::CImageFormatPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Image Format page"), outer, IDD_IMAGE_FORMAT, IDS_TITLE_IMAGE_FORMAT, kInterfaces) {}

void CImageFormatPage::ResetState() {
  m_types.clear();
  m_subtypes.clear();
  // With no subtype recorded as listed, the next Show fills the size list again.
  m_listed = GUID_NULL;
  m_fast = 0;
}

void CImageFormatPage::Leave() { ResetState(); }

void CImageFormatPage::Prepare() {
  IAMStreamConfig* config = Held<IAMStreamConfig>(kConfig);
  int count = 0, size = 0;
  // GetStreamCaps writes a structure of the reported size into `caps`, so another size than the
  // one compiled in is refused before a call is made.
  if (FAILED(config->GetNumberOfCapabilities(&count, &size)) || size != sizeof(VIDEO_STREAM_CONFIG_CAPS) || count < 0) {
    SetText(IDC_IF_STATUS, L"The formats of the stream cannot be read.");
    return;
  }
  try {
    // Reserving first means emplace_back does not reallocate, so it cannot throw between receiving
    // a raw media type and handing it to its owner.
    m_types.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      VIDEO_STREAM_CONFIG_CAPS caps = {};
      AM_MEDIA_TYPE* raw = nullptr;
      // A skipped entry leaves no gap, so an index into m_types is not always the index the stream
      // uses.
      if (FAILED(config->GetStreamCaps(i, &raw, reinterpret_cast<BYTE*>(&caps)))) continue;
      m_types.emplace_back(raw);
      bool known = false;
      for (const GUID& subtype : m_subtypes) known = known || IsEqualGUID(subtype, raw->subtype);
      if (!known) m_subtypes.push_back(raw->subtype);
    }
  } catch (const std::bad_alloc&) {
    // Drops the partly read lists; with m_types empty, Show keeps both combo boxes disabled.
    ResetState();
    SetText(IDC_IF_STATUS, L"Out of memory.");
    return;
  }
  HWND subtypes = Control(IDC_IF_SUBTYPE);
  SendMessageW(subtypes, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < m_subtypes.size(); ++i) {
    const LRESULT item = SendMessageW(subtypes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NameOf(m_subtypes[i])));
    // The index travels with the item, so a lookup does not depend on the item's place in the
    // list.
    if (item >= 0) SendMessageW(subtypes, CB_SETITEMDATA, item, static_cast<LPARAM>(i));
  }
}

void CImageFormatPage::FillSizes(const GUID& subtype) {
  HWND sizes = Control(IDC_IF_SIZE);
  SendMessageW(sizes, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < m_types.size(); ++i) {
    if (!IsEqualGUID(m_types[i]->subtype, subtype)) continue;
    const Size size = SizeOf(*m_types[i]);
    WCHAR text[32];
    swprintf(text, 32, L"%ld x %ld", size.width, size.height);
    const LRESULT item = SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (item >= 0) SendMessageW(sizes, CB_SETITEMDATA, item, static_cast<LPARAM>(i));
  }
  // Remembered so that Show rebuilds the list only when the stream's subtype changes, not on every
  // repaint.
  m_listed = subtype;
}

UINT CImageFormatPage::FastFormatOf(long width, long height) const {
  ITarnImageFormat* formats = Held<ITarnImageFormat>(kImageFormat);
  UINT count = 0;
  // The count comes from the driver and sizes the allocation below; zero would also make count - 1
  // wrap around.
  if (FAILED(formats->ImageFormat_GetNumberOfEntries(&count)) || count == 0 || count > 1024) return 0;
  // The list structure accounts for the first entry itself, so three entries take its size plus
  // two more.
  const size_t bytes = sizeof(TARN_IMAGE_FORMAT_LIST) + (count - 1) * sizeof(TARN_IMAGE_FORMAT_INFO);
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[bytes]());
  if (buffer == nullptr) return 0;
  auto* list = reinterpret_cast<TARN_IMAGE_FORMAT_LIST*>(buffer.get());
  list->entrySize = sizeof(TARN_IMAGE_FORMAT_INFO);
  list->entryCount = count;
  if (FAILED(formats->ImageFormat_GetList(list, static_cast<UINT>(bytes)))) return 0;
  // An id is returned only if the camera lists it too: 640 x 480 gives 31 when an entry has that
  // formatId, otherwise 0, meaning no fast variant.
  for (const FastFormat& fast : kFastFormats) {
    if (fast.width != width || fast.height != height) continue;
    for (UINT i = 0; i < count; ++i)
      if (list->formats[i].formatId == static_cast<INT>(fast.formatId)) return fast.formatId;
  }
  return 0;
}

void CImageFormatPage::Show() {
  OwnedMediaType current = CurrentFormat(Held<IAMStreamConfig>(kConfig));
  const bool allowed = current != nullptr && !m_types.empty() && CanChangeFormat();
  Enable(IDC_IF_SUBTYPE, allowed);
  Enable(IDC_IF_SIZE, allowed);
  if (current == nullptr) {
    Enable(IDC_IF_30FPS, false);
    SetText(IDC_IF_STATUS, L"The stream format cannot be read.");
    return;
  }
  HWND subtypes = Control(IDC_IF_SUBTYPE);
  const LRESULT subtypeCount = SendMessageW(subtypes, CB_GETCOUNT, 0, 0);
  for (LRESULT item = 0; item < subtypeCount; ++item) {
    const auto index = static_cast<size_t>(SendMessageW(subtypes, CB_GETITEMDATA, item, 0));
    // A failed CB_GETITEMDATA returns -1, which becomes a huge index and is stopped by the bounds
    // check.
    if (index < m_subtypes.size() && IsEqualGUID(m_subtypes[index], current->subtype))
      SendMessageW(subtypes, CB_SETCURSEL, item, 0);
  }
  if (!IsEqualGUID(m_listed, current->subtype)) FillSizes(current->subtype);
  const Size size = SizeOf(*current);
  WCHAR text[32];
  swprintf(text, 32, L"%ld x %ld", size.width, size.height);
  // Comes after FillSizes, since the size must be in the list before it can be selected.
  SendMessageW(Control(IDC_IF_SIZE), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  const UINT fast = FastFormatOf(size.width, size.height);
  // The tick reflects what the user set here and lasts only while the size stays the same. With 31
  // set at 640 x 480, a change to 800 x 480 makes `fast` 32 or 0, and the tick is cleared.
  if (fast != m_fast && m_fast != 0) m_fast = 0;
  Check(IDC_IF_30FPS, m_fast != 0);
  Enable(IDC_IF_30FPS, allowed && fast != 0);
  ShowFormatLock(IDC_IF_STATUS, allowed);
}

HRESULT CImageFormatPage::ChooseType(size_t index) {
  // Also catches the m_types.size() that OnCommand passes when no type matched.
  if (index >= m_types.size()) return E_INVALIDARG;
  if (!CanChangeFormat()) return VFW_E_NOT_STOPPED;
  m_fast = 0;
  return Held<IAMStreamConfig>(kConfig)->SetFormat(m_types[index].get());
}

void CImageFormatPage::OnCommand(int id, int code) {
  HRESULT hr = S_FALSE;
  if (id == IDC_IF_SUBTYPE && code == CBN_SELCHANGE) {
    // The new colour format in the size the stream has, or its first size.
    HWND subtypes = Control(IDC_IF_SUBTYPE);
    const LRESULT item = SendMessageW(subtypes, CB_GETCURSEL, 0, 0);
    const auto subtype = static_cast<size_t>(SendMessageW(subtypes, CB_GETITEMDATA, item, 0));
    OwnedMediaType current = CurrentFormat(Held<IAMStreamConfig>(kConfig), &hr);
    // A missing selection gives item -1 and a meaningless item data, so both are checked before
    // the index is used. If the current format could not be read, hr already holds the reason.
    if (item >= 0 && subtype < m_subtypes.size() && current != nullptr) {
      const Size size = SizeOf(*current);
      size_t chosen = m_types.size();
      for (size_t i = m_types.size(); i-- > 0;) {
        if (!IsEqualGUID(m_types[i]->subtype, m_subtypes[subtype])) continue;
        const Size offered = SizeOf(*m_types[i]);
        if (chosen == m_types.size() || (offered.width == size.width && offered.height == size.height)) chosen = i;
      }
      hr = ChooseType(chosen);
    }
  } else if (id == IDC_IF_SIZE && code == CBN_SELCHANGE) {
    HWND sizes = Control(IDC_IF_SIZE);
    const LRESULT item = SendMessageW(sizes, CB_GETCURSEL, 0, 0);
    hr = item < 0 ? E_INVALIDARG : ChooseType(static_cast<size_t>(SendMessageW(sizes, CB_GETITEMDATA, item, 0)));
  } else if (id == IDC_IF_30FPS && code == BN_CLICKED) {
    OwnedMediaType current = CurrentFormat(Held<IAMStreamConfig>(kConfig), &hr);
    if (current == nullptr) {
      // Nothing to do without the current size.
    } else if (!CanChangeFormat()) {
      // This code makes ReportWrite show the lock warning instead of a refusal.
      hr = VFW_E_NOT_STOPPED;
    } else if (IsChecked(IDC_IF_30FPS)) {
      const Size size = SizeOf(*current);
      const UINT fast = FastFormatOf(size.width, size.height);
      hr = fast != 0 ? Held<ITarnImageFormat>(kImageFormat)->ImageFormat_SetFormat(fast) : E_FAIL;
      // Set only after the camera took the format; otherwise the refresh below clears the tick the
      // user just made.
      if (SUCCEEDED(hr)) m_fast = fast;
    } else {
      // The listed format of the size is the normal-rate one.
      hr = Held<IAMStreamConfig>(kConfig)->SetFormat(current.get());
      m_fast = 0;
    }
  } else {
    // Other notifications change nothing, so they cause no refresh and leave the status line
    // alone.
    return;
  }
  Refresh();
  // Runs after Refresh because Show writes the same status line; the result of this action has to
  // be the last text put there.
  ReportWrite(IDC_IF_STATUS, hr, L"The camera refused the image format.");
}

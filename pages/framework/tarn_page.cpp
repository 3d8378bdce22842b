/*
 * Ties a property page's dialog to the camera interfaces behind it and keeps the two in step.
 * OnConnect fills m_held, OnActivate marks the page active and lets the derived page fill its
 * controls, and from then on WM_PAINT and the timer lead to Refresh, which shows the triads and
 * then calls Show. User actions are offered to the triads first and reach the derived page only if
 * no triad claims them. m_filling and m_showing keep the page from taking its own control changes
 * for the user's.
 */
#include "pages/framework/tarn_page.h"

#include <commctrl.h>
#include <dshow.h>
#include <vfwmsgs.h>

#include <cwchar>

#include "pages/framework/value_text.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr WCHAR kFormatLocked[] = L"No changes while graph is running!";

// The filter behind the object a page was opened on: the object itself, or the pin's filter.
Microsoft::WRL::ComPtr<IMediaFilter> OwningFilter(IUnknown* object) {
  Microsoft::WRL::ComPtr<IMediaFilter> filter;
  if (object == nullptr) return filter;
  if (SUCCEEDED(object->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(filter.GetAddressOf()))))
    return filter;
  Microsoft::WRL::ComPtr<IPin> pin;
  if (FAILED(object->QueryInterface(IID_IPin, reinterpret_cast<void**>(pin.GetAddressOf())))) return filter;
  PIN_INFO info = {};
  if (FAILED(pin->QueryPinInfo(&info)) || info.pFilter == nullptr) return filter;
  info.pFilter->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(filter.GetAddressOf()));
  // QueryPinInfo adds a reference to the filter it reports, so it is given back here; the
  // IMediaFilter pointer holds its own.
  info.pFilter->Release();
  return filter;
}

}  // namespace

CTarnPage::CTarnPage(LPCTSTR name, LPUNKNOWN outer, int dialogId, int titleId, const InterfaceList& interfaces)
    : CBasePropertyPage(name, outer, dialogId, titleId), m_interfaces(interfaces) {}

// Wine's frame releases a page without deactivating it or clearing its objects.
CTarnPage::~CTarnPage() {
  StopTimer();
  ReleaseInterfaces();
}

void CTarnPage::ReleaseInterfaces() {
  for (auto& held : m_held) held.Reset();
  m_object.Reset();
}

HRESULT CTarnPage::OnConnect(IUnknown* object) {
  if (object == nullptr) return E_POINTER;
  // GetAddressOf does not release what a ComPtr holds, so the slots must be empty before the
  // queries below write into them.
  ReleaseInterfaces();
  for (int i = 0; i < m_interfaces.count; ++i) {
    // The slot is typed IUnknown but keeps the exact pointer the query returned for ids[i]. Held
    // and the triad accessors rely on this when they cast slot i back, so the order of the list
    // must match the indexes the page uses.
    HRESULT hr = object->QueryInterface(*m_interfaces.ids[i], reinterpret_cast<void**>(m_held[i].GetAddressOf()));
    if (FAILED(hr)) {
      // All or nothing: a page that cannot work holds nothing that keeps the camera open.
      ReleaseInterfaces();
      return hr;
    }
  }
  m_object = object;
  return S_OK;
}

HRESULT CTarnPage::OnDisconnect() {
  StopTimer();
  m_active = false;
  ReleaseInterfaces();
  return S_OK;
}

HRESULT CTarnPage::OnActivate() {
  INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  if (!InitCommonControlsEx(&classes)) return E_FAIL;
  ResetState();
  m_refusal = nullptr;
  m_active = false;
  // Connecting is all or nothing, so an empty first slot means that no interface is held.
  if (m_held[0] == nullptr && m_interfaces.count > 0) return E_UNEXPECTED;
  const HRESULT usable = CanActivate();
  if (FAILED(usable)) return usable;
  m_active = true;
  {
    // Filling controls can send notifications straight back into OnReceiveMessage; while m_filling
    // is set they pass to the base class instead of OnCommand or OnScroll.
    Filling filling(*this);
    Prepare();
  }
  Refresh();
  return S_OK;
}

HRESULT CTarnPage::OnDeactivate() {
  StopTimer();
  m_active = false;
  Leave();
  return S_OK;
}

INT_PTR CTarnPage::OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool connected = m_Dlg != nullptr && m_active && (m_interfaces.count == 0 || m_held[0] != nullptr);
  switch (message) {
    case WM_PAINT:
      // The message still goes on to the base class, because showing values does not validate the
      // area to be painted.
      if (connected) Refresh();
      break;
    case WM_TIMER:
      if (wParam == kRefreshTimer && connected) Refresh();
      return TRUE;
    case WM_COMMAND:
      if (connected && !m_filling && !m_showing) {
        // Cleared before the handlers run, so that what they record about this action is not wiped
        // afterwards.
        m_refusal = nullptr;
        if (!TriadCommand(LOWORD(wParam), HIWORD(wParam))) OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A window's own scroll bar sends a null lParam; only a control has an id to look up.
      if (connected && !m_filling && !m_showing && lParam != 0) {
        m_refusal = nullptr;
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (!TriadScroll(id, LOWORD(wParam))) OnScroll(id, LOWORD(wParam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CBasePropertyPage::OnReceiveMessage(dialog, message, wParam, lParam);
}

void CTarnPage::Refresh() {
  // Setting controls can bring another WM_PAINT here before the first pass ends; the nested call
  // returns at once.
  if (m_showing || m_Dlg == nullptr) return;
  m_showing = true;
  {
    Filling filling(*this);
    for (int i = 0; i < m_triads.count; ++i) ShowTriad(m_triads.rows[i]);
    Show();
  }
  m_showing = false;
}

void CTarnPage::StartTimer(UINT periodMs) {
  if (m_Dlg == nullptr) return;
  // Setting the same id on the same window replaces the running timer, so a second call just
  // changes the period. If SetTimer fails, m_timer stays false and StopTimer has nothing to
  // withdraw.
  m_timer = SetTimer(m_Dlg, kRefreshTimer, periodMs, nullptr) != 0;
}

void CTarnPage::StopTimer() {
  if (!m_timer) return;
  if (m_Dlg != nullptr) KillTimer(m_Dlg, kRefreshTimer);
  m_timer = false;
}

bool CTarnPage::CanChangeFormat() const {
  Microsoft::WRL::ComPtr<IMediaFilter> filter = OwningFilter(m_object.Get());
  if (filter == nullptr) return false;
  // Starts from a state that forbids changes. The zero timeout below keeps the window thread from
  // waiting for a state change to finish.
  FILTER_STATE state = State_Running;
  // A live source answers VFW_S_CANT_CUE while paused; only a stopped filter takes formats.
  const HRESULT hr = filter->GetState(0, &state);
  return SUCCEEDED(hr) && state == State_Stopped;
}

void CTarnPage::ShowFormatLock(int statusId, bool allowed) {
  SetText(statusId, !allowed ? kFormatLocked : m_refusal != nullptr ? m_refusal : L"");
}

// VFW_E_NOT_STOPPED brings up the lock warning and leaves no refusal behind; another failure, such
// as E_FAIL, keeps `refused` for later refreshes; a success code, S_FALSE included, clears the
// line.
void CTarnPage::ReportWrite(int statusId, HRESULT hr, const WCHAR* refused) {
  m_refusal = FAILED(hr) && hr != VFW_E_NOT_STOPPED ? refused : nullptr;
  ShowFormatLock(statusId, hr != VFW_E_NOT_STOPPED);
}

bool CTarnPage::ArrowKeyHeld() { return (GetKeyState(VK_UP) & 0x8000) != 0 || (GetKeyState(VK_DOWN) & 0x8000) != 0; }

void CTarnPage::Enable(int id, bool on) const { EnableWindow(Control(id), on ? TRUE : FALSE); }

void CTarnPage::EnableRange(int first, int last, bool on) const {
  for (int id = first; id <= last; ++id) Enable(id, on);
}

void CTarnPage::Check(int id, bool on) const { CheckDlgButton(m_Dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

bool CTarnPage::IsChecked(int id) const { return IsDlgButtonChecked(m_Dlg, id) == BST_CHECKED; }

void CTarnPage::CheckOne(int first, int last, int id) const {
  for (int other = first; other <= last; ++other) Check(other, other == id);
}

void CTarnPage::SetText(int id, const WCHAR* text) const { SetDlgItemTextW(m_Dlg, id, text); }

void CTarnPage::SetNumber(int id, long value) const {
  // The longest 32-bit value, -2147483648, needs 11 characters and the terminator.
  WCHAR text[16];
  swprintf(text, 16, L"%ld", value);
  SetText(id, text);
}

void CTarnPage::SetSlider(int id, long minimum, long maximum, long position) const {
  HWND slider = Control(id);
  // The range goes first because TBM_SETPOS clamps to the range in force. Only the last message
  // asks for a redraw.
  SendMessageW(slider, TBM_SETRANGEMIN, FALSE, minimum);
  SendMessageW(slider, TBM_SETRANGEMAX, FALSE, maximum);
  SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

long CTarnPage::SliderPosition(int id) const { return static_cast<long>(SendMessageW(Control(id), TBM_GETPOS, 0, 0)); }

void CTarnPage::ShowTriad(const TriadRow& row) {
  // An unusable reading is all zeros, so the slider and up-down collapse to 0..0, the labels go
  // blank and the controls are disabled.
  const TriadReading reading = ReadTriad(row, m_held[row.access.held].Get());
  const long position = TriadPosition(reading, reading.value);
  SetSlider(row.slider, 0, reading.positions, position);
  // UDM_SETRANGE and UDM_SETPOS carry 16-bit values, which a camera range with many steps would
  // exceed.
  SendMessageW(Control(row.spin), UDM_SETRANGE32, 0, reading.positions);
  SendMessageW(Control(row.spin), UDM_SETPOS32, 0, position);
  WCHAR text[32] = L"";
  // Text the user is still typing is theirs until the edit loses the focus.
  if (GetFocus() != Control(row.edit)) {
    if (reading.usable) FormatTriadValue(row, reading.value, text, 32);
    SetText(row.edit, text);
  }
  text[0] = L'\0';
  if (reading.usable) FormatTriadValue(row, reading.minimum, text, 32);
  SetText(row.minimumLabel, text);
  if (reading.usable) FormatTriadValue(row, reading.maximum, text, 32);
  SetText(row.maximumLabel, text);
  EnableTriad(row, reading.usable);
}

bool CTarnPage::TriadScroll(int id, int code) {
  const TriadRow* slider = m_triads.Find(&TriadRow::slider, id);
  const TriadRow* spin = m_triads.Find(&TriadRow::spin, id);
  if (slider == nullptr && spin == nullptr) return false;
  const TriadRow& row = slider != nullptr ? *slider : *spin;
  // The up-down reports each step as SB_THUMBPOSITION and then ends with SB_ENDSCROLL.
  if (spin != nullptr && code != SB_THUMBPOSITION) return true;
  const TriadReading reading = ReadTriad(row, m_held[row.access.held].Get());
  // Refresh puts the slider back where the camera's value is, undoing the move that was not taken.
  if (!reading.usable || (slider != nullptr && ArrowKeyHeld())) {
    Refresh();
    return true;
  }
  // The control gives a step count, not a camera value: with minimum 10 and step 5, position 3 is
  // written as 25.
  const long position = slider != nullptr ? SliderPosition(row.slider)
                                          : static_cast<long>(SendMessageW(Control(row.spin), UDM_GETPOS32, 0, 0));
  WriteTriad(row, TriadValueAt(reading, position));
  return true;
}

bool CTarnPage::TriadCommand(int id, int code) {
  const TriadRow* row = m_triads.Find(&TriadRow::edit, id);
  if (row == nullptr) return false;
  // Other notifications of a triad's edit are claimed but ignored, so the derived page's OnCommand
  // does not see them.
  if (code != EN_KILLFOCUS) return true;
  const TriadReading reading = ReadTriad(*row, m_held[row->access.held].Get());
  const ControlText typed(m_Dlg, id);
  long value = 0;
  // Text that does not parse is replaced by the camera's value: the edit has lost the focus by
  // now, so ShowTriad may overwrite it.
  if (ParseTriadText(*row, reading, typed.text, &value))
    WriteTriad(*row, value);
  else
    Refresh();
  return true;
}

void CTarnPage::EnableTriad(const TriadRow& row, bool on) const {
  Enable(row.slider, on);
  Enable(row.edit, on);
  Enable(row.spin, on);
}

void CTarnPage::WriteTriad(const TriadRow& row, long value) {
  const HRESULT hr = row.access.set(m_held[row.access.held].Get(), value);
  // Recorded before the refresh, so that a Show that calls ShowFormatLock displays it at once.
  m_refusal = FAILED(hr) ? L"The camera refused the value." : nullptr;
  // Whatever the camera made of it, all three controls show what it holds now.
  Refresh();
}

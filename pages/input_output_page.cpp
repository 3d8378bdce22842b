/*
 * Shows two I/O lines and the trigger level, and configures a line when one of its buttons is
 * clicked. Prepare reads what the lines can do, registers the window for notifications and starts
 * a timer for the level read-out. Incoming notifications start or stop that timer and leave their
 * kind in m_lastKind, which Show consults before reading levels. A click goes through Configure,
 * then a refresh and a report. Every way out of the page runs WithdrawNotifications while the
 * event interface is still held.
 */
#include "pages/input_output_page.h"

#include <cwchar>

#include "TarnCapture.h"
#include "pages/flash_ports.h"
#include "pages/page_ids.h"

namespace {

// These values index kInterfaces, so both lists must keep the same order.
enum { kIo, kTrigger, kFlash, kEvent };
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnIO, &IID_ITarnTrigger, &IID_ITarnFlash, &IID_ITarnEvent}, 4};

// The camera library's notification message and the kinds the page registers for; kind 4 starts
// the level read-out and kind 4096 stops it until the next kind 4.
constexpr UINT kNotification = WM_USER + 0x100;
constexpr long kLevelsOn = 4;
constexpr long kLevelsOff = 4096;
constexpr long kKinds[] = {4098, kLevelsOn, 4097, kLevelsOff};
constexpr UINT kLevelPeriodMs = 100;

enum Choice { kInput, kOutputLow, kOutputHigh };
// One line's three buttons, its level read-out and its bit in the mask and the levels.
struct Line {
  int buttons[3];
  int level;
  long bit;
};
// The row number is also the argument to m_ports.Of, which ties each line to its flash port.
const Line kLines[] = {
    {{IDC_IO_1_INPUT, IDC_IO_1_LOW, IDC_IO_1_HIGH}, IDC_IO_1_LEVEL, 0x1},
    {{IDC_IO_2_INPUT, IDC_IO_2_LOW, IDC_IO_2_HIGH}, IDC_IO_2_LEVEL, 0x2},
};

const WCHAR* LevelText(bool high) { return high ? L"High" : L"Low"; }

}  // namespace

CInputOutputPage::CInputOutputPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Input/Output page"), outer, IDD_INPUT_OUTPUT, IDS_TITLE_INPUT_OUTPUT, kInterfaces) {}

// Wine's frame releases a page without deactivating it; the interfaces go with CTarnPage after.
CInputOutputPage::~CInputOutputPage() { WithdrawNotifications(); }

// The withdrawal needs the held ITarnEvent, so it comes before the base class disconnects.
HRESULT CInputOutputPage::OnDisconnect() {
  WithdrawNotifications();
  return CTarnPage::OnDisconnect();
}

void CInputOutputPage::ResetState() {
  // With 0 here, levels are read from the start, until a kLevelsOff message arrives.
  m_lastKind = 0;
  m_inputs = m_outputs = 0;
  m_ports = FlashPorts();
}

void CInputOutputPage::Prepare() {
  ITarnIO* io = Held<ITarnIO>(kIo);
  if (FAILED(io->IO_IOMaskInputSupported(&m_inputs))) m_inputs = 0;
  if (FAILED(io->IO_IOMaskOutputSupported(&m_outputs))) m_outputs = 0;
  m_ports = ReadFlashPorts(Held<ITarnFlash>(kFlash));
  for (const Line& line : kLines) {
    Enable(line.buttons[kInput], (m_inputs & line.bit) != 0);
    Enable(line.buttons[kOutputLow], (m_outputs & line.bit) != 0);
    Enable(line.buttons[kOutputHigh], (m_outputs & line.bit) != 0);
  }
  for (int i = 0; i < 4; ++i) m_registered[i] = SUCCEEDED(Held<ITarnEvent>(kEvent)->EnableMessage(kKinds[i], m_Dlg));
  StartTimer(kLevelPeriodMs);
}

void CInputOutputPage::Leave() { WithdrawNotifications(); }

// Clearing each flag makes a second call do nothing, so Leave, OnDisconnect and the destructor can
// each call this. Only kinds whose registration succeeded are withdrawn.
void CInputOutputPage::WithdrawNotifications() {
  ITarnEvent* events = Held<ITarnEvent>(kEvent);
  for (int i = 0; i < 4; ++i) {
    if (m_registered[i] && events != nullptr) events->EnableMessage(kKinds[i], nullptr);
    m_registered[i] = false;
  }
}

void CInputOutputPage::Show() {
  ITarnIO* io = Held<ITarnIO>(kIo);
  long mask = 0, levels = 0, status = 0, strobe = 0;
  const bool configured = SUCCEEDED(io->IO_GetIOMask(&mask));
  const bool levelsRead = m_lastKind != kLevelsOff && SUCCEEDED(io->IO_GetGPIO(&levels));
  const bool strobeRead = SUCCEEDED(Held<ITarnFlash>(kFlash)->Flash_GetStrobeMode(&strobe));
  for (int n = 0; n < 2; ++n) {
    const Line& line = kLines[n];
    const bool output = (mask & line.bit) != 0;
    const bool high = (levels & line.bit) != 0;
    // 0 stands for no choice: all three buttons end up unchecked. That is the result for an output
    // whose level was not read, or when the mask itself cannot be read.
    int shown = 0;
    if (configured && output && levelsRead) shown = line.buttons[high ? kOutputHigh : kOutputLow];
    if (configured && !output && (m_inputs & line.bit) != 0) shown = line.buttons[kInput];
    const WCHAR* level = levelsRead && shown != 0 ? LevelText(high) : L"";
    // This test comes last because the flash overrides the choice and level worked out above; the
    // level then comes from bit 0x2 of the strobe mode.
    if (strobeRead && (strobe & m_ports.Of(n)) != 0) {
      shown = 0;
      level = LevelText((strobe & 0x2) != 0);
    }
    for (int button : line.buttons) Check(button, button == shown);
    SetText(line.level, level);
  }
  // Any other status, or a failed read, leaves the previous text standing.
  if (SUCCEEDED(Held<ITarnTrigger>(kTrigger)->Trigger_GetTriggerStatus(&status)) && (status == 0 || status == 1))
    SetText(IDC_IO_TRIGGER_LEVEL, LevelText(status == 1));
}

void CInputOutputPage::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  for (int n = 0; n < 2; ++n)
    for (int choice = kInput; choice <= kOutputHigh; ++choice)
      if (kLines[n].buttons[choice] == id) {
        const HRESULT hr = Configure(n, choice);
        Refresh();
        ReportWrite(IDC_IO_STATUS, hr, L"The camera refused the line's setting.");
        return;
      }
}

HRESULT CInputOutputPage::Configure(int n, int choice) {
  const Line& line = kLines[n];
  ITarnIO* io = Held<ITarnIO>(kIo);
  ITarnFlash* flash = Held<ITarnFlash>(kFlash);
  // The line stops carrying the flash first; a strobe mode that cannot be read is left alone.
  long strobe = 0;
  const long port = m_ports.Of(n);
  if (port != 0 && SUCCEEDED(flash->Flash_GetStrobeMode(&strobe)) && (strobe & port) != 0) {
    const HRESULT hr = flash->Flash_SetStrobeMode(strobe & ~port);
    if (FAILED(hr)) return hr;
  }
  long mask = 0, levels = 0;
  HRESULT hr = io->IO_GetIOMask(&mask);
  if (FAILED(hr)) return hr;
  if (choice == kInput) return io->IO_SetIOMask(mask & ~line.bit);
  hr = io->IO_SetIOMask(mask | line.bit);
  if (SUCCEEDED(hr)) hr = io->IO_GetGPIO(&levels);
  if (SUCCEEDED(hr)) hr = io->IO_SetGPIO(choice == kOutputHigh ? levels | line.bit : levels & ~line.bit);
  return hr;
}

// The other two registered kinds are also answered with TRUE but change nothing. Messages that are
// not notifications go on to the base class.
INT_PTR CInputOutputPage::OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kNotification) return CTarnPage::OnReceiveMessage(dialog, message, wParam, lParam);
  const long kind = static_cast<long>(wParam);
  if (kind == kLevelsOn) {
    m_lastKind = kind;
    StartTimer(kLevelPeriodMs);
  } else if (kind == kLevelsOff) {
    m_lastKind = kind;
    StopTimer();
  }
  return TRUE;
}

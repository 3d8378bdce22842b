#include "pages/device_page.h"

#include <dshow.h>
#include <vfwmsgs.h>

#include <cstdio>
#include <cwchar>

#include "TarnCapture.h"
#include "filter/registry_keys.h"
#include "oslib/service_state.h"
#include "pages/machine_options.h"
#include "pages/page_ids.h"

namespace {

enum { kFilter, kDropped, kCapture };
const CTarnPage::InterfaceList kInterfaces = {{&IID_IMediaFilter, &IID_IAMDroppedFrames, &IID_ITarnCaptureEx}, 3};

constexpr UINT kCounterPeriodMs = 250;
constexpr DWORD kStateTimeoutMs = 100;

// The locations of list 1123, each the name the camera library's parameter sets take.
struct Location {
  const WCHAR* text;
  const char* name;
};
const Location kLocations[] = {
    {L"local registry", "/host/registry1"}, {L"EEPRom user set ", "/cam/set"}, {L"display file selection box", ""}};
constexpr int kAskForFile = 2;

// The three machine options: their box, value name, and the view the filter reads them from.
struct Option {
  int id;
  const char* name;
  const char* readKey;
};
const Option kOptions[] = {{IDC_DV_AUTO_REGISTER, "AutomaticRegister", kTarnRegistryKey},
                           {IDC_DV_CAMERA_NAMES, "UseCameraNames", kTarnRegistryKey},
                           {IDC_DV_BOTTOM_UP, "FlipImageVertical", kTarnRegistryKeyWow64}};

// What each settings button does, and what the status line says of it.
struct SettingsCommand {
  int id;
  const WCHAR* done;
  const WCHAR* failed;
};
const SettingsCommand kCommands[] = {
    {IDC_DV_SAVE, L"Settings saved.", L"The settings could not be saved."},
    {IDC_DV_LOAD, L"Settings loaded.", L"The settings could not be loaded."},
    {IDC_DV_RESET, L"Defaults restored.", L"The defaults could not be restored."},
};

// A camera text field of `size` characters, which need not be terminated, as wide text.
void WidenField(const char* field, size_t size, WCHAR* text, size_t room) {
  size_t i = 0;
  for (; i < size && i + 1 < room && field[i] != '\0'; ++i) text[i] = static_cast<unsigned char>(field[i]);
  text[i] = L'\0';
}

}  // namespace

CDevicePage::CDevicePage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Device page"), outer, IDD_DEVICE, IDS_TITLE_DEVICE, kInterfaces) {}

void CDevicePage::ResetState() { m_location = kLocations[kAskForFile].name; }

void CDevicePage::Prepare() {
  HWND list = Control(IDC_DV_LOCATION);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < static_cast<int>(sizeof(kLocations) / sizeof(kLocations[0])); ++i) {
    const LRESULT at =
        SendMessageW(list, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kLocations[i].text));
    SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
  }
  SendMessageW(list, CB_SETCURSEL, kAskForFile, 0);
  Enable(IDC_DV_LOCATION, true);
  FILTER_STATE state = State_Running;
  const HRESULT hr = Held<IMediaFilter>(kFilter)->GetState(kStateTimeoutMs, &state);
  // A live source answers VFW_S_CANT_CUE while paused; settings change only on a stopped camera.
  const bool stopped = hr == S_OK && state == State_Stopped;
  for (const SettingsCommand& command : kCommands) Enable(command.id, stopped);
  SetText(IDC_DV_STATUS, stopped ? L"" : L"Settings can be saved, loaded and reset while the graph is stopped.");
  ShowCamera();
  ShowOptions();
  StartTimer(kCounterPeriodMs);
}

// Only the counters change while the page is open: the camera's texts and the machine options
// are shown at activation, the options again after the page wrote one.
void CDevicePage::Show() { ShowCounters(); }

void CDevicePage::ShowCamera() {
  TARN_SENSOR_INFO sensor = {};
  TARN_CAMERA_INFO camera = {};
  if (SUCCEEDED(Held<ITarnCaptureEx>(kCapture)->GetCameraInfo(&sensor, &camera))) {
    WCHAR text[40];
    WidenField(sensor.sensorName, sizeof(sensor.sensorName), text, 40);
    SetText(IDC_DV_MODEL, text);
    WidenField(camera.serialNumber, sizeof(camera.serialNumber), text, 40);
    SetText(IDC_DV_SERIAL, text);
    swprintf(text, 40, L"%lu x %lu", static_cast<unsigned long>(sensor.maxWidth),
             static_cast<unsigned long>(sensor.maxHeight));
    SetText(IDC_DV_RESOLUTION, text);
  }
}

void CDevicePage::ShowCounters() {
  long delivered = 0, dropped = 0;
  IAMDroppedFrames* frames = Held<IAMDroppedFrames>(kDropped);
  if (SUCCEEDED(frames->GetNumNotDropped(&delivered))) SetNumber(IDC_DV_RECEIVED, delivered);
  if (SUCCEEDED(frames->GetNumDropped(&dropped))) SetNumber(IDC_DV_DROPPED, dropped);
}

void CDevicePage::ShowOptions() {
  for (const Option& option : kOptions) Check(option.id, ReadMachineOption(option.readKey, option.name));
  Enable(IDC_DV_BOTTOM_UP, true);
  Enable(IDC_DV_CAMERA_NAMES, true);
  // Automatic registering is the camera manager's work: without it running the box means nothing.
  Enable(IDC_DV_AUTO_REGISTER, IsServiceRunning(kCameraManagerService));
}

void CDevicePage::OnCommand(int id, int code) {
  if (id == IDC_DV_LOCATION && code == CBN_SELCHANGE) {
    const LRESULT at = SendMessageW(Control(IDC_DV_LOCATION), CB_GETCURSEL, 0, 0);
    const LRESULT index = at < 0 ? CB_ERR : SendMessageW(Control(IDC_DV_LOCATION), CB_GETITEMDATA, at, 0);
    if (index >= 0 && index < static_cast<LRESULT>(sizeof(kLocations) / sizeof(kLocations[0])))
      m_location = kLocations[index].name;
    return;
  }
  if (code != BN_CLICKED) return;
  for (const Option& option : kOptions)
    if (option.id == id) return WriteOption(id);
  for (const SettingsCommand& command : kCommands)
    if (command.id == id) return RunSettingsCommand(id);
}

void CDevicePage::RunSettingsCommand(int id) {
  ITarnCaptureEx* capture = Held<ITarnCaptureEx>(kCapture);
  const HRESULT hr = id == IDC_DV_SAVE   ? capture->SaveParameters(m_location)
                     : id == IDC_DV_LOAD ? capture->LoadParameters(m_location)
                                         : capture->ResetDefaults();
  for (const SettingsCommand& command : kCommands)
    if (command.id == id) SetText(IDC_DV_STATUS, SUCCEEDED(hr) ? command.done : command.failed);
  Refresh();
}

void CDevicePage::WriteOption(int id) {
  const Option* option = nullptr;
  for (const Option& candidate : kOptions)
    if (candidate.id == id) option = &candidate;
  const LONG status = WriteMachineOption(option->name, IsChecked(id));
  WCHAR text[96] = L"";
  if (status == ERROR_ACCESS_DENIED)
    swprintf(text, 96, L"The option was not changed: it needs administrator rights.");
  else if (status != ERROR_SUCCESS)
    swprintf(text, 96, L"The option was not changed (registry error %ld).", status);
  SetText(IDC_DV_STATUS, text);
  // The box shows what the registry now holds, not what was clicked.
  ShowOptions();
}

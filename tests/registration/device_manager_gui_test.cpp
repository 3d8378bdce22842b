// The Capture Device Manager in a real window: DllRegisterServer with automatic registering off
// opens it on a registration thread, and the test drives it with messages as a user's clicks
// would. Only in the GUI session (registration_gui_tests); skipped in the headless run.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "module/device_manager.h"
#include "module/resource_ids.h"
#include "tests/registration/registration_names.h"
#include "tests/support/gui_session.h"

namespace registration_test {
namespace {

constexpr char kDialogTitle[] = "Tarn DirectShow Capture Device Manager";
constexpr char kAmbiguityWarning[] =
    "WARNING: Ambiguous camera id's detected! Please use Tarn Camera Manager to assign unambigous camera id\x92s.";

// A body that shows a modal window (DllRegisterServer, as regsvr32 would call it) on a thread of
// its own. However a test ends, the thread's windows are closed and the thread is waited for.
class ModalThread {
 public:
  explicit ModalThread(std::function<HRESULT()> body) : m_body(std::move(body)), m_result(E_PENDING) {
    m_thread = CreateThread(nullptr, 0, &Run, this, 0, &m_threadId);
  }
  ~ModalThread() {
    Finish();
    if (m_thread) CloseHandle(m_thread);
  }

  // The visible dialog-class window with this title, of this thread (or, for a body that starts
  // a program, of any other), once it shows; null after the time-out or when the body ended
  // without one.
  HWND WaitForWindow(const char* title, bool ownThread = true, DWORD timeoutMs = 10000) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
      HWND window = FindWindowA("#32770", title);
      DWORD process = 0;
      DWORD thread = window != nullptr ? GetWindowThreadProcessId(window, &process) : 0;
      bool ours = ownThread ? thread == m_threadId : process != GetCurrentProcessId();
      if (window != nullptr && ours && IsWindowVisible(window)) return window;
      if (WaitForSingleObject(m_thread, 20) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }

  // The body's result once its window has closed; E_PENDING when the window had to be closed.
  HRESULT Finish(DWORD timeoutMs = 10000) {
    if (m_thread == nullptr) return E_FAIL;
    if (WaitForSingleObject(m_thread, timeoutMs) == WAIT_TIMEOUT) {
      EnumThreadWindows(m_threadId, CloseWindow, 0);
      WaitForSingleObject(m_thread, INFINITE);
      return E_PENDING;
    }
    return m_result;
  }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* thread = static_cast<ModalThread*>(self);
    thread->m_result = thread->m_body();
    return 0;
  }
  static BOOL CALLBACK CloseWindow(HWND window, LPARAM) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
  }

  std::function<HRESULT()> m_body;
  HANDLE m_thread;
  DWORD m_threadId = 0;
  volatile HRESULT m_result;
};

HRESULT RegisterServer() { return TarnModule::Get().RegisterServer(); }

using Row = std::vector<std::string>;

std::vector<Row> ListRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_DEVICE_LIST);
  std::vector<Row> rows;
  int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    Row row;
    for (int column = 0; column < 4; ++column) {
      char text[128] = {};
      LVITEMA item = {};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      SendMessageA(list, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
      row.push_back(text);
    }
    rows.push_back(row);
  }
  return rows;
}

std::string StatusText(HWND dialog) {
  char text[256] = {};
  GetDlgItemTextA(dialog, IDC_STATUS_TEXT, text, sizeof(text));
  return text;
}

void Click(HWND dialog, int control) { SendMessageA(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }

// The longest static text of a message box: its message (the icon is a static too).
std::string MessageBoxText(HWND box) {
  std::string longest;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM param) -> BOOL {
        char className[16] = {}, text[512] = {};
        GetClassNameA(child, className, sizeof(className));
        GetWindowTextA(child, text, sizeof(text));
        auto* found = reinterpret_cast<std::string*>(param);
        if (lstrcmpiA(className, "Static") == 0 && std::strlen(text) > found->size()) *found = text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&longest));
  return longest;
}

bool Checked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }

class DeviceManagerGui : public RegistrationTest {
 protected:
  void SetUp() override {
    if (!testing_support::InGuiSession()) GTEST_SKIP() << "needs the GUI session (registration_gui_tests)";
    RegistrationTest::SetUp();
    SetMachineDword(kMachineKey, "AutomaticRegister", 0);
  }
};

TEST_F(DeviceManagerGui, SlotsWithoutACameraShowNotAvailableAndOkRegisters) {
  LoadScenario(Scenario({{3, 30, "S3"}, {1, 10, "S1"}}));
  SetMachineDword(kMachineKey, "NoOfCameras", 3);
  ModalThread registration(RegisterServer);
  HWND dialog = registration.WaitForWindow(kDialogTitle);
  ASSERT_NE(dialog, nullptr);

  const std::vector<Row> numbered = {{"Tarn Capture Device 1", "1", "TN-1", "S1"},
                                     {"Tarn Capture Device 2", "2", "N/A", "N/A"},
                                     {"Tarn Capture Device 3", "3", "TN-3", "S3"}};
  EXPECT_EQ(ListRows(dialog), numbered);
  EXPECT_EQ(StatusText(dialog), "");
  EXPECT_FALSE(Checked(dialog, IDC_USE_CAMERA_NAMES));
  EXPECT_FALSE(Checked(dialog, IDC_AUTOMATIC_REGISTER));
  // The camera family's service does not run here, so automatic registering cannot be chosen.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_AUTOMATIC_REGISTER)));

  Click(dialog, IDC_USE_CAMERA_NAMES);
  EXPECT_TRUE(Checked(dialog, IDC_USE_CAMERA_NAMES));
  const std::vector<Row> named = {
      {"TN-1_S1", "1", "TN-1", "S1"}, {"Tarn Capture Device 2", "2", "N/A", "N/A"}, {"TN-3_S3", "3", "TN-3", "S3"}};
  EXPECT_EQ(ListRows(dialog), named);
  testing_support::PaintNow(dialog);
  EXPECT_TRUE(testing_support::TakeScreenshot("device_manager"));
  // As if the camera family's service ran: the option only changes, the rows stay.
  EnableWindow(GetDlgItem(dialog, IDC_AUTOMATIC_REGISTER), TRUE);
  Click(dialog, IDC_AUTOMATIC_REGISTER);
  EXPECT_TRUE(Checked(dialog, IDC_AUTOMATIC_REGISTER));
  EXPECT_EQ(ListRows(dialog), named);

  Click(dialog, IDOK);
  EXPECT_EQ(registration.Finish(), S_OK);

  // Each slot is registered after the camera its row showed.
  EXPECT_EQ(SlotNames(), (SlotNameMap{{1, L"TN-1_S1"}, {2, L"Tarn Capture Device 2"}, {3, L"TN-3_S3"}}));
  EXPECT_EQ(MachineDword(SlotKey(1), "Device Id"), 10);
  EXPECT_EQ(MachineDword(SlotKey(2), "Device Id"), -1);
  EXPECT_EQ(MachineDword(SlotKey(3), "Device Id"), 30);
  EXPECT_EQ(MachineString(SlotKey(3), "Serialnumber"), "S3");
  for (const char* key : {kMachineKey, kWowKey}) {
    EXPECT_EQ(MachineDword(key, "NoOfCameras"), 3) << key;
    EXPECT_EQ(MachineDword(key, "UseCameraNames"), 1) << key;
    EXPECT_EQ(MachineDword(key, "AutomaticRegister"), 1) << key;
  }
}

TEST_F(DeviceManagerGui, TwoCamerasWithOneCameraIdAreFlagged) {
  LoadScenario(Scenario({{1, 10, "A"}, {1, 11, "B"}}));
  SetMachineDword(kMachineKey, "NoOfCameras", 1);
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  ModalThread registration(RegisterServer);
  HWND dialog = registration.WaitForWindow(kDialogTitle);
  ASSERT_NE(dialog, nullptr);

  const std::vector<Row> expected = {{"TN-1_A", "1", "TN-1", "A"}, {"", "1", "TN-1", "B"}};
  EXPECT_EQ(ListRows(dialog), expected);
  EXPECT_EQ(StatusText(dialog), kAmbiguityWarning);
  EXPECT_TRUE(Checked(dialog, IDC_USE_CAMERA_NAMES));

  Click(dialog, IDCANCEL);
  EXPECT_EQ(registration.Finish(), S_FALSE);
  EXPECT_TRUE(SlotEntries().empty());
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 1);
  EXPECT_FALSE(MachineKeyExists(kWowKey));
}

TEST_F(DeviceManagerGui, SlotCountStopsAtTwentyFourAndZeroAndCancelKeepsEverything) {
  LoadScenario("version = 4.0.0\n");
  SetMachineDword(kMachineKey, "NoOfCameras", 24);
  ModalThread registration(RegisterServer);
  HWND dialog = registration.WaitForWindow(kDialogTitle);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StatusText(dialog), "WARNING: wrong count of cameras!");

  Click(dialog, IDC_ADD_DEVICE);
  std::vector<Row> rows = ListRows(dialog);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[23], (Row{"Tarn Capture Device 24", "24", "N/A", "N/A"}));
  for (int pressed = 1; pressed <= 24; ++pressed) Click(dialog, IDC_REMOVE_DEVICE);
  EXPECT_TRUE(ListRows(dialog).empty());
  Click(dialog, IDC_REMOVE_DEVICE);
  EXPECT_TRUE(ListRows(dialog).empty());
  Click(dialog, IDC_ADD_DEVICE);
  EXPECT_EQ(ListRows(dialog).size(), 1u);

  Click(dialog, IDCANCEL);
  EXPECT_EQ(registration.Finish(), S_FALSE);
  EXPECT_TRUE(SlotEntries().empty());
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 24);
  EXPECT_FALSE(MachineKeyExists(SlotKey(1)));
}

// What a user sees who runs "regsvr32 TarnCapture.ax" with automatic registering off.
TEST_F(DeviceManagerGui, Regsvr32OpensTheDialogAndOkRegisters) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring file = std::wstring(folder) + L"tarn_regsvr32_scenario.txt";
  const std::string scenario = Scenario({{1, 10, "S1"}, {3, 30, "S3"}});
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, scenario.data(), static_cast<DWORD>(scenario.size()), &written, nullptr);
  CloseHandle(handle);
  SetMachineDword(kMachineKey, "NoOfCameras", 3);

  const std::string fileName(file.begin(), file.end());
  ModalThread regsvr32([&fileName] { return static_cast<HRESULT>(RunRegsvr32(L"/s", fileName)); });
  HWND dialog = regsvr32.WaitForWindow(kDialogTitle, false);
  ASSERT_NE(dialog, nullptr);
  testing_support::PaintNow(dialog);
  EXPECT_TRUE(testing_support::TakeScreenshot("device_manager_regsvr32"));
  Click(dialog, IDC_USE_CAMERA_NAMES);
  Click(dialog, IDOK);
  EXPECT_EQ(regsvr32.Finish(), 0);
  DeleteFileW(file.c_str());

  EXPECT_EQ(SlotNames(), (SlotNameMap{{1, L"TN-1_S1"}, {2, L"Tarn Capture Device 2"}, {3, L"TN-3_S3"}}));
  EXPECT_EQ(MachineDword(kMachineKey, "UseCameraNames"), 1);
}

// A dialog that cannot be shown is reported in a message box, and registration goes on as after OK
// with the options it had.
TEST_F(DeviceManagerGui, ADialogThatCannotBeShownIsReported) {
  // This test program holds no dialog resource.
  CDeviceManager manager(GetModuleHandleA(nullptr), 2, false, false);
  ModalThread modal([&manager] { return static_cast<HRESULT>(manager.DoModal()); });
  HWND box = modal.WaitForWindow("Error");
  ASSERT_NE(box, nullptr);
  // The system's code and text for the missing resource: 1812 to 1814 by how much of it is missing.
  const std::string text = MessageBoxText(box);
  unsigned long code = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "failed with error %lu: ", &code), 1) << text;
  EXPECT_GE(code, static_cast<unsigned long>(ERROR_RESOURCE_DATA_NOT_FOUND)) << text;
  EXPECT_LE(code, static_cast<unsigned long>(ERROR_RESOURCE_NAME_NOT_FOUND)) << text;
  char system[256] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, system, sizeof(system),
                 nullptr);
  EXPECT_EQ(text, "failed with error " + std::to_string(code) + ": " + system);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(modal.Finish(), IDOK);
  EXPECT_EQ(manager.SlotCount(), 2);
}

}  // namespace
}  // namespace registration_test

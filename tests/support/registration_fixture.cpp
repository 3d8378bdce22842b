/*
 * Drives the module's registration exports, either directly in this process or through a regsvr32
 * child, and reads back what they left in the registry and in the video input device category. The
 * category is read in layers: CategoryEntries walks the device enumerator, SlotEntries keeps the
 * entries with a slot number, and SlotNames reduces those to names. These readers and
 * RemoveRegistration create COM objects, so the calling thread must have COM initialised, which
 * RegistrationTest does before each test and undoes last. RemoveRegistration runs at both ends of
 * a test, so leftovers of an aborted run do not reach the next one.
 */
#include "tests/support/registration_fixture.h"

#include <dshow.h>
#include <wrl/client.h>

#include "filter/slot_ids.h"
#include "module/slot_names.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/slot_settings_reset.h"

using Microsoft::WRL::ComPtr;

namespace testing_support {

TarnModule& TarnModule::Get() {
  static TarnModule module;
  return module;
}

TarnModule::TarnModule() : m_module(LoadLibraryW(L"TarnCapture.ax")) {}

template <typename Entry>
Entry TarnModule::Export(const char* name) const {
  // Null when the module did not load or lacks the export, which the callers turn into
  // E_NOINTERFACE. The step through void* keeps the compiler from warning about a cast between
  // unrelated function types.
  return m_module ? reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(m_module, name))) : nullptr;
}

HRESULT TarnModule::RegisterServer() const {
  auto entry = Export<HRESULT(WINAPI*)()>("DllRegisterServer");
  return entry ? entry() : E_NOINTERFACE;
}

HRESULT TarnModule::UnregisterServer() const {
  auto entry = Export<HRESULT(WINAPI*)()>("DllUnregisterServer");
  return entry ? entry() : E_NOINTERFACE;
}

HRESULT TarnModule::Install(BOOL install, const wchar_t* commandLine) const {
  auto entry = Export<HRESULT(WINAPI*)(BOOL, LPCWSTR)>("DllInstall");
  return entry ? entry(install, commandLine) : E_NOINTERFACE;
}

namespace {

// A null module means the running program: for C:\t\a.exe the result is C:\t, without the trailing
// backslash.
std::wstring ModuleFolder(HMODULE module) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

}  // namespace

int RunRegsvr32(const std::wstring& arguments, const std::string& scenarioFile, DWORD timeoutMs) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  wchar_t modulePath[MAX_PATH];
  GetModuleFileNameW(TarnModule::Get().Handle(), modulePath, MAX_PATH);
  std::wstring commandLine =
      L"\"" + std::wstring(system) + L"\\regsvr32.exe\" " + arguments + L" \"" + modulePath + L"\"";

  wchar_t path[8192] = L"";
  GetEnvironmentVariableW(L"PATH", path, 8192);
  // The child inherits this process's environment as it is when CreateProcessW runs, so both
  // variables have to be set before that call.
  ScopedEnvironment searchPath(L"PATH", ModuleFolder(nullptr) + L";" + path);
  ScopedEnvironment scenario(L"TARN_SIM_SCENARIO", std::wstring(scenarioFile.begin(), scenarioFile.end()));
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "regsvr32 did not start: error " << GetLastError();
    return -1;
  }
  return WaitForProgram(process, timeoutMs);
}

// Takes over both handles in the structure and closes them on every path, so the caller must not
// use them afterwards. The code starts as -1 and is overwritten only when the program ended by
// itself; a program that exits with -1 therefore looks the same as one that was stopped.
int WaitForProgram(PROCESS_INFORMATION& process, DWORD timeoutMs) {
  DWORD code = static_cast<DWORD>(-1);
  const DWORD waited = WaitForSingleObject(process.hProcess, timeoutMs);
  if (waited == WAIT_OBJECT_0) {
    if (!GetExitCodeProcess(process.hProcess, &code)) ADD_FAILURE() << "no exit code: error " << GetLastError();
  } else {
    if (waited == WAIT_FAILED) ADD_FAILURE() << "the program cannot be waited for: error " << GetLastError();
    TerminateProcess(process.hProcess, static_cast<UINT>(-1));
    // TerminateProcess only requests the end; this wait, itself bounded, gives the process time to
    // be gone before the test goes on.
    WaitForSingleObject(process.hProcess, 5000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

std::string SlotKey(int slot) { return std::string(kMachineKey) + "\\Device_" + std::to_string(slot); }

// The wider return type keeps -1 apart from every stored value: 0xFFFFFFFF comes back as
// 4294967295. A value of another type, or one too large for a DWORD, counts as unreadable.
long long MachineDword(const std::string& key, const char* name) {
  DWORD value = 0, size = sizeof(value), type = 0;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return -1;
  return value;
}

// The buffer holds 512 bytes with the terminator; a longer string fails the read and gives
// "<missing>", as does a value of another type.
std::string MachineString(const std::string& key, const char* name) {
  char text[512] = {};
  DWORD size = sizeof(text), type = 0;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY, &type, text, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return "<missing>";
  return text;
}

bool MachineKeyExists(const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

void SetMachineDword(const std::string& key, const char* name, DWORD value) {
  ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_DWORD, &value, sizeof(value)), ERROR_SUCCESS);
}

namespace {

// A missing property and one that is not a string both give an empty text. The text is copied
// before VariantClear frees the BSTR.
std::wstring BagString(IPropertyBag* bag, const wchar_t* name) {
  VARIANT value;
  VariantInit(&value);
  std::wstring text;
  if (SUCCEEDED(bag->Read(name, &value, nullptr)) && value.vt == VT_BSTR) text = value.bstrVal;
  VariantClear(&value);
  return text;
}

}  // namespace

std::vector<CategoryEntry> CategoryEntries() {
  std::vector<CategoryEntry> entries;
  ComPtr<ICreateDevEnum> devices;
  ComPtr<IEnumMoniker> monikers;
  EXPECT_EQ(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices)), S_OK);
  // An empty category gives S_FALSE and no enumerator, so a SUCCEEDED test would go on to use a
  // null pointer.
  if (!devices || devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0) != S_OK) return entries;
  ComPtr<IMoniker> moniker;
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IPropertyBag> bag;
    if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&bag)))) continue;
    CategoryEntry entry = {BagString(bag.Get(), L"FriendlyName"), BagString(bag.Get(), L"DevicePath"), L"", 0};
    CLSID clsid;
    // The slot stays 0 when the CLSID is missing or does not parse, so such a device is still
    // listed but SlotEntries passes over it.
    if (SUCCEEDED(CLSIDFromString(BagString(bag.Get(), L"CLSID").c_str(), &clsid))) entry.slot = SlotOfClassId(clsid);
    LPOLESTR display = nullptr;
    if (SUCCEEDED(moniker->GetDisplayName(nullptr, nullptr, &display))) {
      entry.displayName = display;
      CoTaskMemFree(display);
    }
    entries.push_back(entry);
  }
  return entries;
}

std::map<int, CategoryEntry> SlotEntries() {
  std::map<int, CategoryEntry> entries;
  for (const CategoryEntry& entry : CategoryEntries()) {
    if (entry.slot == 0) continue;
    // A duplicate fails the test without ending the walk; the later entry then replaces the
    // earlier one.
    EXPECT_EQ(entries.count(entry.slot), 0u) << "slot " << entry.slot << " listed twice";
    entries[entry.slot] = entry;
  }
  return entries;
}

SlotNameMap SlotNames() {
  SlotNameMap names;
  for (const auto& entry : SlotEntries()) names[entry.first] = entry.second.friendlyName;
  return names;
}

// Results of the removals are ignored because on a clean machine there is nothing to remove. Both
// machine trees go as a whole, with any settings stored below them.
void RemoveRegistration() {
  ComPtr<IFilterMapper2> mapper;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&mapper)), S_OK);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Slots count from 1, the table from 0: slot 1 uses kSlotClassIds[0].
    const CLSID& clsid = kSlotClassIds[slot - 1];
    mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, InstanceNameW(clsid).c_str(), clsid);
    mapper->UnregisterFilter(&CLSID_LegacyAmFilterCategory, nullptr, clsid);
    wchar_t text[40];
    StringFromGUID2(clsid, text, 40);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + text).c_str());
  }
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Norvik");
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\WOW6432Node\\Norvik");
}

void RegistrationTest::SetUp() {
  SimTest::SetUp();
  ASSERT_NE(TarnModule::Get().Handle(), nullptr) << "TarnCapture.ax not found beside the test program";
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ASSERT_TRUE(SUCCEEDED(init));
  // Set only after COM started, so that TearDown, which also runs after a failed SetUp, balances
  // exactly the calls that succeeded. S_FALSE, for a thread already initialised, needs its
  // CoUninitialize too.
  m_comInitialised = true;
  RemoveRegistration();
  ClearSlotSettings();
  // Has to follow RemoveRegistration, which deletes the tree this value lives in.
  SetMachineDword(kMachineKey, "AutomaticRegister", 1);
}

void RegistrationTest::TearDown() {
  if (m_comInitialised) {
    RemoveRegistration();
    // Checked while COM is still up, since listing the category needs it.
    EXPECT_TRUE(SlotEntries().empty());
    CoUninitialize();
  }
  ClearSlotSettings();
  SimTest::TearDown();
}

// A camera {7, 3, "A1"} adds a [camera] section with camera_id 7, device_id 3, serial A1 and model
// TN-7; an empty list leaves just the version line.
std::string Scenario(std::initializer_list<SimulatedCamera> cameras) {
  std::string text = "version = 4.0.0\n";
  for (const SimulatedCamera& camera : cameras)
    text += "[camera]\ncamera_id = " + std::to_string(camera.cameraId) +
            "\ndevice_id = " + std::to_string(camera.deviceId) + "\nserial = " + camera.serial + "\nmodel = TN-" +
            std::to_string(camera.cameraId) + "\n";
  return text;
}

}  // namespace testing_support

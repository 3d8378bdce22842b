// Test support for registration: the module's exports called as regsvr32 calls them, what the
// machine registry and the video input device category hold afterwards, and a clean slate.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/sim_fixture.h"

namespace testing_support {

// TarnCapture.ax from beside the test program, loaded once per process and kept; its camera is
// the simulator this program links.
class TarnModule {
 public:
  static TarnModule& Get();
  HMODULE Handle() const { return m_module; }
  HRESULT RegisterServer() const;
  HRESULT UnregisterServer() const;
  HRESULT Install(BOOL install, const wchar_t* commandLine) const;

 private:
  TarnModule();
  template <typename Entry>
  Entry Export(const char* name) const;
  HMODULE m_module;
};

constexpr const char* kMachineKey = "Software\\Norvik\\Tarn\\DirectShow";
constexpr const char* kWowKey = "Software\\WOW6432Node\\Norvik\\Tarn\\DirectShow";

// "<machine key>\Device_<slot>".
std::string SlotKey(int slot);
// Runs "regsvr32 <arguments> <TarnCapture.ax>" as a user would, with the test program's folder on
// the PATH so that the camera library is found there (a user's is installed); the simulator in
// that process starts with the scenario file when one is given. The exit code, or -1 when the
// program could not start or had to be stopped after the time-out.
int RunRegsvr32(const std::wstring& arguments, const std::string& scenarioFile = std::string(),
                DWORD timeoutMs = 30000);

// Waits for a started program and closes its handles: its exit code, or -1 when it had to be
// stopped after the time-out.
int WaitForProgram(PROCESS_INFORMATION& process, DWORD timeoutMs);

// A value under HKEY_LOCAL_MACHINE; -1 (or "<missing>") when it cannot be read.
long long MachineDword(const std::string& key, const char* name);
std::string MachineString(const std::string& key, const char* name);
bool MachineKeyExists(const std::string& key);
void SetMachineDword(const std::string& key, const char* name, DWORD value);

// One entry of the video input device category as an application sees it through the device
// enumerator.
struct CategoryEntry {
  std::wstring friendlyName;
  std::wstring devicePath;  // empty when the entry has none
  std::wstring displayName;
  int slot;  // 0 for a device that is not one of our slots
};
// Every entry of the category, in the order the enumerator hands them out.
std::vector<CategoryEntry> CategoryEntries();
// The category's entries of our slots, by slot number.
std::map<int, CategoryEntry> SlotEntries();
// Their friendly names.
using SlotNameMap = std::map<int, std::wstring>;
SlotNameMap SlotNames();

// Removes every trace of registration: the category entries of all slots, the module's class
// keys and filter entries, and the machine keys under "Software\Norvik" (both views).
void RemoveRegistration();

// Each test starts from the default simulator scenario, no registration and no stored slot
// settings, with automatic registering switched on (without it DllRegisterServer opens the
// dialog), and leaves neither registration nor settings behind.
class RegistrationTest : public SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  bool m_comInitialised = false;
};

// A scenario text with cameras of the given camera id, device id and serial number, in this
// order; models are "TN-<camera id>".
struct SimulatedCamera {
  int cameraId;
  int deviceId;
  const char* serial;
};
std::string Scenario(std::initializer_list<SimulatedCamera> cameras);

}  // namespace testing_support

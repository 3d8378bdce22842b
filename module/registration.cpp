// Registration of the module: its classes through the layer's server registration, one entry per
// capture device slot in the video input device category, and the machine registry record that the
// filters read back (which slot stands for which camera, and the registration options).
#include "module/registration.h"

#include <wrl/client.h>

#include <algorithm>
#include <new>
#include <string>

#include "diag/trace.h"
#include "dshow/module_entry.h"
#include "dshow/server_registration.h"
#include "filter/registry_access.h"
#include "filter/registry_keys.h"
#include "filter/slot_ids.h"
#include "module/device_category.h"
#include "module/device_manager.h"
#include "module/factory_templates.h"
#include "module/slot_names.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr const char* kSlotCountValue = "NoOfCameras";
constexpr const char* kUseCameraNamesValue = "UseCameraNames";
constexpr const char* kAutomaticRegisterValue = "AutomaticRegister";

// COM for the call (registration tools do not always bring it up for us) and the filter mapper
// that makes and removes the category entries, released before COM goes.
class MapperSession {
 public:
  MapperSession() : m_init(CoInitialize(nullptr)) { m_result = CreateFilterMapper(&m_mapper); }
  ~MapperSession() {
    m_mapper.Reset();
    if (SUCCEEDED(m_init)) CoUninitialize();
  }
  MapperSession(const MapperSession&) = delete;
  MapperSession& operator=(const MapperSession&) = delete;

  HRESULT Result() const { return m_result; }
  IFilterMapper2* Get() const { return m_mapper.Get(); }

 private:
  HRESULT m_init;
  HRESULT m_result;
  ComPtr<IFilterMapper2> m_mapper;
};

DWORD ReadMachineDword(const char* name) {
  DWORD value = 0;
  RegReadDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, name, &value);
  return value;
}

// What registration tells a slot's filter: the name it is listed with and, when known, the device
// it stands for.
struct SlotRecord {
  std::string friendlyName;
  std::string serialNumber;
  int deviceId;  // -1: no particular device
};

void WriteSlotKey(int slot, const std::string& instance, const SlotRecord& record) {
  char key[160];
  SlotRegistryKey(slot, key, sizeof(key));
  RegWriteString(HKEY_LOCAL_MACHINE, key, "GUID", instance.c_str());
  RegWriteString(HKEY_LOCAL_MACHINE, key, "Friendly Name", record.friendlyName.c_str());
  RegWriteDword(HKEY_LOCAL_MACHINE, key, "Id", static_cast<DWORD>(slot));
  if (record.deviceId != -1) {
    RegWriteDword(HKEY_LOCAL_MACHINE, key, "Device Id", static_cast<DWORD>(record.deviceId));
    RegWriteString(HKEY_LOCAL_MACHINE, key, "Serialnumber", record.serialNumber.c_str());
  }
  Trace(kTraceLifecycle, "wrote to registry section %s\n", key);
}

// The slot's category entry and, when that succeeded, its registry key; with withDevicePath the
// entry's friendly name also becomes its device path.
HRESULT RegisterSlot(IFilterMapper2* mapper, int slot, const SlotRecord& record, bool withDevicePath) {
  const std::string instance = InstanceName(kSlotClassIds[slot - 1]);
  Trace(kTraceLifecycle, "%s\n", instance.c_str());
  ComPtr<IMoniker> moniker;
  HRESULT hr = RegisterSlotEntry(mapper, slot, WidenAnsi(record.friendlyName),
                                 withDevicePath ? moniker.GetAddressOf() : nullptr);
  if (FAILED(hr)) return hr;
  WriteSlotKey(slot, instance, record);
  if (withDevicePath) WriteDevicePath(moniker.Get(), slot);
  return hr;
}

// A slot whose registration failed still counts, so that its entry is removed with the others
// later; the first failure is the overall result, also when later slots succeed.
struct SlotTally {
  int count = 0;
  HRESULT result = S_OK;
  void Add(HRESULT hr) {
    ++count;
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
};

// The decimal slot count of DllInstall's command line; anything below 0 or unreadable is 0.
int ParseSlotCount(LPCWSTR text) {
  if (text == nullptr) return 0;
  while (*text == L' ' || *text == L'\t') ++text;
  bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  int value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) value = std::min(value * 10 + (*text - L'0'), 1000);
  return negative ? 0 : value;
}

// Registration runs inside a registration tool: nothing may escape into it.
template <typename Body>
HRESULT Guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT RegisterServer() {
  Trace(kTraceLifecycle, "Tarn_DllRegisterServer \n");
  // A stored count beyond the slots means all of them.
  CDeviceManager manager(g_hInst, static_cast<int>(std::min<DWORD>(ReadMachineDword(kSlotCountValue), kSlotCount)),
                         ReadMachineDword(kUseCameraNamesValue) != 0, ReadMachineDword(kAutomaticRegisterValue) != 0);
  if (!manager.AutomaticRegister()) {
    int result = manager.DoModal();
    Trace(kTraceLifecycle, "Tarn_DllRegisterServer: do Modal returned %d\n", result);
    if (result != IDOK) return S_FALSE;
  } else if (!manager.ReadCameraList()) {
    Trace(kTraceLifecycle, "Tarn_DllRegisterServer: GetCameraList failed\n");
    return S_FALSE;
  }
  const int slots = std::min(manager.SlotCount(), kSlotCount);

  HRESULT hr = RegisterAllServers(ModuleFactoryTable(), TRUE);
  if (FAILED(hr)) return hr;
  SlotTally tally;
  {
    MapperSession mapper;
    if (FAILED(mapper.Result())) return mapper.Result();
    UnregisterSlotEntries(mapper.Get(), slots + 1, kSlotCount);
    for (int slot = 1; slot <= slots; ++slot) {
      const int position = slot - 1;
      SlotRecord record = {manager.NameAt(position), manager.SerialNumberAt(position), manager.DeviceIdAt(position)};
      tally.Add(RegisterSlot(mapper.Get(), slot, record, true));
    }
  }

  for (const char* key : {kTarnRegistryKey, kTarnRegistryKeyWow64}) {
    RegWriteDword(HKEY_LOCAL_MACHINE, key, kSlotCountValue, static_cast<DWORD>(tally.count));
    RegWriteDword(HKEY_LOCAL_MACHINE, key, kUseCameraNamesValue, manager.UseCameraNames() ? 1 : 0);
    RegWriteDword(HKEY_LOCAL_MACHINE, key, kAutomaticRegisterValue, manager.AutomaticRegister() ? 1 : 0);
  }
  Trace(kTraceLifecycle, "Leave with HRESULT %d\n", static_cast<int>(tally.result));
  return tally.result;
}

HRESULT UnregisterServer() {
  Trace(kTraceLifecycle, "Tarn_DllUnregisterServer \n");
  HRESULT hr = RegisterAllServers(ModuleFactoryTable(), FALSE);
  if (FAILED(hr)) return hr;
  {
    MapperSession mapper;
    if (FAILED(mapper.Result())) return mapper.Result();
    UnregisterSlotEntries(mapper.Get(), 1, kSlotCount);
  }
  RegWriteDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, kSlotCountValue, 0);
  return S_OK;
}

HRESULT Install(BOOL install, LPCWSTR commandLine) {
  Trace(kTraceLifecycle, "Tarn_DllInstall, %d, %S\n", install, commandLine != nullptr ? commandLine : L"");
  HRESULT hr = RegisterAllServers(ModuleFactoryTable(), install);
  if (FAILED(hr)) {
    Trace(kTraceError, "Tarn_DllInstall (Amovie) failed\n");
    return hr;
  }
  const int requested = install ? ParseSlotCount(commandLine) : 0;
  const int slots = std::min(requested, kSlotCount);
  SlotTally tally;
  {
    MapperSession mapper;
    if (FAILED(mapper.Result())) {
      Trace(kTraceError, "create filter mapper failed\n");
      return mapper.Result();
    }
    UnregisterSlotEntries(mapper.Get(), slots + 1, kSlotCount);
    Trace(kTraceLifecycle, "old devices unregistered \n");
    Trace(kTraceLifecycle, "registering %d devices \n", slots);
    for (int slot = 1; slot <= slots; ++slot)
      tally.Add(RegisterSlot(mapper.Get(), slot, {NumberedDeviceName(slot), "", -1}, false));
  }
  RegWriteDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, kSlotCountValue, static_cast<DWORD>(tally.count));
  Trace(kTraceLifecycle, "%d, %S\n", tally.count, commandLine != nullptr ? commandLine : L"");
  return tally.result;
}

}  // namespace

HRESULT TarnRegisterServer() { return Guarded(RegisterServer); }

HRESULT TarnUnregisterServer() { return Guarded(UnregisterServer); }

HRESULT TarnInstall(BOOL install, LPCWSTR commandLine) {
  return Guarded([install, commandLine] { return Install(install, commandLine); });
}

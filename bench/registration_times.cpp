// How long registration takes with every slot in use: DllRegisterServer with 24 connected cameras
// (automatic registering), DllInstall of 24 numbered slots, and DllUnregisterServer, through
// TarnCapture.ax's exports as regsvr32 calls them. Also the device path written through the
// device enumerator, for mappers that hand out no moniker. Leaves nothing registered behind.
#include <windows.h>
#include <dshow.h>

#include <cstdio>
#include <string>

#include "filter/slot_ids.h"
#include "module/device_category.h"
#include "sim/simctl.h"

namespace {

template <typename Body>
double MillisecondsPerRun(int runs, Body body) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < runs; ++i) body();
  QueryPerformanceCounter(&end);
  // Mean wall-clock time: 500000 ticks of a 10 MHz counter over 10 runs are 50 ms in all, 5 ms per
  // run.
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / runs;
}

// Clears both registry views, and with them the switches main sets. The whole trees go, including
// settings that were there before the run.
void RemoveRegistration(HRESULT (*unregister)()) {
  unregister();
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Norvik");
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\WOW6432Node\\Norvik");
}

}  // namespace

int main() {
  HMODULE module = LoadLibraryW(L"TarnCapture.ax");
  if (module == nullptr) {
    std::printf("TarnCapture.ax not found beside the program\n");
    return 1;
  }
  auto registerServer =
      reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
  auto unregisterServer =
      reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module, "DllUnregisterServer")));
  auto install =
      reinterpret_cast<HRESULT(WINAPI*)(BOOL, LPCWSTR)>(reinterpret_cast<void*>(GetProcAddress(module, "DllInstall")));
  if (!registerServer || !unregisterServer || !install) return 1;

  // Camera and device numbers both run from 1 to kSlotCount, so no two sections share one. The
  // scenario is loaded before the first registry write, so a refusal leaves nothing to clean up.
  std::string scenario = "version = 4.0.0\n";
  for (int camera = 1; camera <= kSlotCount; ++camera)
    scenario += "[camera]\ncamera_id = " + std::to_string(camera) + "\ndevice_id = " + std::to_string(camera) + "\n";
  if (simctl_LoadScenario(scenario.c_str()) != 0) return 1;
  DWORD on = 1;
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Norvik\\Tarn\\DirectShow", "AutomaticRegister", REG_DWORD, &on,
                  sizeof(on));
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Norvik\\Tarn\\DirectShow", "UseCameraNames", REG_DWORD, &on,
                  sizeof(on));

  const int runs = 10;
  // The order matters: the installs start from what the registering runs left, and the unregister
  // runs need entries to remove. Only the first of those ten meets the full set, so the last
  // figure averages one removal with nine repeats.
  double registering = MillisecondsPerRun(runs, [&] { registerServer(); });
  double installing = MillisecondsPerRun(runs, [&] { install(TRUE, L"24"); });
  double unregistering = MillisecondsPerRun(runs, [&] { unregisterServer(); });

  CoInitialize(nullptr);
  // The timed unregister runs came last, so the slots are installed again for the enumerator to
  // list. The count is text here and has to be kept equal to kSlotCount by hand.
  install(TRUE, L"24");
  int slot = 0;
  // Each run takes a different slot, from 1 to kSlotCount, so the mean is per slot and not per
  // pass over all of them.
  double enumerated = MillisecondsPerRun(kSlotCount, [&slot] { WriteDevicePath(nullptr, ++slot); });
  RemoveRegistration(unregisterServer);
  CoUninitialize();

  std::printf("DllRegisterServer, 24 cameras:        %8.2f ms\n", registering);
  std::printf("DllInstall(TRUE, \"24\"):               %8.2f ms\n", installing);
  std::printf("DllUnregisterServer:                  %8.2f ms\n", unregistering);
  std::printf("device path through the enumerator:   %8.2f ms per slot (24 entries listed)\n", enumerated);
  return 0;
}

/*
 * Replaces a module's import table entry for FreeLibrary with a function that notes each call and
 * then forwards it. The constructor looks up the entry and saves its old value, both in the object
 * for restoring and in a global for forwarding; the destructor writes it back. The list of calls
 * belongs to the process, not to the object, so each newly installed recorder starts by emptying
 * it.
 */
#include "tests/capture_filter/free_library_recorder.h"

#include <cstring>
#include <mutex>

#include "tests/support/sim_fixture.h"

namespace capture_test {

namespace {

std::mutex g_freeCallsLock;
std::vector<FreeLibraryRecorder::Call> g_freeCalls;
decltype(&FreeLibrary) g_realFreeLibrary = nullptr;

BOOL WINAPI RecordingFreeLibrary(HMODULE module) {
  {
    std::lock_guard<std::mutex> guard(g_freeCallsLock);
    // The length is taken before the library is freed: a close logged at index 4 with 5 lines in
    // the log therefore came before this call.
    g_freeCalls.push_back({module, testing_support::CallLog().size()});
  }
  // The lock is already released, because unloading can run code that frees another library
  // through the same entry, and std::mutex is not recursive.
  return g_realFreeLibrary(module);
}

// The import address table entry through which `caller` calls kernel32's FreeLibrary.
void** FreeLibrarySlot(HMODULE caller) {
  auto* base = reinterpret_cast<BYTE*>(caller);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return nullptr;
  // The descriptor array has no count; an entry with a zero Name ends it.
  for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name != 0;
       ++import) {
    if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "kernel32.dll") != 0) continue;
    // Two parallel arrays: the names stay readable after loading, while the loader has overwritten
    // the addresses with the functions' real ones.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "FreeLibrary") == 0)
        return reinterpret_cast<void**>(&addresses->u1.Function);
    }
  }
  return nullptr;
}

void WriteSlot(void** slot, void* value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof(void*), protection, &protection);
}

}  // namespace

FreeLibraryRecorder::FreeLibraryRecorder(HMODULE caller) : m_slot(FreeLibrarySlot(caller)), m_original(nullptr) {
  if (m_slot == nullptr) return;
  m_original = *m_slot;
  g_realFreeLibrary = reinterpret_cast<decltype(&FreeLibrary)>(m_original);
  {
    std::lock_guard<std::mutex> guard(g_freeCallsLock);
    g_freeCalls.clear();
  }
  // Patched last, since a call may arrive at once and needs the forwarding pointer.
  WriteSlot(m_slot, reinterpret_cast<void*>(&RecordingFreeLibrary));
}

FreeLibraryRecorder::~FreeLibraryRecorder() {
  if (m_slot != nullptr) WriteSlot(m_slot, m_original);
}

std::vector<FreeLibraryRecorder::Call> FreeLibraryRecorder::Calls() const {
  std::lock_guard<std::mutex> guard(g_freeCallsLock);
  return g_freeCalls;
}

}  // namespace capture_test

#include "tests/support/process_counts.h"

#include <tlhelp32.h>
#include <winternl.h>

namespace testing_support {
namespace {

// The worker threads of the system's thread pool come and go on its own schedule (they linger a
// while after their last work): they start in ntdll, where no thread of the code under test does.
bool IsThreadPoolWorker(DWORD threadId) {
  using QueryThread = NTSTATUS(NTAPI*)(HANDLE, THREADINFOCLASS, PVOID, ULONG, PULONG);
  static const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  static const auto query =
      reinterpret_cast<QueryThread>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationThread")));
  // ThreadQuerySetWin32StartAddress, which not every SDK's winternl.h names.
  constexpr THREADINFOCLASS kStartAddress = static_cast<THREADINFOCLASS>(9);
  if (query == nullptr) return false;
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
  if (thread == nullptr) return false;
  void* start = nullptr;
  const bool read = query(thread, kStartAddress, &start, sizeof(start), nullptr) >= 0;
  CloseHandle(thread);
  HMODULE module = nullptr;
  return read &&
         GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(start), &module) &&
         module == ntdll;
}

}  // namespace

DWORD ProcessHandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

int ProcessThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && !IsThreadPoolWorker(entry.th32ThreadID)) ++count;
  CloseHandle(snapshot);
  return count;
}

}  // namespace testing_support

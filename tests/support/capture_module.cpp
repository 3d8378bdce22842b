#include "tests/support/capture_module.h"

#include <tlhelp32.h>

namespace testing_support {

ComModule& CaptureModule() {
  static ComModule module(L"TarnCapture.ax");
  return module;
}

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
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

void CaptureFilterTest::SetUp() {
  SimTest::SetUp();
  ASSERT_NE(CaptureModule().Handle(), nullptr) << "TarnCapture.ax not found beside the test";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
}

void CaptureFilterTest::TearDown() {
  EXPECT_EQ(CaptureModule().CanUnloadNow(), S_OK) << "an object of the module outlived its test";
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  CoUninitialize();
  SimTest::TearDown();
}

}  // namespace testing_support

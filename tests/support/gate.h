// A manual-reset event for tests: while open, every wait on it passes; closed, waits hold until
// it opens again. Tests use it to hold a thread of the code under test at a known point.
#pragma once

#include <windows.h>

namespace testing_support {

class Gate {
 public:
  explicit Gate(bool open = true) : m_handle(CreateEventW(nullptr, TRUE, open ? TRUE : FALSE, nullptr)) {}
  ~Gate() {
    if (m_handle != nullptr) CloseHandle(m_handle);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  HANDLE Handle() const { return m_handle; }
  void Open() { SetEvent(m_handle); }
  void Close() { ResetEvent(m_handle); }
  bool IsOpen() const { return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0; }
  // True once open; false when the time-out ran out first.
  bool Wait(DWORD timeoutMs) const { return WaitForSingleObject(m_handle, timeoutMs) == WAIT_OBJECT_0; }

 private:
  HANDLE m_handle;
};

}  // namespace testing_support

// An unnamed auto-reset Windows event, not signalled at creation.
#pragma once

#include <windows.h>

namespace oslib {

class Event {
 public:
  Event();
  virtual ~Event();

  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  HANDLE Handle() const { return m_handle; }
  bool IsValid() const { return m_handle != nullptr; }
  bool Set() const { return m_handle != nullptr && SetEvent(m_handle) != FALSE; }

 private:
  HANDLE m_handle;
};

}  // namespace oslib

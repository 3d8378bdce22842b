// An environment variable of the test process, set for the lifetime of the object (removed for an
// empty value) and restored afterwards; the programs a test starts meanwhile inherit it.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const wchar_t* name, const std::wstring& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const wchar_t* m_name;
  bool m_had = false;
  std::wstring m_old;
};

}  // namespace testing_support

/*
 * Saves the variable's old value before setting the new one, so that the destructor can restore
 * it.
 */
#include "tests/support/scoped_environment.h"

namespace testing_support {

ScopedEnvironment::ScopedEnvironment(const wchar_t* name, const std::wstring& value) : m_name(name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size > 0) {
    m_old.resize(size);
    const DWORD length = GetEnvironmentVariableW(name, &m_old[0], size);
    // size counts the terminating null and length does not, so a complete read has length < size.
    m_had = length < size;
    m_old.resize(m_had ? length : 0);
  }
  SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr); }

}  // namespace testing_support

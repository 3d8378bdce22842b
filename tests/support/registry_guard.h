// Registry values that a test sets and that are gone again when the test ends, with every key
// the test had to create for them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

class ScopedRegistryValue {
 public:
  ScopedRegistryValue(HKEY root, const std::string& key, const std::string& name, DWORD value);
  ScopedRegistryValue(HKEY root, const std::string& key, const std::string& name, const std::string& value);
  ~ScopedRegistryValue();
  ScopedRegistryValue(const ScopedRegistryValue&) = delete;
  ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

  bool Written() const { return m_written; }

 private:
  void Write(DWORD type, const BYTE* data, DWORD size);

  HKEY m_root;
  std::string m_key;
  std::string m_name;
  bool m_written = false;
  bool m_hadValue = false;
  DWORD m_oldType = 0;
  std::vector<BYTE> m_oldData;
  std::vector<std::string> m_createdKeys;  // deepest last
};

}  // namespace testing_support

/*
 * Puts a registry value in place for the lifetime of an object and restores the earlier state when
 * it goes. Both constructors go through Write, which notes the missing keys and the old value
 * before it changes anything; the destructor works from those notes. Guards on the same value must
 * therefore end in reverse order of their creation, or an older state is overwritten by a newer
 * one.
 */
#include "tests/support/registry_guard.h"

namespace testing_support {

namespace {

bool KeyExists(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// A key that cannot be opened or queried counts as not empty, so the destructor leaves it alone.
bool KeyIsEmpty(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  DWORD subKeys = 0, values = 0;
  LONG status = RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                 nullptr, nullptr, nullptr);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS && subKeys == 0 && values == 0;
}

}  // namespace

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::string& key, const std::string& name, DWORD value)
    : m_root(root), m_key(key), m_name(name) {
  Write(REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::string& key, const std::string& name,
                                         const std::string& value)
    : m_root(root), m_key(key), m_name(name) {
  // The size of a REG_SZ includes its terminating zero, hence the one extra byte.
  Write(REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
}

void ScopedRegistryValue::Write(DWORD type, const BYTE* data, DWORD size) {
  // For A\B\C this looks at A, then A\B, then A\B\C. It must run before RegCreateKeyExA, which
  // creates all missing levels at once and would hide which of them were new.
  for (size_t at = m_key.find('\\');; at = m_key.find('\\', at + 1)) {
    std::string prefix = at == std::string::npos ? m_key : m_key.substr(0, at);
    if (!KeyExists(m_root, prefix)) m_createdKeys.push_back(prefix);
    if (at == std::string::npos) break;
  }
  HKEY handle = nullptr;
  if (RegCreateKeyExA(m_root, m_key.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return;
  DWORD oldSize = 0;
  // The first query gets only the size, the second the data; type and bytes are kept as they are,
  // so a value of any type can be put back.
  if (RegQueryValueExA(handle, m_name.c_str(), nullptr, &m_oldType, nullptr, &oldSize) == ERROR_SUCCESS) {
    m_oldData.resize(oldSize);
    m_hadValue =
        RegQueryValueExA(handle, m_name.c_str(), nullptr, &m_oldType, m_oldData.data(), &oldSize) == ERROR_SUCCESS;
  }
  m_written = RegSetValueExA(handle, m_name.c_str(), 0, type, data, size) == ERROR_SUCCESS;
  RegCloseKey(handle);
}

ScopedRegistryValue::~ScopedRegistryValue() {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(m_root, m_key.c_str(), 0, KEY_WRITE, &handle) == ERROR_SUCCESS) {
    if (m_hadValue)
      RegSetValueExA(handle, m_name.c_str(), 0, m_oldType, m_oldData.data(), static_cast<DWORD>(m_oldData.size()));
    else
      RegDeleteValueA(handle, m_name.c_str());
    RegCloseKey(handle);
  }
  // Keys this value needed go again, deepest first, unless something else lives in them now.
  for (auto key = m_createdKeys.rbegin(); key != m_createdKeys.rend(); ++key)
    if (KeyIsEmpty(m_root, *key)) RegDeleteKeyA(m_root, key->c_str());
}

}  // namespace testing_support

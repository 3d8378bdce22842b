#include "filter/registry_access.h"

#include <cstring>

#include "diag/trace.h"

namespace {

// The system's text for a registry error, on the debugger output; nothing is shown to the user.
void ReportToDebugger(LONG error) {
  char text[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, text, sizeof(text), nullptr);
  if (length == 0) wsprintfA(text, "registry error %ld\n", error);
  OutputDebugStringA(text);
}

class OpenKey {
 public:
  OpenKey(HKEY root, const char* path, bool create) : m_key(nullptr) {
    m_status =
        create ? RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &m_key, nullptr)
               : RegOpenKeyExA(root, path, 0, KEY_READ, &m_key);
    if (m_status != ERROR_SUCCESS) m_key = nullptr;
  }
  ~OpenKey() {
    if (m_key) RegCloseKey(m_key);
  }
  HKEY Get() const { return m_key; }
  LONG Status() const { return m_status; }

 private:
  HKEY m_key;
  LONG m_status;
};

int WriteValue(HKEY root, const char* keyPath, const char* valueName, DWORD type, const BYTE* data, DWORD size) {
  OpenKey key(root, keyPath, true);
  // A key that cannot be created is a failed write; reporting it as stored would lose settings silently.
  if (key.Get() == nullptr) {
    ReportToDebugger(key.Status());
    return -1;
  }
  LONG status = RegSetValueExA(key.Get(), valueName, 0, type, data, size);
  if (status == ERROR_SUCCESS) return 0;
  ReportToDebugger(status);
  return -1;
}

}  // namespace

int RegReadDword(HKEY root, const char* keyPath, const char* valueName, DWORD* value) {
  if (value) *value = 0;
  OpenKey key(root, keyPath, false);
  if (key.Get() == nullptr) return kRegKeyMissing;
  DWORD data = 0;
  DWORD size = sizeof(data);
  DWORD type = REG_NONE;
  LONG status = RegQueryValueExA(key.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
  if (status != ERROR_SUCCESS) {
    ReportToDebugger(status);
    return kRegValueMissing;
  }
  // Only a REG_DWORD of four bytes is a number: anything else stored under the name (a text, a
  // short or long binary) would read as garbage.
  if (type != REG_DWORD || size != sizeof(data)) {
    Trace(kTraceError, "RegReadDword: ERROR: %s\\%s is no 4-byte REG_DWORD (type==%lu, size==%lu); taken as missing!\n",
          keyPath, valueName == nullptr ? "" : valueName, type, size);
    return kRegValueMissing;
  }
  if (value) *value = data;
  return 0;
}

int RegReadString(HKEY root, const char* keyPath, const char* valueName, char* text) {
  if (text) text[0] = '\0';
  OpenKey key(root, keyPath, false);
  if (key.Get() == nullptr) return kRegKeyMissing;
  char data[255];
  DWORD size = sizeof(data);
  LONG status = RegQueryValueExA(key.Get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  if (status != ERROR_SUCCESS) {
    ReportToDebugger(status);
    return kRegValueMissing;
  }
  if (text) {
    // The stored text need not carry its terminator.
    size_t length = strnlen(data, size);
    std::memcpy(text, data, length);
    text[length] = '\0';
  }
  return 0;
}

int RegWriteDword(HKEY root, const char* keyPath, const char* valueName, DWORD value) {
  return WriteValue(root, keyPath, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

int RegWriteString(HKEY root, const char* keyPath, const char* valueName, const char* text) {
  if (text == nullptr) text = "";
  return WriteValue(root, keyPath, valueName, REG_SZ, reinterpret_cast<const BYTE*>(text),
                    static_cast<DWORD>(std::strlen(text)));
}

/*
 * Creates a uniquely named directory, reads and writes files in it through File, and on
 * destruction deletes its files before the directory, because RemoveDirectoryW removes only an
 * empty one. Utf8 stands apart and converts text.
 */
#include "tests/support/temp_directory.h"

#include <windows.h>

namespace testing_support {

TempDirectory::TempDirectory() {
  static LONG created = 0;
  wchar_t temp[MAX_PATH] = L"";
  GetTempPathW(MAX_PATH, temp);
  // The process id separates test programs running at once, the counter the objects within one:
  // process 1234 starts with tarn_test_1234_1.
  m_path = std::wstring(temp) + L"tarn_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(InterlockedIncrement(&created));
  CreateDirectoryW(m_path.c_str(), nullptr);
}

TempDirectory::~TempDirectory() {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(File(L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // The attribute check also skips the . and .. entries.
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileW(File(found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(m_path.c_str());
}

std::wstring TempDirectory::Write(const std::wstring& name, const std::string& content) const {
  const std::wstring path = File(name);
  // CREATE_ALWAYS replaces an existing file; the path is returned even when opening fails.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }
  return path;
}

std::string TempDirectory::Read(const std::wstring& name) const {
  HANDLE file = CreateFileW(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
  CloseHandle(file);
  return content;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int units = static_cast<int>(text.size());
  // With an explicit length no terminator is counted: one é is 1 unit and 2 bytes.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), units, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace testing_support

/*
 * Moves whole parameter files between disk and memory through Win32 calls, and finds the file for
 * a command that names none. Reading and writing each open a File, whose destructor closes the
 * handle on whichever path returns. A system call that fails goes straight to SystemFailure, which
 * turns the thread's last error into text for the caller's message. Size and length mismatches
 * have no system error, so they are worded on the spot.
 */
#include "sim/parameter_file.h"

#include <vector>

#include "sim/wide_text.h"

namespace sim {
namespace {

constexpr DWORD kMaxFileBytes = 1 << 20;  // far more than any parameter file holds

// A file handle closed when it goes out of scope.
class File {
 public:
  File(const std::wstring& path, DWORD access, DWORD creation)
      : m_handle(
            CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~File() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }
  // A copy would close the same handle a second time.
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

// "cannot open: <the system's text> (error N)" for the error the last call left.
bool SystemFailure(const char* what, std::string* why) {
  // Read before anything else, because FormatMessageA and later calls can overwrite the last
  // error.
  const DWORD error = GetLastError();
  char text[256] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                sizeof(text), nullptr);
  // System texts end in a full stop and a line break; "Access is denied.\r\n" becomes "Access is
  // denied", so the error number follows on the same line.
  while (length > 0 &&
         (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == '.' || text[length - 1] == ' '))
    text[--length] = '\0';
  *why = std::string(what) + ": " + (length > 0 ? std::string(text) + " " : std::string()) + "(error " +
         std::to_string(error) + ")";
  return false;
}

}  // namespace

bool ReadParameterFile(const std::wstring& path, std::string* text, std::string* why) {
  File file(path, GENERIC_READ, OPEN_EXISTING);
  if (!file.IsOpen()) return SystemFailure("cannot open", why);
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file.Get(), &size)) return SystemFailure("cannot read", why);
  // Checked before the buffer is allocated; it also keeps the size within the DWORD that ReadFile
  // takes.
  if (size.QuadPart > kMaxFileBytes) {
    *why = "larger than a parameter file (" + std::to_string(size.QuadPart) + " bytes)";
    return false;
  }
  std::vector<char> content(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!content.empty() && !ReadFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr))
    return SystemFailure("cannot read", why);
  text->assign(content.data(), read);
  return true;
}

bool WriteParameterFile(const std::wstring& path, const std::string& text, std::string* why) {
  // CREATE_ALWAYS empties an existing file, so no tail of a longer old text remains.
  File file(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (!file.IsOpen()) return SystemFailure("cannot create", why);
  DWORD written = 0;
  if (!WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
    return SystemFailure("cannot write", why);
  if (written != text.size()) {
    *why = "cannot write: " + std::to_string(written) + " of " + std::to_string(text.size()) + " bytes written";
    return false;
  }
  return true;
}

bool DefaultParameterFile(const SimCamera& camera, std::wstring* path) {
  if (!camera.parameterSets.defaultFile.empty()) {
    *path = WideOf(camera.parameterSets.defaultFile);
    return true;
  }
  std::vector<wchar_t> name(kMaxWideName + 1);
  const DWORD length =
      GetEnvironmentVariableW(L"TARN_SIM_PARAMETER_FILE", name.data(), static_cast<DWORD>(name.size()));
  // 0 means unset or empty; a name too long for the buffer answers the size it needs, which is at
  // least name.size().
  if (length == 0 || length >= name.size()) return false;
  path->assign(name.data(), length);
  return true;
}

}  // namespace sim

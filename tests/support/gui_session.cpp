#include "tests/support/gui_session.h"

#include <windows.h>

#include <cstdlib>

#include "tests/support/wait.h"

namespace testing_support {

bool InGuiSession() {
  const char* flag = std::getenv("TARN_GUI_SESSION");
  return flag != nullptr && *flag != '\0';
}

std::wstring WinePath(const std::string& unixPath) {
  std::wstring path = L"Z:";
  for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return path;
}

std::wstring ArtefactDir() {
  const char* dir = std::getenv("TARN_ARTEFACT_DIR");
  if (dir == nullptr || *dir == '\0') return std::wstring();
  std::wstring path = WinePath(dir);
  if (path.back() != L'\\') path += L'\\';
  // Every missing level, from the drive down.
  for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  return path;
}

std::wstring ArtefactPath(const wchar_t* name) {
  std::wstring dir = ArtefactDir();
  if (dir.empty()) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    dir = temp;
  }
  return dir + name;
}

void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool TakeScreenshot(const std::string& name, unsigned timeoutMs) {
  const char* dir = std::getenv("TARN_SCREENSHOT_DIR");
  if (!InGuiSession() || dir == nullptr) return false;
  const std::wstring base = WinePath(std::string(dir) + "/" + name);
  const std::wstring done = base + L".done";
  DeleteFileW(done.c_str());
  HANDLE request = CreateFileW((base + L".request").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (request == INVALID_HANDLE_VALUE) return false;
  CloseHandle(request);
  // The session answers on the Linux side, where no event of ours reaches.
  return WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
}

}  // namespace testing_support

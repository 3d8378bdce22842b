/*
 * Reads the session's settings from environment variables, turns Linux paths into Windows ones,
 * and asks for screenshots through files. A request file names the picture by its own path and
 * holds the crop, if there is one; the answer is a .done file beside it, which is polled for.
 */
#include "tests/support/gui_session.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/support/wait.h"

namespace testing_support {

bool InGuiSession() {
  const char* flag = std::getenv("TARN_GUI_SESSION");
  return flag != nullptr && *flag != '\0';
}

std::wstring WinePath(const std::string& unixPath) {
  std::wstring path = L"Z:";
  // The step through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9.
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

namespace {

// Writes the request for <base>.png with `content` and waits for the session's answer.
bool RequestScreenshot(const std::wstring& base, const std::string& content, unsigned timeoutMs) {
  const std::wstring done = base + L".done";
  // An answer left from an earlier request of the same name would end the wait at once, so it goes
  // before the new request is written.
  DeleteFileW(done.c_str());
  HANDLE request = CreateFileW((base + L".request").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (request == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL wrote =
      content.empty() || WriteFile(request, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  // Closed before the wait, since the file was opened without sharing and its content has to be
  // complete for the reader.
  CloseHandle(request);
  if (!wrote) return false;
  // The session answers on the Linux side, where no event of ours reaches.
  return WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
}

const char* ScreenshotDir() {
  const char* dir = std::getenv("TARN_SCREENSHOT_DIR");
  return InGuiSession() ? dir : nullptr;
}

}  // namespace

bool TakeScreenshot(const std::string& name, unsigned timeoutMs) {
  const char* dir = ScreenshotDir();
  return dir != nullptr && RequestScreenshot(WinePath(std::string(dir) + "/" + name), std::string(), timeoutMs);
}

bool TakeScreenshot(const std::string& folder, const std::string& name, const RECT& area, unsigned timeoutMs) {
  const char* dir = ScreenshotDir();
  // An empty or inverted rectangle is refused before any folder or request is made.
  if (dir == nullptr || area.right <= area.left || area.bottom <= area.top) return false;
  const std::string path = std::string(dir) + "/" + folder;
  // Creates one level only, so the screenshot directory has to exist. The result is ignored
  // because an existing folder is fine.
  CreateDirectoryW(WinePath(path).c_str(), nullptr);
  // Width x height + left + top: the rectangle from (10, 20) to (110, 70) gives 100x50+10+20.
  const std::string crop = std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) + "+" +
                           std::to_string(area.left) + "+" + std::to_string(area.top);
  return RequestScreenshot(WinePath(path + "/" + name), crop, timeoutMs);
}

}  // namespace testing_support

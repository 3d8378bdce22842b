/*
 * Finds a library by bare name in a fixed list of directories and loads it by full path, so that
 * the current directory plays no part in that search. LoadLibrarySafely asks
 * LibrarySearchDirectories for a new list on each such call, tries the entries in order and goes
 * on to the next one when the file is missing or does not load. The list is not cached, so a
 * changed PATH counts from the next call.
 */
#include "camera/library_search.h"

#include <cstring>

namespace camera {
namespace {

std::string ModuleDirectory(HMODULE module) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  // GetModuleFileNameA returns 0 on failure and the buffer size when the path was cut off. Both
  // give an empty string, which LibrarySearchDirectories leaves out.
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string text(path, length);
  size_t slash = text.find_last_of("\\/");
  // The separator is dropped, so "C:\app.exe" gives "C:". LoadLibrarySafely puts it back before
  // adding the file name.
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

bool IsAbsoluteDirectory(const std::string& dir) {
  // "C:\bin" passes, but "C:bin" does not, because it depends on the current directory of that
  // drive.
  if (dir.size() >= 3 && dir[1] == ':' && (dir[2] == '\\' || dir[2] == '/')) return true;
  return dir.size() >= 2 && (dir[0] == '\\' || dir[0] == '/') && (dir[1] == '\\' || dir[1] == '/');
}

bool HasDirectoryPart(const char* name) { return std::strpbrk(name, "\\/:") != nullptr; }

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void AddSystemDirectory(std::vector<std::string>& dirs, UINT(WINAPI* query)(LPSTR, UINT)) {
  char path[MAX_PATH];
  UINT length = query(path, MAX_PATH);
  // The query returns the size it needs when the buffer is too small, so a length of MAX_PATH or
  // more means that path holds no usable result.
  if (length > 0 && length < MAX_PATH) dirs.emplace_back(path, length);
}

}  // namespace

std::vector<std::string> LibrarySearchDirectories() {
  std::vector<std::string> dirs;
  std::string appDir = ModuleDirectory(nullptr);
  if (!appDir.empty()) dirs.push_back(appDir);
  AddSystemDirectory(dirs, GetSystemDirectoryA);
  AddSystemDirectory(dirs, GetWindowsDirectoryA);

  DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (needed > 0) {
    std::string path(needed, '\0');
    DWORD length = GetEnvironmentVariableA("PATH", &path[0], needed);
    // The first call counts the terminating null and the second does not. If PATH grew in between,
    // length is at least needed and the text is emptied, which drops PATH altogether.
    path.resize(length < needed ? length : 0);
    size_t start = 0;
    // The test is <= so that an empty last entry is also read and rejected. With "C:\a;D:\b" (9
    // characters) start goes 0, 5, 10 and the loop ends.
    while (start <= path.size()) {
      size_t end = path.find(';', start);
      if (end == std::string::npos) end = path.size();
      std::string dir = path.substr(start, end - start);
      if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
      if (IsAbsoluteDirectory(dir)) dirs.push_back(dir);
      start = end + 1;
    }
  }
  return dirs;
}

HMODULE LoadLibrarySafely(const char* fileName) {
  if (HasDirectoryPart(fileName)) return LoadLibraryExA(fileName, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  for (const std::string& dir : LibrarySearchDirectories()) {
    std::string candidate = dir;
    if (candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
    candidate += fileName;
    if (!FileExists(candidate)) continue;
    // A full path with the altered search order also keeps the library's own imports away from
    // the current directory.
    if (HMODULE module = LoadLibraryExA(candidate.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return module;
  }
  return nullptr;
}

}  // namespace camera

// The camera library binding: all-or-nothing resolution and where the library is looked for.
#include <gtest/gtest.h>

#include <string>

#include "camera/library_search.h"
#include "camera/tarn_dll.h"

namespace {

// Reads the entry-point table as a flat array of kTnEntryPointCount pointers, so the table must
// hold nothing but pointers. One filled slot is enough to answer false.
bool TableIsEmpty(const CTarnDll& dll) {
  const void* const* slots = reinterpret_cast<const void* const*>(&dll.EntryPoints());
  for (int i = 0; i < kTnEntryPointCount; ++i)
    if (slots[i] != nullptr) return false;
  return true;
}

// Not the negation of TableIsEmpty: a table with some slots filled makes both answer false, so a
// half-done binding cannot pass for either state.
bool TableIsFull(const CTarnDll& dll) {
  const void* const* slots = reinterpret_cast<const void* const*>(&dll.EntryPoints());
  for (int i = 0; i < kTnEntryPointCount; ++i)
    if (slots[i] == nullptr) return false;
  return true;
}

// The null module stands for the running executable. Cutting at the last backslash drops that
// backslash too, so callers add their own separator before a file name.
std::string ApplicationDirectory() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text = path;
  return text.substr(0, text.find_last_of('\\'));
}

// A scratch directory holding a copy of the simulator under another name.
class PlantedLibrary {
 public:
  // The process id in the directory name keeps test processes that run at the same time apart. Two
  // objects alive in one process would share the directory.
  explicit PlantedLibrary(const std::string& fileName) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    m_dir = std::string(temp) + "tarn_binding_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(m_dir.c_str(), nullptr);
    m_file = m_dir + "\\" + fileName;
    // FALSE lets the copy overwrite a file of that name left by an earlier run.
    CopyFileA((ApplicationDirectory() + "\\Tarn_api_64.dll").c_str(), m_file.c_str(), FALSE);
  }
  // The file goes first because RemoveDirectoryA removes only an empty directory.
  ~PlantedLibrary() {
    DeleteFileA(m_file.c_str());
    RemoveDirectoryA(m_dir.c_str());
  }
  const std::string& Directory() const { return m_dir; }

 private:
  std::string m_dir;
  std::string m_file;
};

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
    char old[32767];
    DWORD length = GetEnvironmentVariableA(name, old, sizeof(old));
    // A length of 0 means there is no value to restore, and a length beyond the buffer means
    // nothing was copied. Both leave m_had false, and the destructor then removes the variable.
    m_had = length > 0 && length < sizeof(old);
    if (m_had) m_old.assign(old, length);
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(m_name, m_had ? m_old.c_str() : nullptr); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* m_name;
  bool m_had = false;
  std::string m_old;
};

class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& dir) {
    char old[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, old);
    m_old = old;
    SetCurrentDirectoryA(dir.c_str());
  }
  ~ScopedCurrentDirectory() { SetCurrentDirectoryA(m_old.c_str()); }

 private:
  std::string m_old;
};

TEST(CTarnDll, StartsEmptyAndLoadsNothing) {
  CTarnDll dll;
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_TRUE(TableIsEmpty(dll));
}

TEST(CTarnDll, ResolvesAll230EntryPointsOfTheSimulator) {
  CTarnDll dll;
  ASSERT_TRUE(dll.LoadLibraryByName(kTarnApiLibraryName));
  EXPECT_TRUE(dll.IsLoaded());
  EXPECT_TRUE(TableIsFull(dll));
  // A full table could still have its pointers in the wrong slots, so one slot is compared with
  // the address the loader gives for that name.
  EXPECT_EQ(GetProcAddress(dll.ModuleHandle(), "tn_Blacklevel"),
            reinterpret_cast<FARPROC>(dll.EntryPoints().tn_Blacklevel));
  EXPECT_TRUE(dll.UnloadLibrary());
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_TRUE(TableIsEmpty(dll));
}

TEST(CTarnDll, RefusesALibraryThatLacksOneEntryPointAndFreesIt) {
  const char* variant = "Tarn_api_64_229.dll";
  // The probe shows that the file loads and lacks the export, so the refusal below cannot come
  // from a missing file.
  HMODULE probe = LoadLibraryA(variant);
  ASSERT_NE(probe, nullptr) << "the 229-export variant must be built beside the test";
  EXPECT_EQ(GetProcAddress(probe, TARN_SIM_OMITTED_EXPORT), nullptr);
  FreeLibrary(probe);
  // The module must be gone before the real attempt, or the last check could not tell whether the
  // refused library was freed.
  ASSERT_EQ(GetModuleHandleA(variant), nullptr);

  CTarnDll dll;
  EXPECT_FALSE(dll.LoadLibraryByName(variant));
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_TRUE(TableIsEmpty(dll));
  EXPECT_EQ(GetModuleHandleA(variant), nullptr) << "the refused library must be freed again";
}

TEST(CTarnDll, NullOrEmptyNameLoadsNothing) {
  CTarnDll dll;
  EXPECT_FALSE(dll.LoadLibraryByName(nullptr));
  EXPECT_FALSE(dll.LoadLibraryByName(""));
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_TRUE(TableIsEmpty(dll));
}

TEST(CTarnDll, UnloadWithoutLoadIsHarmless) {
  CTarnDll dll;
  EXPECT_TRUE(dll.UnloadLibrary());
  EXPECT_FALSE(dll.IsLoaded());
}

TEST(LibrarySearch, NeverLoadsFromTheCurrentDirectory) {
  PlantedLibrary planted("TarnPlanted.dll");
  // Declared after the planted library and so destroyed before it: Windows does not remove a
  // directory that is still the current one.
  ScopedCurrentDirectory cwd(planted.Directory());
  // The bare name resolves against the current directory here, which proves the file is within
  // reach and that the search is what passes it over.
  ASSERT_NE(GetFileAttributesA("TarnPlanted.dll"), INVALID_FILE_ATTRIBUTES);
  CTarnDll dll;
  EXPECT_FALSE(dll.LoadLibraryByName("TarnPlanted.dll"));
  EXPECT_EQ(GetModuleHandleA("TarnPlanted.dll"), nullptr);
}

TEST(LibrarySearch, RelativePathEntriesAreSkipped) {
  PlantedLibrary planted("TarnPlanted.dll");
  ScopedCurrentDirectory cwd(planted.Directory());
  // The value splits into ".", an empty entry and the system directory. The planted file lies in
  // the current directory, so following "." would find it.
  ScopedEnvironment path("PATH", std::string(".;;") + "C:\\windows\\system32");
  for (const std::string& dir : camera::LibrarySearchDirectories()) EXPECT_NE(dir, ".");
  CTarnDll dll;
  EXPECT_FALSE(dll.LoadLibraryByName("TarnPlanted.dll"));
}

TEST(LibrarySearch, FindsTheLibraryInAnAbsolutePathDirectory) {
  PlantedLibrary installed("TarnOnPath.dll");
  ScopedEnvironment path("PATH", installed.Directory() + ";C:\\windows\\system32");
  CTarnDll dll;
  ASSERT_TRUE(dll.LoadLibraryByName("TarnOnPath.dll"));
  EXPECT_TRUE(TableIsFull(dll));
}

TEST(LibrarySearch, SearchOrderStartsWithTheApplicationAndSystemDirectories) {
  std::vector<std::string> dirs = camera::LibrarySearchDirectories();
  // Fatal, because the first two elements are read below.
  ASSERT_GE(dirs.size(), 3u);
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(dirs[0], ApplicationDirectory());
  EXPECT_EQ(dirs[1], system);
}

}  // namespace

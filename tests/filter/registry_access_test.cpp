// Registry helpers on the real registry of the test prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filter/registry_access.h"

namespace {

// A key of its own per test run, removed afterwards.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = "Software\\TarnCaptureTests\\Registry" + std::to_string(GetCurrentProcessId());
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }
  std::string path;
};

TEST_F(RegistryTest, DwordRoundTripAndMissingKeyOrValue) {
  DWORD value = 77;
  EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, path.c_str(), "Missing", &value), kRegKeyMissing);
  EXPECT_EQ(value, 0u);
  ASSERT_EQ(RegWriteDword(HKEY_CURRENT_USER, path.c_str(), "Present", 0x12345678), 0);
  value = 77;
  EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, path.c_str(), "Missing", &value), kRegValueMissing);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, path.c_str(), "Present", &value), 0);
  EXPECT_EQ(value, 0x12345678u);
  EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, path.c_str(), "Present", nullptr), 0);
}

// Only a REG_DWORD of four bytes is a number; every other value under the name counts as missing
// and leaves the output 0.
struct StoredValue {
  const char* name;
  DWORD type;
  std::string bytes;
};

TEST_F(RegistryTest, ADwordIsReadOnlyFromAFourByteRegDword) {
  const StoredValue kStored[] = {
      {"Text", REG_SZ, std::string("1\0", 2)},
      {"FourByteText", REG_SZ, std::string("123\0", 4)},
      {"FourByteBinary", REG_BINARY, std::string("\x01\x00\x00\x00", 4)},
      {"ShortDword", REG_DWORD, std::string("\x01\x00", 2)},
      {"LongDword", REG_DWORD, std::string(8, '\x01')},
      {"Qword", REG_QWORD, std::string(8, '\x00')},
      {"EmptyDword", REG_DWORD, std::string()},
  };
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const StoredValue& v : kStored)
    ASSERT_EQ(RegSetValueExA(key, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.bytes.data()),
                             static_cast<DWORD>(v.bytes.size())),
              ERROR_SUCCESS)
        << v.name;
  RegCloseKey(key);
  for (const StoredValue& v : kStored) {
    DWORD value = 77;
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, path.c_str(), v.name, &value), kRegValueMissing) << v.name;
    EXPECT_EQ(value, 0u) << v.name;
  }
}

TEST_F(RegistryTest, StringIsStoredWithoutItsTerminator) {
  ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, path.c_str(), "Name", "abc"), 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Wine keeps strings as UTF-16 and adds a terminator when it converts one back for an ANSI read;
  // Windows reports the three bytes that were stored.
  bool underWine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  EXPECT_EQ(size, underWine ? 4u : 3u);
  char text[kRegStringBufferSize] = "stale";
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, path.c_str(), "Name", text), 0);
  EXPECT_STREQ(text, "abc");
}

TEST_F(RegistryTest, StringReadFailuresLeaveAnEmptyText) {
  char text[kRegStringBufferSize] = "stale";
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, path.c_str(), "Name", text), kRegKeyMissing);
  EXPECT_STREQ(text, "");
  ASSERT_EQ(RegWriteDword(HKEY_CURRENT_USER, path.c_str(), "Other", 1), 0);
  std::strcpy(text, "stale");
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, path.c_str(), "Name", text), kRegValueMissing);
  EXPECT_STREQ(text, "");
}

// A stored text of 255 bytes or more does not fit the helper's buffer: it is refused and the
// caller's buffer stays terminated.
TEST_F(RegistryTest, OverlongStringKeepsTheCallerBufferTerminated) {
  std::string longText(300, 'x');
  ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, path.c_str(), "Long", longText.c_str()), 0);
  char text[kRegStringBufferSize + 8];
  std::memset(text, '#', sizeof(text));
  int status = RegReadString(HKEY_CURRENT_USER, path.c_str(), "Long", text);
  EXPECT_EQ(status, kRegValueMissing);
  EXPECT_LT(std::strlen(text), kRegStringBufferSize);
  std::string exact(254, 'y');
  ASSERT_EQ(RegWriteString(HKEY_CURRENT_USER, path.c_str(), "Fits", exact.c_str()), 0);
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, path.c_str(), "Fits", text), 0);
  EXPECT_EQ(std::string(text), exact);
}

TEST_F(RegistryTest, AWriteWhoseKeyCannotBeCreatedFails) {
  // A root that is no open key: nothing can be created below it.
  EXPECT_EQ(RegWriteDword(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345678)), "Software\\X", "V", 1), -1);
  EXPECT_EQ(RegWriteString(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345678)), "Software\\X", "V", "a"), -1);
}

}  // namespace

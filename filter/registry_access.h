// Reading and writing single registry values. Key paths, value names and strings are ANSI.
#pragma once

#include <windows.h>

constexpr int kRegKeyMissing = 11;
constexpr int kRegValueMissing = 12;
// RegReadString's caller provides at least this many bytes.
constexpr size_t kRegStringBufferSize = 256;

// 0 on success; 11 when the key cannot be opened, 12 when the value cannot be read, or, for a
// DWORD, is not a REG_DWORD of exactly four bytes (traced). The output is 0 (or the empty string)
// unless the read succeeded.
int RegReadDword(HKEY root, const char* keyPath, const char* valueName, DWORD* value);
int RegReadString(HKEY root, const char* keyPath, const char* valueName, char* text);

// 0 on success, -1 when the key cannot be created or the value cannot be written.
int RegWriteDword(HKEY root, const char* keyPath, const char* valueName, DWORD value);
int RegWriteString(HKEY root, const char* keyPath, const char* valueName, const char* text);

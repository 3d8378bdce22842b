/*
 * Builds slot names as narrow text and widens them through the ANSI code page.
 */
#include "module/slot_names.h"

#include <cstdio>

std::string InstanceName(REFCLSID clsid) {
  char name[64];
  const BYTE* b = clsid.Data4;
  // Each byte is printed by itself, so bytes 0x0A and 0x00 come out as "a0", not "0a00".
  std::snprintf(name, sizeof(name), "{%lx-%x-%x-%x%x%x%x%x%x%x%x}", static_cast<unsigned long>(clsid.Data1),
                clsid.Data2, clsid.Data3, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  return name;
}

std::wstring InstanceNameW(REFCLSID clsid) { return WidenAnsi(InstanceName(clsid)); }

std::string NumberedDeviceName(int number) {
  char name[64];
  std::snprintf(name, sizeof(name), "%s Capture Device %d", kProductWord, number);
  return name;
}

std::wstring WidenAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  // The explicit source length leaves the terminator out of the count, so it is exactly the
  // string's size.
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

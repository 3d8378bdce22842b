/*
 * Converts text between UTF-16 and UTF-8 and builds the tool's error messages. DescribeHresult
 * asks DirectShow first, then the table here, then the system, and keeps the first text that says
 * more than the code itself; if none does, the code stands alone.
 */
#include "tools/tarncap/text.h"

#include <dshow.h>

#include <cstdio>

namespace tarncap {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  // The first call measures and the second writes. The length is passed explicitly, so no
  // terminator is counted into the size. A failed measurement gives 0 and so an empty string.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size);
  return out;
}

namespace {

// The DirectShow codes a capture meets, for systems whose DirectShow has no text for them (Wine's
// answers with the code alone).
struct CodeText {
  HRESULT code;
  const char* text;
};

const CodeText kDirectShowTexts[] = {
    {VFW_E_INVALIDMEDIATYPE, "the media type is not valid for the pin"},
    {VFW_E_TYPE_NOT_ACCEPTED, "the media type was not accepted"},
    {VFW_E_NO_ACCEPTABLE_TYPES, "the pins have no media type in common"},
    {VFW_E_CANNOT_CONNECT, "no combination of filters connects the pins"},
    {VFW_E_NOT_CONNECTED, "the pin is not connected"},
    {VFW_E_NOT_STOPPED, "the graph is not stopped"},
    {VFW_E_NO_CAPTURE_HARDWARE, "no capture hardware is available"},
    {VFW_E_INVALID_FILE_VERSION, "the file has an invalid version"},
};

// A failed lookup has length 0 and gives an empty string, whatever the buffer holds. Trailing line
// breaks, spaces and full stops go so that the text fits inside parentheses: "Not found.\r\n"
// becomes "Not found".
std::string Trimmed(const wchar_t* message, DWORD length) {
  std::string text = Utf8(std::wstring(message, length));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

}  // namespace

std::string DescribeHresult(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof(code), "0x%08lx", static_cast<unsigned long>(hr));
  // Texts that only repeat the code add nothing: Wine's DirectShow answers so for its own codes.
  auto tells = [&code](const std::string& text) { return !text.empty() && text.find(code + 2) == std::string::npos; };
  wchar_t message[256] = L"";
  std::string text = Trimmed(message, AMGetErrorTextW(hr, message, 256));
  // The table is consulted only while the text tells nothing, so a real DirectShow message is
  // never replaced.
  for (const auto& entry : kDirectShowTexts)
    if (!tells(text) && entry.code == hr) text = entry.text;
  if (!tells(text)) {
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(hr), 0, message, 256, nullptr);
    text = Trimmed(message, length);
  }
  return tells(text) ? std::string(code) + " (" + text + ")" : std::string(code);
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "tarncap: %s\n", message.c_str());
  return code;
}

}  // namespace tarncap

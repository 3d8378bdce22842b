// Text conversions for console output: the tool prints UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace tarncap {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);
// "0x80040218" and, where the system knows it, its message.
std::string DescribeHresult(HRESULT hr);

// "tarncap: <message>" on stderr; the ExitCode, for `return Fail(code, ...)`.
int Fail(int code, const std::string& message);

}  // namespace tarncap

#include "tests/tarncap/tarncap_fixture.h"

#include <windows.h>

#include <thread>

#include "tests/support/gui_session.h"

namespace tarncap_test {
namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

}  // namespace

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c < 128 ? c : '?');
  return out;
}

ToolRun RunTarncap(const std::string& arguments, unsigned timeoutMs) {
  ToolRun run;
  std::wstring commandLine =
      L"\"" + ProgramFolder() + L"tarncap.exe\" " + std::wstring(arguments.begin(), arguments.end());
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return run;
  }
  // The reader ends when the program's end (or its termination after the time-out) closes the pipe.
  std::thread reader([&] { run.output = ReadAll(readEnd); });
  run.exitCode = testing_support::WaitForProgram(process, timeoutMs);
  reader.join();
  CloseHandle(readEnd);
  return run;
}

std::wstring ArtefactPath(const wchar_t* name) {
  const std::wstring path = testing_support::ArtefactPath(name);
  DeleteFileW(path.c_str());
  return path;
}

void TarncapTest::SetUp() {
  RegistrationTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_EQ(testing_support::TarnModule::Get().RegisterServer(), S_OK);
  ASSERT_EQ(testing_support::SlotNames().size(), 2u);
}

}  // namespace tarncap_test

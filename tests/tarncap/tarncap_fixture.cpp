/*
 * Runs the command-line tool for the tests and reads back what it leaves behind. One path starts
 * tarncap.exe as a child process and gathers its exit code and text through a pipe; the other
 * calls the tool's entry function on a thread of the test process. File helpers clear, write and
 * read the artefacts that such runs exchange with a test, and parsing helpers check a bitmap or
 * cut one device's lines out of the printed list. The fixture must have registered the cameras
 * before a run can find them.
 */
#include "tests/tarncap/tarncap_fixture.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <thread>

#include "tests/support/gui_session.h"
#include "tools/tarncap/run.h"

namespace tarncap_test {
namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // Keeps the trailing backslash, so a file name can be appended directly: C:\out\tests.exe gives
  // C:\out\.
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
  // Only ASCII survives; other characters become '?', so a path handed to the tool in this form
  // must be plain ASCII.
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
  // The child should inherit the write end alone, so the read end is taken out of inheritance.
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
  // This process must drop its own copy of the write end, or ReadFile would never report the end
  // of the pipe and the join below would hang.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return run;
  }
  // The reader ends when the program's end (or its termination after the time-out) closes the pipe.
  std::thread reader([&] { run.output = ReadAll(readEnd); });
  // Waiting and reading run side by side: a child that fills the pipe's buffer blocks until
  // somebody reads it.
  run.exitCode = testing_support::WaitForProgram(process, timeoutMs);
  reader.join();
  CloseHandle(readEnd);
  return run;
}

int RunTarncapHere(const std::vector<std::string>& arguments) {
  // The pointers refer to the caller's strings, which stay alive because the thread is joined
  // before returning. Three arguments give a count of 4.
  std::vector<const char*> argv = {"tarncap"};
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  int code = -1;
  std::thread tool([&] { code = tarncap::Run(static_cast<int>(argv.size()), argv.data()); });
  tool.join();
  return code;
}

std::wstring ArtefactPath(const wchar_t* name) {
  const std::wstring path = testing_support::ArtefactPath(name);
  DeleteFileW(path.c_str());
  return path;
}

std::wstring WriteArtefact(const wchar_t* name, const std::string& text) {
  const std::wstring path = ArtefactPath(name);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  const bool whole = file != INVALID_HANDLE_VALUE &&
                     WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                     written == text.size();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // A failed write marks the test as failed but does not stop it; the path is returned either way.
  EXPECT_TRUE(whole) << "cannot write " << Narrow(path);
  return path;
}

std::vector<unsigned char> ReadFileBytes(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // A short read counts as a failure, so a caller gets the whole file or nothing.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
      bytes.clear();
  }
  CloseHandle(file);
  return bytes;
}

bool ReadBmp(const std::wstring& path, Bmp* bmp) {
  bmp->bytes = ReadFileBytes(path);
  if (bmp->bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return false;
  memcpy(&bmp->file, bmp->bytes.data(), sizeof(bmp->file));
  memcpy(&bmp->info, bmp->bytes.data() + sizeof(bmp->file), sizeof(bmp->info));
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  const size_t stride = ((bmp->info.biWidth * bmp->info.biBitCount + 31) / 32) * 4;
  return bmp->file.bfType == 0x4D42 && bmp->file.bfSize == bmp->bytes.size() &&
         bmp->file.bfOffBits + stride * labs(bmp->info.biHeight) == bmp->bytes.size();
}

std::string DeviceBlock(const std::string& output, const std::string& name) {
  // The line end after the name keeps "Device 1" from matching "Device 10". The name enters the
  // pattern unescaped.
  const std::regex header("(^|\n)[0-9]+  " + name + "\r?\n");
  std::smatch match;
  if (!std::regex_search(output, match, header)) return std::string();
  const size_t start = static_cast<size_t>(match.position(0) + match.length(0));
  const std::regex next("\n[0-9]+  ");
  std::smatch following;
  std::string rest = output.substr(start);
  return std::regex_search(rest, following, next) ? rest.substr(0, static_cast<size_t>(following.position(0))) : rest;
}

void TarncapTest::SetUp() {
  RegistrationTest::SetUp();
  // A fatal failure in the base only leaves the base's SetUp, so it has to be checked for here.
  if (HasFatalFailure()) return;
  ASSERT_EQ(testing_support::TarnModule::Get().RegisterServer(), S_OK);
  ASSERT_EQ(testing_support::SlotNames().size(), 2u);
}

}  // namespace tarncap_test

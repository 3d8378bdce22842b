// Test support for tarncap: the tool run as a user runs it, and a registered pair of simulated
// cameras for it to find.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/registration_fixture.h"

namespace tarncap_test {

struct ToolRun {
  int exitCode = -1;   // -1: did not start or had to be stopped
  std::string output;  // stdout and stderr together
};

// Runs "tarncap.exe <arguments>" from beside the test program and collects what it prints.
ToolRun RunTarncap(const std::string& arguments, unsigned timeoutMs = 60000);

// Runs the tool in this process, on a thread of its own for its COM apartment, so that the test
// can read the state of the simulator the tool's filter worked on; its exit code. What it prints
// goes to the test's output.
int RunTarncapHere(const std::vector<std::string>& arguments);

// A file in the area's artefact folder (the temporary folder without one), removed first.
std::wstring ArtefactPath(const wchar_t* name);
// Such a file written with the text; its path.
std::wstring WriteArtefact(const wchar_t* name, const std::string& text);
// The whole of a file (up to 1 GiB); empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::wstring& path);
std::string Narrow(const std::wstring& text);

struct Bmp {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  std::vector<unsigned char> bytes;
  const unsigned char* Pixels() const { return bytes.data() + file.bfOffBits; }
  size_t PixelBytes() const { return bytes.size() - file.bfOffBits; }
};
// A BMP file that is whole: its header, its sizes and its pixel data agree.
bool ReadBmp(const std::wstring& path, Bmp* bmp);

// The lines `list` prints below the heading "<number>  <name>" of that device; empty when the
// heading is missing.
std::string DeviceBlock(const std::string& listOutput, const std::string& name);

// The default simulator cameras, registered automatically: "Tarn Capture Device 1" opens camera 1,
// "Tarn Capture Device 2" camera 2. Everything is unregistered after the test.
class TarncapTest : public testing_support::RegistrationTest {
 protected:
  void SetUp() override;
};

}  // namespace tarncap_test

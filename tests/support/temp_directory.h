// A directory of the test's own under the system's temporary directory, removed with the files in
// it when the object goes.
#pragma once

#include <string>

namespace testing_support {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::wstring& Path() const { return m_path; }
  // The path of a file in the directory, which need not exist.
  std::wstring File(const std::wstring& name) const { return m_path + L"\\" + name; }
  // Writes the file whole and answers its path.
  std::wstring Write(const std::wstring& name, const std::string& content) const;
  // The file's content; "" for a file that cannot be read.
  std::string Read(const std::wstring& name) const;

 private:
  std::wstring m_path;
};

// The UTF-8 form of a UTF-16 text, as the simulator's log and scenario texts hold it.
std::string Utf8(const std::wstring& text);

}  // namespace testing_support

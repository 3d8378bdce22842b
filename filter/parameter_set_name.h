// What the name given to LoadParameters or SaveParameters selects, with the wide-character file
// name the camera library takes.
#pragma once

#include <windows.h>

class CParameterSetName {
 public:
  enum class Target {
    SlotSettings,   // "/host/registry1": the slot's settings in the registry
    CameraSet,      // "/cam/set": the set stored in the camera
    LibraryChoice,  // "": a file the camera library chooses
    File,           // a file of that name
  };
  // The longest file name taken, in characters; a longer one is refused, never shortened, since
  // a shortened name would save to or load from another file.
  static constexpr int kMaxFileNameLength = 255;

  // S_OK; E_POINTER for a null name; E_INVALIDARG for a name too long or not text of the
  // process's code page.
  HRESULT Parse(const char* name);

  Target target() const { return m_target; }
  // The file name for Target::File, else null.
  const wchar_t* FileName() const { return m_target == Target::File ? m_fileName : nullptr; }

 private:
  Target m_target = Target::LibraryChoice;
  wchar_t m_fileName[kMaxFileNameLength + 1] = {};
};

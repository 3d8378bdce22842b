// Names of the GUIDs that traces print: media types, subtypes, format types and interfaces.
#pragma once

#include <windows.h>

namespace diag {

// A GUID's printable name, held by value: naming a GUID allocates nothing and cannot throw, so a
// trace line may name one on any path.
class GuidText {
 public:
  const char* c_str() const { return m_text; }

 private:
  friend GuidText GuidName(const GUID& guid);
  char m_text[48] = "";
};

// The GUID's symbolic name ("MEDIASUBTYPE_RGB32"), or its registry form when it is not in the
// table.
GuidText GuidName(const GUID& guid);

}  // namespace diag

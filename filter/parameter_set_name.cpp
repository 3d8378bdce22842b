/*
 * Sorts a name into one of four targets: the reserved names match regardless of case, and any
 * other non-empty name is converted to a wide file name.
 */
#include "filter/parameter_set_name.h"

#include <cstring>

HRESULT CParameterSetName::Parse(const char* name) {
  if (name == nullptr) return E_POINTER;
  if (lstrcmpiA(name, "/host/registry1") == 0) {
    m_target = Target::SlotSettings;
    return S_OK;
  }
  if (lstrcmpiA(name, "/cam/set") == 0) {
    m_target = Target::CameraSet;
    return S_OK;
  }
  const size_t length = std::strlen(name);
  if (length == 0) {
    m_target = Target::LibraryChoice;
    return S_OK;
  }
  if (length > static_cast<size_t>(kMaxFileNameLength)) return E_INVALIDARG;
  wchar_t converted[kMaxFileNameLength + 1] = {};
  const int characters =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, static_cast<int>(length), converted, kMaxFileNameLength);
  if (characters <= 0) return E_INVALIDARG;
  // Reached only after a successful conversion; the zeroed array supplies the terminator, which
  // the given length leaves out.
  std::memcpy(m_fileName, converted, sizeof(m_fileName));
  m_target = Target::File;
  return S_OK;
}

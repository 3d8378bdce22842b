/*
 * Keeps ownership apart from order: Adopt stores a media type in m_owned, and the lists hold plain
 * pointers to it, valid until Clear or destruction.
 */
#include "pin/media_type_lists.h"

#include <new>

const MediaTypeList& CMediaTypeLists::Of(Alternative which) const {
  return which == Alternative::FreeRunning ? m_freeRunning : m_softwareTrigger;
}

MediaTypeList& CMediaTypeLists::ListOf(Alternative which) {
  return which == Alternative::FreeRunning ? m_freeRunning : m_softwareTrigger;
}

bool CMediaTypeLists::UseAlternative(Alternative which) {
  const MediaTypeList& alternative = Of(which);
  if (alternative.empty()) return false;
  try {
    // The copy is made first and the swap cannot throw, so a lack of memory leaves the offered
    // list untouched.
    MediaTypeList copy(alternative);
    m_mediaTypes.swap(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CMediaTypeLists::Clear() {
  m_mediaTypes.clear();
  m_freeRunning.clear();
  m_softwareTrigger.clear();
  m_owned.clear();
}

const CMediaType* CMediaTypeLists::Adopt(std::unique_ptr<CMediaType> type) {
  m_owned.push_back(std::move(type));
  return m_owned.back().get();
}

void CMediaTypeLists::AppendTo(Alternative which, const CMediaType* type) { ListOf(which).push_back(type); }

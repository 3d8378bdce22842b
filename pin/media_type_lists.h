// The filter's three media type lists: what the pin offers, and the two alternatives for
// free-running and software-triggered capture. The lists share entries; the container owns every
// media type once and frees it once, when it is cleared or destroyed.
#pragma once

#include <memory>
#include <vector>

#include "dshow/media_type.h"

using MediaTypeList = std::vector<const CMediaType*>;

class CMediaTypeLists {
 public:
  enum class Alternative { FreeRunning, SoftwareTrigger };

  CMediaTypeLists() = default;
  CMediaTypeLists(const CMediaTypeLists&) = delete;
  CMediaTypeLists& operator=(const CMediaTypeLists&) = delete;
  CMediaTypeLists(CMediaTypeLists&&) = default;
  CMediaTypeLists& operator=(CMediaTypeLists&&) = default;

  // What the pin offers, position 0 preferred.
  const MediaTypeList& MediaTypes() const { return m_mediaTypes; }
  const MediaTypeList& FreeRunning() const { return m_freeRunning; }
  const MediaTypeList& SoftwareTrigger() const { return m_softwareTrigger; }
  const MediaTypeList& Of(Alternative which) const;
  // Media type objects owned, each counted once however many lists hold it.
  size_t OwnedCount() const { return m_owned.size(); }

  // Makes the offered list a copy of an alternative. An empty alternative (the types were built
  // at the sensor's size) leaves the offered list as it is and returns false, as does a copy
  // that finds no memory.
  bool UseAlternative(Alternative which);
  // Frees every media type and empties the three lists.
  void Clear();

  // Building: Adopt takes ownership of a type; Append adds an adopted type to a list. These throw
  // std::bad_alloc when out of memory (a type not yet adopted is then freed).
  const CMediaType* Adopt(std::unique_ptr<CMediaType> type);
  void AppendToMediaTypes(const CMediaType* type) { m_mediaTypes.push_back(type); }
  void AppendTo(Alternative which, const CMediaType* type);

 private:
  MediaTypeList& ListOf(Alternative which);

  std::vector<std::unique_ptr<CMediaType>> m_owned;
  MediaTypeList m_mediaTypes;
  MediaTypeList m_freeRunning;
  MediaTypeList m_softwareTrigger;
};

/*
 * Formats and writes the trace lines of one interface call. Entry writes its line at once and
 * keeps the values, while Exit only stores labels; the header's templates bring values and labels
 * together through TraceExit after success. Failures go through TraceError instead.
 */
#include "interfaces/control_method.h"

#include <algorithm>

namespace controls {

// The values stay in the object because Set and Geometry hand them to TraceExit later. A fifth
// value is dropped.
Method& Method::Entry(std::initializer_list<Named> values) {
  const char* labels[kMaxTraced] = {};
  m_entryCount = 0;
  for (const Named& named : values) {
    if (m_entryCount == kMaxTraced) break;
    labels[m_entryCount] = named.label;
    m_entryValues[m_entryCount++] = named.value;
  }
  TraceValues(m_traits.entryArrow, labels, m_entryValues, m_entryCount);
  return *this;
}

// Keeps the pointers, not copies of the text, so the labels must outlive this Method.
Method& Method::Exit(std::initializer_list<const char*> labels) {
  m_exitCount = 0;
  for (const char* label : labels)
    if (m_exitCount < kMaxTraced) m_exitLabels[m_exitCount++] = label;
  return *this;
}

void Method::TraceExit(const long* values, size_t count) const {
  if (m_exitCount != 0) TraceValues("<<-", m_exitLabels, values, std::min(count, m_exitCount));
}

void Method::TraceValues(const char* arrow, const char* const* labels, const long* values, size_t count) const {
  if (!TraceEnabled(kTraceEntryExit | kTraceInfo)) return;
  char list[256] = "";
  size_t used = 0;
  // snprintf returns the full length even when it cuts the text: at used 250, an item of 10
  // characters stores 5 and makes used 260, which ends the loop before the unsigned sizeof(list) -
  // used could wrap.
  for (size_t i = 0; i < count && used < sizeof(list); ++i) {
    const int written =
        std::snprintf(list + used, sizeof(list) - used, "%s%s==%ld", i == 0 ? "" : ", ", labels[i], values[i]);
    if (written < 0) break;
    used += static_cast<size_t>(written);
  }
  Trace(kTraceEntryExit | kTraceInfo, "~%d~ %s / CTarnCapture::%s %s (%s)\n", m_host.ControlSlot(), m_traits.name,
        m_name, arrow, list);
}

void Method::TraceError(const char* text, const int* status) const {
  if (status == nullptr) {
    Trace(kTraceError, "{%d} %s / CTarnCapture::%s: ERROR: %s\n", m_host.ControlSlot(), m_traits.name, m_name, text);
    return;
  }
  // Status 155 prints as 0x0000009b.
  Trace(kTraceError, "{%d} %s / CTarnCapture::%s: ERROR: %s failed with code %#010x!\n", m_host.ControlSlot(),
        m_traits.name, m_name, text, static_cast<unsigned>(*status));
}

}  // namespace controls

#include "interfaces/control_method.h"

namespace controls {

Method& Method::Entry(const char* label, long value) {
  m_entryValue = value;
  Trace(kTraceEntryExit | kTraceInfo, "~%d~ %s / CTarnCapture::%s ->> (%s==%ld)\n", m_host.ControlSlot(), m_traits.name,
        m_name, label, value);
  return *this;
}

void Method::TraceExit(long value) const {
  if (m_exitLabel == nullptr) return;
  Trace(kTraceEntryExit | kTraceInfo, "~%d~ %s / CTarnCapture::%s <<- (%s==%ld)\n", m_host.ControlSlot(), m_traits.name,
        m_name, m_exitLabel, value);
}

void Method::TraceError(const char* text, int status) const {
  Trace(kTraceError, "{%d} %s / CTarnCapture::%s: ERROR: %s failed with code %#010x!\n", m_host.ControlSlot(),
        m_traits.name, m_name, text, static_cast<unsigned>(status));
}

}  // namespace controls

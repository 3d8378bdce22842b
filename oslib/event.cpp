/*
 * Ties the event handle's lifetime to the object; a failed creation leaves it null.
 */
#include "oslib/event.h"

namespace oslib {

Event::Event() : m_handle(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

Event::~Event() {
  if (m_handle != nullptr) CloseHandle(m_handle);
}

}  // namespace oslib

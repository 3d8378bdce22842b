/*
 * Creates and closes the Win32 event behind CAMEvent, which starts out unsignalled.
 */
#include "dshow/sync.h"

CAMEvent::CAMEvent(BOOL manualReset, HRESULT* phr) : m_hEvent(CreateEventW(nullptr, manualReset, FALSE, nullptr)) {
  if (m_hEvent == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
}

CAMEvent::~CAMEvent() {
  if (m_hEvent != nullptr) CloseHandle(m_hEvent);
}

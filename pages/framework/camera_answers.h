// The camera's answers as a page reads them: a question that fails reads as "no" or as the page's
// fallback, and of several writes made in a row the page reports the last refusal.
#pragma once

#include <windows.h>

#include "TarnCapture.h"

// The camera's yes or no; no when the question fails.
template <class Interface>
bool Yes(Interface* object, HRESULT (STDMETHODCALLTYPE Interface::*query)(TarnBool*)) {
  TarnBool answer = false;
  return SUCCEEDED((object->*query)(&answer)) && answer;
}

// A mode or mask the camera reports; `fallback` when the question fails.
template <class Interface>
UINT Read(Interface* object, HRESULT (STDMETHODCALLTYPE Interface::*query)(UINT*), UINT fallback = 0) {
  UINT value = 0;
  return SUCCEEDED((object->*query)(&value)) ? value : fallback;
}

// The writes of a page's Defaults: every one is made, and the last one refused is the outcome.
class WriteOutcome {
 public:
  void Note(HRESULT hr) {
    if (FAILED(hr)) m_last = hr;
  }
  HRESULT Last() const { return m_last; }

 private:
  HRESULT m_last = S_OK;
};

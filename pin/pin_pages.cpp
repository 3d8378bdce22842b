// The pin's property pages: the filter knows its camera and answers for the pin.
#include "pin/capture_filter_port.h"
#include "pin/tarn_capture_stream.h"

STDMETHODIMP CTarnCaptureStream::GetPages(CAUUID* pages) {
  if (Camera() == nullptr) return E_UNEXPECTED;
  if (pages == nullptr) return E_POINTER;
  return m_port->ListPinPages(pages);
}

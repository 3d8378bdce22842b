// What capture applications ask a capture filter about itself: that it is a source, the category
// of its pin, and the camera's vendor.
#include <dshow.h>

#include <cstring>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/pin_category.h"

namespace {

constexpr size_t kVendorChars = 20;

}  // namespace

STDMETHODIMP_(ULONG) CTarnCapture::GetMiscFlags() { return AM_FILTER_MISC_FLAGS_IS_SOURCE; }

// No property can be set: the answer is E_NOTIMPL with a camera and E_UNEXPECTED without one.
STDMETHODIMP CTarnCapture::Set(REFGUID, DWORD id, LPVOID, DWORD, LPVOID, DWORD) {
  Trace(kTraceInfo, "~%d~ IKsPropertySet / %s --> NOT IMPLEMENTED (prop id==%d)\n", m_traceNumber, "CTarnCapture::Set",
        id);
  return m_pCam == nullptr ? E_UNEXPECTED : E_NOTIMPL;
}

// The camera only has to exist; the answer comes from CPinCategory, and the instance data is
// ignored.
STDMETHODIMP CTarnCapture::Get(REFGUID propSet, DWORD id, LPVOID, DWORD, LPVOID data, DWORD dataLength,
                               DWORD* returned) {
  Trace(kTraceEntryExit, "~%d~ IKsPropertySet / %s --> (prop id==%d)\n", m_traceNumber, "CTarnCapture::Get", id);
  if (m_pCam == nullptr) return E_UNEXPECTED;
  return CPinCategory::Get(propSet, id, data, dataLength, returned);
}

STDMETHODIMP CTarnCapture::QuerySupported(REFGUID propSet, DWORD id, DWORD* support) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  return CPinCategory::QuerySupported(propSet, id, support);
}

// The vendor text of the camera information: 20 bytes, not always terminated.
STDMETHODIMP CTarnCapture::QueryVendorInfo(LPWSTR* vendorInfo) {
  // The output is nulled before the camera check, so every later failure leaves the caller a null
  // pointer.
  if (vendorInfo == nullptr) return E_POINTER;
  *vendorInfo = nullptr;
  if (m_pCam == nullptr) return E_UNEXPECTED;
  const TN_CAMINFO info = m_pCam->GetCameraInfo();
  char text[kVendorChars] = {};
  // Copies 19 bytes at most, so the zeroed twentieth ends the text even when the ID fills its
  // field.
  std::memcpy(text, info.ID, kVendorChars - 1);
  // The caller frees this with CoTaskMemFree. Twenty wide characters suffice, since no byte
  // converts to more than one.
  auto* wide = static_cast<LPWSTR>(CoTaskMemAlloc(kVendorChars * sizeof(WCHAR)));
  if (wide == nullptr) return E_OUTOFMEMORY;
  // The length of -1 converts the terminator too. A failed conversion yields an empty string and
  // still S_OK.
  const int written = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, static_cast<int>(kVendorChars));
  if (written == 0) wide[0] = L'\0';
  *vendorInfo = wide;
  return S_OK;
}

// The property pages of the filter and its pin for the filter's camera.
#include "camera/tarn.h"
#include "filter/tarn_capture.h"
#include "pages/page_catalogue.h"

namespace {

// Library versions (major << 24 | minor << 16 | build) from which the camera's answers count.
constexpr DWORD kAutoWhiteBalanceVersion = 0x02010005;
// Version 3.52.0, as 0x34 is 52; with the major number in the top byte, plain integer comparison
// orders versions.
constexpr DWORD kFocusVersion = 0x03340000;
constexpr DWORD kAutoFocusCapability = 0x1;
constexpr DWORD kManualFocusCapability = 0x2;

// Gathers the camera's answers into the flags ListPages works from; the last two come from the
// filter's own members.
PageOffer OfferOf(const CTarn& camera, bool arbitraryAoi, bool sensorScaler) {
  const DWORD version = camera.GetDllVersion();
  PageOffer offer;
  offer.trigger = camera.IsFallingEdgeTriggerSupported(false) || camera.IsSoftwareTriggerSupported();
  // The version is tested first, so an older library is never asked about white balance here.
  offer.autoWhiteBalance = version >= kAutoWhiteBalanceVersion &&
                           (camera.IsAutoWhiteBalanceSupported() != 0 || camera.IsSensorAwbSupported());
  offer.arbitraryAoi = arbitraryAoi;
  // Either focus mode is enough, but only from the focus version on. Image stabilization stands
  // outside that test and offers the lens page by itself.
  offer.lens = (version >= kFocusVersion &&
                (camera.IsFocusCapable(kAutoFocusCapability) || camera.IsFocusCapable(kManualFocusCapability))) ||
               camera.IsImageStabilizationSupported();
  offer.sensorScaler = sensorScaler;
  return offer;
}

}  // namespace

STDMETHODIMP CTarnCapture::GetPages(CAUUID* pages) {
  if (pages == nullptr) return E_POINTER;
  if (m_pCam == nullptr) return E_UNEXPECTED;
  CAutoLock lock(m_pLock);
  return ListPages(PageOwner::Filter, OfferOf(*m_pCam, m_arbitraryAoi, m_sensorScaler), pages);
}

// Makes the same offer as GetPages under the same lock; only the owner passed to ListPages
// differs.
HRESULT CTarnCapture::ListPinPages(CAUUID* pages) const {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  CAutoLock lock(m_pLock);
  return ListPages(PageOwner::Pin, OfferOf(*m_pCam, m_arbitraryAoi, m_sensorScaler), pages);
}

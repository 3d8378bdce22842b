// The filter's Image Processing page: the picture's flips through IAMVideoControl, colour
// correction and edge enhancement through IAMVideoProcAmp, the camera's hot-pixel correction
// through ITarnCapture, face detection with the overlays the camera draws, and the digital zoom
// over the camera's factors. No timer: nothing here changes by itself.
#pragma once

#include <vector>

#include "pages/framework/tarn_page.h"

class CImageProcessingPage : public CTarnPage {
 public:
  explicit CImageProcessingPage(LPUNKNOWN outer);

 private:
  // What the camera's hot-pixel queries tell: whether correction can be switched here, whether it
  // is on, and whether the box may be used.
  struct HotPixelState {
    bool available, on, offered;
  };

  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  void OnScroll(int id, int code) override;

  HotPixelState ReadHotPixel() const;
  void ShowFlipsAndCorrections();
  void ShowFaceDetection();
  void ShowZoom();
  void Flip(long flag, bool on);
  void SwitchHotPixel(bool on);
  void ChooseFaceList(int list);
  void WriteZoomIndex(long position);
  void TypedZoom();
  void Defaults();
  void Written(HRESULT hr);

  // The frame thread's alone, like everything of a page. Read at activation: whether the camera
  // detects faces, and the zoom factors the slider walks (owned here, rebuilt on each activation).
  bool m_faces = false;
  std::vector<double> m_zoomFactors;
  // The zoom slider's position the page itself set: where a slider moved under a held arrow key
  // goes back to.
  long m_zoomPosition = 0;
};

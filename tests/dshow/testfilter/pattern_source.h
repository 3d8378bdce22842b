// A source filter built on the layer: one output pin with a moving test pattern in RGB32 and
// RGB24 at a few sizes, controllable through IPatternControl.
#pragma once

#include "dshow/source.h"
#include "dshow/source_stream.h"
#include "tests/dshow/testfilter/pattern_control.h"

class CPatternStream;

// What the filter mapper learns about the source: one video output pin.
extern const AMOVIESETUP_FILTER kPatternSourceSetup;

class CPatternSource : public CSource, public IPatternControl {
 public:
  static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  const AMOVIESETUP_FILTER* GetSetupData() override { return &kPatternSourceSetup; }

  STDMETHODIMP SetFrameLimit(LONG frames) override;
  STDMETHODIMP GetFrameLimit(LONG* frames) override;
  STDMETHODIMP SetFillFailure(LONG afterFrames, HRESULT failure) override;
  STDMETHODIMP SetBlocking(BOOL block) override;
  STDMETHODIMP GetCounters(PatternCounters* counters) override;
  STDMETHODIMP SetFormat(LONG position) override;
  STDMETHODIMP SetThreadCreateResult(HRESULT result) override;

 private:
  CPatternSource(LPUNKNOWN outer, HRESULT* phr);
  CPatternStream* m_pStream;
};

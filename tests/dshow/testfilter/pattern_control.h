// The test pattern source's control interface and class ids, shared by the test module and the
// tests that drive it.
#pragma once

#include <windows.h>
#include <dshow.h>

// {6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B601}
static const CLSID CLSID_PatternSource = {0x6a1c3b52, 0x8e0d, 0x4f1b, {0x9c, 0x57, 0x3d, 0x2a, 0x71, 0xe4, 0xb6, 0x01}};
// {6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B602}
static const CLSID CLSID_PatternPage = {0x6a1c3b52, 0x8e0d, 0x4f1b, {0x9c, 0x57, 0x3d, 0x2a, 0x71, 0xe4, 0xb6, 0x02}};
// {6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B603}
static const IID IID_IPatternControl = {0x6a1c3b52, 0x8e0d, 0x4f1b, {0x9c, 0x57, 0x3d, 0x2a, 0x71, 0xe4, 0xb6, 0x03}};

constexpr REFERENCE_TIME kPatternFramePeriod = 333333;  // 30 frames per second

struct PatternCounters {
  LONG threadsCreated;
  LONG threadsDestroyed;
  LONG fillCalls;
  LONG framesFilled;
  LONG qualityMessages;
  // Set while FillBuffer waits in blocking mode.
  LONG waitingInFill;
  // Ends of stream the downstream pin has taken.
  LONG endsOfStream;
};

MIDL_INTERFACE("6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B603") IPatternControl : public IUnknown {
  // After this many frames FillBuffer answers S_FALSE (end of stream); 0: no end.
  virtual HRESULT STDMETHODCALLTYPE SetFrameLimit(LONG frames) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFrameLimit(LONG * frames) = 0;
  // After this many frames FillBuffer fails with the given code; S_OK: never.
  virtual HRESULT STDMETHODCALLTYPE SetFillFailure(LONG afterFrames, HRESULT failure) = 0;
  // In blocking mode FillBuffer waits until the pin is stopped, then ends the stream.
  virtual HRESULT STDMETHODCALLTYPE SetBlocking(BOOL block) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCounters(PatternCounters * counters) = 0;
  // Offers only the format at this position of the list from now on (as a capture pin does after
  // IAMStreamConfig::SetFormat); -1 offers the whole list again.
  virtual HRESULT STDMETHODCALLTYPE SetFormat(LONG position) = 0;
  // OnThreadCreate answers this code (S_OK: it succeeds).
  virtual HRESULT STDMETHODCALLTYPE SetThreadCreateResult(HRESULT result) = 0;
};
#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IPatternControl, 0x6a1c3b52, 0x8e0d, 0x4f1b, 0x9c, 0x57, 0x3d, 0x2a, 0x71, 0xe4, 0xb6, 0x03)
#endif

// Dialog and string resources of the test page.
#define IDD_PATTERN_PAGE 200
#define IDS_PATTERN_PAGE_TITLE 201
#define IDC_FRAME_LIMIT 1001
#define IDC_PAGE_STATUS 1002

// The graph of one capture: the device's filter, the capture graph builder rendering its capture
// pin into the frame tap (and the AVI Mux behind it), started, watched and stopped for the loop
// that runs it (free-running in capture_session, one frame per software trigger in
// trigger_capture). Messages go to stderr. All of it runs on the command's thread.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/tarncap/bmp_file.h"
#include "tools/tarncap/control_setting.h"
#include "tools/tarncap/devices.h"
#include "tools/tarncap/frame_tap.h"
#include "tools/tarncap/progress.h"

namespace tarncap {

struct CaptureRequest {
  const VideoDevice* device = nullptr;
  std::string format;  // see PickFormat; empty: the pin's choice
  long frames = 0;     // 0: by duration
  double seconds = 0;
  std::wstring aviPath;  // AVI through the mux, or
  std::wstring bmpPath;  // BMP files: a prefix when numbered, else the file; neither: discarded
  bool numberedBmp = false;
  bool quiet = false;
  // Made once the graph is connected, before it runs: a format's frame rate bounds the exposure.
  std::vector<ControlSetting> settings;
};

struct CaptureOutcome {
  CaptureFigures figures;
  std::string format;  // the connection's format
  bool deviceLost = false;
  long triggers = 0;  // software triggers fired (tarncap trigger)
};

class CaptureGraph {
 public:
  explicit CaptureGraph(const CaptureRequest& request) : m_request(request) {}
  ~CaptureGraph();

  // An ExitCode: kExitOk when the graph stands connected with the request's settings made.
  int Build(std::string* connectedFormat);
  // kExitOk once the graph runs, else kExitCaptureFailed with its message.
  int Start();
  // Waits up to timeoutMs for one of the tap's events, then takes the graph's events; true when
  // the event came.
  bool Wait(HANDLE tapEvent, DWORD timeoutMs);
  // The camera was lost or the graph stopped with an error.
  bool Ended() const { return m_lost || m_aborted; }
  CaptureFigures Figures() const;
  // The capture filter stops first, so that no frame is on its way downstream while the graph
  // stops the filters below it (Wine's AVI Mux fails on a sample that reaches it once stopped).
  void Stop();
  // After Stop: kExitDeviceLost, kExitCaptureFailed for a failed write or an abort, each with its
  // message, else kExitOk; the figures and the loss into *outcome.
  int Verdict(CaptureOutcome* outcome) const;

  const FrameTapStatus& Tap() const { return *m_status; }
  IBaseFilter* Source() const { return m_source.Get(); }

 private:
  int ChooseFormat(std::shared_ptr<AM_MEDIA_TYPE>* chosen);
  int Connect(const AM_MEDIA_TYPE* wanted);
  // The connection must carry the chosen subtype and size (any, with none chosen).
  int CheckConnection(const AM_MEDIA_TYPE* chosen, std::string* connectedFormat);
  void TakeEvents();

  const CaptureRequest& m_request;
  Microsoft::WRL::ComPtr<IGraphBuilder> m_graph;
  Microsoft::WRL::ComPtr<ICaptureGraphBuilder2> m_builder;
  Microsoft::WRL::ComPtr<IMediaControl> m_control;
  Microsoft::WRL::ComPtr<IBaseFilter> m_source, m_tap, m_mux, m_sink;
  Microsoft::WRL::ComPtr<IPin> m_pin;
  FrameTapStatus* m_status = nullptr;  // the tap's, valid while m_tap lives
  std::unique_ptr<BmpSeriesWriter> m_bmp;
  Microsoft::WRL::ComPtr<IAMDroppedFrames> m_dropped;
  DWORD m_startTick = 0;
  bool m_lost = false;
  bool m_aborted = false;
  HRESULT m_abortCode = S_OK;
};

}  // namespace tarncap

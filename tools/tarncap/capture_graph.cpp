/*
 * Builds, runs and judges the DirectShow graph of one capture. Build opens the device, sets the
 * requested format on its capture pin, connects that pin through the frame tap, checks the
 * resulting connection and then applies the control settings. After Start, the loop calls Wait
 * repeatedly, and this is also what collects the graph's events: loss and abort are noticed
 * nowhere else. Stop and then Verdict end the run, Verdict turning the collected flags and the
 * tap's status into an exit code.
 */
#include "tools/tarncap/capture_graph.h"

#include <cstdio>

#include "dshow/media_type.h"
#include "tools/graphkit/avi_writer.h"
#include "tools/graphkit/graph_helpers.h"
#include "tools/tarncap/control_settings.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/format_caps.h"
#include "tools/tarncap/format_choice.h"
#include "tools/tarncap/formats.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {

// This body runs before the members are released, which is when the filters must already be
// stopped. The tap is given just a raw pointer to m_bmp, and m_bmp is destroyed before m_tap.
// m_graph is null if Build failed before creating it.
CaptureGraph::~CaptureGraph() {
  if (m_graph) graphkit::StopAllFilters(m_graph.Get());
}

// Leaves *chosen null when no format was requested, which Connect and CheckConnection take as "any
// format". Otherwise *chosen shares ownership of the type, so it outlives the local list while
// Build passes it on as a raw pointer.
int CaptureGraph::ChooseFormat(std::shared_ptr<AM_MEDIA_TYPE>* chosen) {
  if (m_request.format.empty()) return kExitOk;
  FormatList list;
  HRESULT hr = ListPinFormats(m_pin.Get(), &list);
  if (FAILED(hr)) return Fail(kExitCaptureFailed, "cannot read the pin's formats: " + DescribeHresult(hr));
  VideoFormat format;
  if (!PickFormat(list, m_request.format, &format)) {
    std::string offered;
    for (size_t i = 0; i < list.formats.size(); ++i)
      offered += "\n  " + std::to_string(i + 1) + "  " + DescribeFormat(list.formats[i]);
    return Fail(kExitFormatRefused, "format \"" + m_request.format + "\" is not offered by " +
                                        DescribeDevice(*m_request.device) + "; it offers:" + offered);
  }
  // Done while the pin is still unconnected, so that the connection made later in Connect starts
  // from this format.
  hr = ApplyFormat(m_pin.Get(), *format.type);
  if (FAILED(hr))
    return Fail(kExitFormatRefused,
                DescribeDevice(*m_request.device) + " refused the format " + DescribeFormat(format) +
                    ": IAMStreamConfig::SetFormat answered " + DescribeHresult(hr) +
                    (format.hasCaps ? "; the pin lists it with " + DescribeCaps(format.caps) : std::string()));
  *chosen = format.type;
  return kExitOk;
}

int CaptureGraph::CheckConnection(const AM_MEDIA_TYPE* chosen, std::string* connectedFormat) {
  CMediaType connected;
  HRESULT hr = m_pin->ConnectionMediaType(&connected);
  if (FAILED(hr)) return Fail(kExitCaptureFailed, "the capture pin tells no connection type: " + DescribeHresult(hr));
  VideoFormat format;
  const bool described = DescribeMediaType(connected, &format);
  // Filled before the comparison, so the caller learns the connected format even when it is not
  // the chosen one.
  if (described) *connectedFormat = DescribeFormat(format);
  if (chosen == nullptr || SameSubtypeAndSize(connected, *chosen)) return kExitOk;
  VideoFormat wanted;
  DescribeMediaType(*chosen, &wanted);
  return Fail(kExitFormatRefused, DescribeDevice(*m_request.device) + " connected with " +
                                      (described ? *connectedFormat : std::string("a type without a video header")) +
                                      " instead of the chosen " + DescribeFormat(wanted));
}

// Adds the tap and, for AVI, the mux and file writer, then lets the builder connect them. An AVI
// path takes precedence over a BMP path; with neither, the tap gets no consumer.
int CaptureGraph::Connect(const AM_MEDIA_TYPE* wanted) {
  FrameTapSettings settings;
  settings.frameLimit = m_request.frames;
  settings.wantedType = wanted;
  if (!m_request.aviPath.empty()) {
    // The mux sits behind the tap here, so the tap has to hand the samples on instead of being the
    // end of the stream.
    settings.passThrough = true;
  } else if (!m_request.bmpPath.empty()) {
    m_bmp.reset(new BmpSeriesWriter(m_request.bmpPath, m_request.numberedBmp));
    settings.consumer = m_bmp.get();
  }
  HRESULT hr = CreateFrameTap(settings, &m_tap, &m_status);
  if (SUCCEEDED(hr)) hr = m_graph->AddFilter(m_tap.Get(), L"Frame tap");
  if (FAILED(hr)) return Fail(kExitCaptureFailed, "cannot add the frame tap: " + DescribeHresult(hr));
  if (!m_request.aviPath.empty()) {
    hr = graphkit::AddAviWriter(m_graph.Get(), m_request.aviPath.c_str(), &m_mux, &m_sink);
    if (FAILED(hr))
      return Fail(kExitCaptureFailed, "cannot write \"" + Utf8(m_request.aviPath) + "\": " + DescribeHresult(hr));
  }
  // With a mux, the tap is the intermediate filter and the mux the end of the stream; without one,
  // the tap itself is the end and there is no intermediate.
  hr = m_builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, m_source.Get(), m_mux ? m_tap.Get() : nullptr,
                               m_mux ? m_mux.Get() : m_tap.Get());
  if (FAILED(hr)) {
    // The same failure has two meanings: with a chosen format it counts as that format being
    // refused, without one as a failed capture.
    if (wanted != nullptr) {
      VideoFormat format;
      DescribeMediaType(*wanted, &format);
      return Fail(kExitFormatRefused,
                  "the pin refused to connect with " + DescribeFormat(format) + ": " + DescribeHresult(hr));
    }
    return Fail(kExitCaptureFailed, "cannot connect the capture pin: " + DescribeHresult(hr));
  }
  return kExitOk;
}

// The order matters: the builder needs its graph and the graph its source before the pin is
// rendered, and the format must be set before connecting. The first step that fails ends the build
// with its own exit code.
int CaptureGraph::Build(std::string* connectedFormat) {
  const VideoDevice& device = *m_request.device;
  int code = OpenDevice(device, &m_source);
  if (code != kExitOk) return code;
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_graph));
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_builder));
  if (SUCCEEDED(hr)) hr = m_builder->SetFiltergraph(m_graph.Get());
  if (SUCCEEDED(hr)) hr = m_graph->AddFilter(m_source.Get(), device.friendlyName.c_str());
  if (FAILED(hr)) return Fail(kExitCaptureFailed, "cannot build the capture graph: " + DescribeHresult(hr));
  hr = m_builder->FindPin(m_source.Get(), PINDIR_OUTPUT, &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, FALSE, 0, &m_pin);
  if (FAILED(hr)) return Fail(kExitCaptureFailed, DescribeDevice(device) + " has no video capture pin");
  std::shared_ptr<AM_MEDIA_TYPE> chosen;
  code = ChooseFormat(&chosen);
  if (code == kExitOk) code = Connect(chosen.get());
  if (code == kExitOk) code = CheckConnection(chosen.get(), connectedFormat);
  if (code == kExitOk && !m_request.settings.empty())
    code = ApplyControlSettings(DeviceControls(m_source.Get()), device, m_request.settings);
  if (code != kExitOk) return code;
  // Optional: a filter without IAMDroppedFrames leaves m_dropped null, and Figures then keeps the
  // default dropped count.
  m_source.As(&m_dropped);
  return kExitOk;
}

int CaptureGraph::Start() {
  HRESULT hr = m_graph.As(&m_control);
  if (SUCCEEDED(hr)) hr = m_control->Run();
  if (FAILED(hr)) return Fail(kExitCaptureFailed, "the capture graph does not run: " + DescribeHresult(hr));
  // Taken after Run has returned, so the reported seconds leave out the time spent in that call.
  m_startTick = GetTickCount();
  return kExitOk;
}

// Events are taken after a time-out as well, so Ended is up to date whenever this returns.
bool CaptureGraph::Wait(HANDLE tapEvent, DWORD timeoutMs) {
  const bool signalled = WaitForSingleObject(tapEvent, timeoutMs) == WAIT_OBJECT_0;
  TakeEvents();
  return signalled;
}

void CaptureGraph::TakeEvents() {
  ComPtr<IMediaEvent> events;
  if (FAILED(m_graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(events.GetAddressOf())))) return;
  long code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // The time-out of 0 empties the queue without blocking. Each event taken must be given back with
  // FreeEventParams, since its parameters may own memory; what is needed from them is copied
  // first.
  while (events->GetEvent(&code, &param1, &param2, 0) == S_OK) {
    // The second parameter says which: 0 removed, 1 available again.
    if (code == EC_DEVICE_LOST && param2 == 0) m_lost = true;
    if (code == EC_ERRORABORT) {
      m_aborted = true;
      m_abortCode = static_cast<HRESULT>(param1);
    }
    events->FreeEventParams(code, param1, param2);
  }
}

// Needs a built and started graph, for m_status and m_startTick.
CaptureFigures CaptureGraph::Figures() const {
  CaptureFigures figures;
  figures.frames = m_status->FramesTaken();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
  // 0x200, so 0.512 seconds.
  figures.seconds = (GetTickCount() - m_startTick) / 1000.0;
  long dropped = 0;
  if (m_dropped && SUCCEEDED(m_dropped->GetNumDropped(&dropped))) figures.dropped = dropped;
  return figures;
}

void CaptureGraph::Stop() {
  m_source->Stop();
  // m_control is null until Start has asked the graph for it.
  if (m_control) m_control->Stop();
}

// The causes are tested in a fixed order and the first one found is reported: a lost camera hides
// a failed write or an abort seen in the same run. Just the frame count is refreshed in the
// figures, so the seconds and dropped frames stored by the loop stay.
int CaptureGraph::Verdict(CaptureOutcome* outcome) const {
  const long frames = m_status->FramesTaken();
  outcome->figures.frames = frames;
  outcome->deviceLost = m_lost;
  if (m_lost)
    return Fail(kExitDeviceLost, "the camera of " + DescribeDevice(*m_request.device) + " was lost during capture; " +
                                     std::to_string(frames) + " frames were written and are kept");
  if (FAILED(m_status->Failure()))
    return Fail(kExitCaptureFailed, "writing a frame failed: " + DescribeHresult(m_status->Failure()));
  if (m_aborted)
    return Fail(kExitCaptureFailed, "the capture graph stopped with an error: " + DescribeHresult(m_abortCode));
  return kExitOk;
}

}  // namespace tarncap

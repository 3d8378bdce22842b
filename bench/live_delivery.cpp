// Live video through slot 1's filter at large RGB32 sizes, the camera at its fastest: source ->
// Null Renderer, and source -> Sample Grabber -> Null Renderer. Prints the camera's rate, the
// delivered rate, dropped frames, the process's CPU time per delivered frame (GetProcessTimes),
// the latency from the simulator's completion of a frame to its arrival in the grabber (median
// and 99th percentile), and a plain memcpy of one frame measured in the same run. The simulator
// itself spends a little CPU per frame (waking for it, stamping it, signalling its event): that
// share is measured alone, with the camera capturing into its own ring and no filter, and
// taken off the process's figure to give the driver's share. The graph runs without a clock, so
// the renderer takes each sample when it arrives rather than at its time stamp.
//
//   live_delivery [seconds per measurement, default 2]
#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "bench/bench_clock.h"
#include "bench/slot_factory.h"
#include "sim/frame_stamp.h"
#include "sim/simctl.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

using bench::CounterSeconds;
using bench::Now;
using bench::ProcessCpuSeconds;

const CLSID kClsidSampleGrabber = {0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
const CLSID kClsidNullRenderer = {0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

struct Size {
  int width;
  int height;
};
constexpr Size kSizes[] = {{1920, 1080}, {2448, 2048}, {4096, 3000}};

// Records the latency of each sample from its frame's completion; storage is reserved up front so
// that the measurement allocates nothing per frame.
class LatencyRecorder : public ISampleGrabberCB {
 public:
  LatencyRecorder() { m_latencies.reserve(100000); }
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(ISampleGrabberCB))) {
      *ppv = static_cast<ISampleGrabberCB*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP SampleCB(double, IMediaSample* sample) override {
    const LONGLONG arrival = Now();
    BYTE* data = nullptr;
    sim::FrameStamp stamp;
    LONGLONG completed = 0;
    if (m_recording && SUCCEEDED(sample->GetPointer(&data)) &&
        sim::ReadFrameStamp(data, static_cast<size_t>(sample->GetActualDataLength()), &stamp) &&
        simctl_GetFrameCompletionTime(1, stamp.frameNumber, &completed) == 0 &&
        m_latencies.size() < m_latencies.capacity())
      m_latencies.push_back(CounterSeconds(arrival - completed) * 1000.0);
    return S_OK;
  }
  STDMETHODIMP BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }
  void SetRecording(bool recording) { m_recording = recording; }
  std::vector<double> Latencies() const { return m_latencies; }

 private:
  volatile bool m_recording = false;
  std::vector<double> m_latencies;
};

struct Figures {
  double cameraFps = 0;
  double deliveredFps = 0;
  long dropped = 0;
  double cpuMsPerFrame = 0;
  double latencyMedianMs = -1;
  double latencyP99Ms = -1;
  bool ok = false;
};

// One frame copied from a ring of three frame-sized sources into one destination, as the pin
// copies the newest ring memory into the sample: the source is rarely still in the cache.
double MemcpyMs(size_t bytes) {
  std::vector<char> ring[3] = {std::vector<char>(bytes, 1), std::vector<char>(bytes, 2), std::vector<char>(bytes, 3)};
  std::vector<char> to(bytes, 0);
  constexpr int kCopies = 12;
  std::memcpy(to.data(), ring[2].data(), bytes);
  const LONGLONG start = Now();
  for (int i = 0; i < kCopies; ++i) std::memcpy(to.data(), ring[i % 3].data(), bytes);
  return CounterSeconds(Now() - start) * 1000.0 / kCopies;
}

std::string Scenario(Size size) {
  return "[camera]\ncamera_id = 1\nmax_width = " + std::to_string(size.width) +
         "\nmax_height = " + std::to_string(size.height) + "\nimage_formats = 1:" + std::to_string(size.width) + "x" +
         std::to_string(size.height) + ":0x13\nframe_rate = 0\n";
}

// CPU milliseconds the process spends per frame while the simulator captures alone; -1 on failure.
double SimulatorCpuMsPerFrame(Size size, double seconds) {
  if (simctl_LoadScenario(Scenario(size).c_str()) != 0) return -1;
  CTarn camera;
  if (camera.InitCamera(1, nullptr) != 0) return -1;
  for (int i = 0; i < 3; ++i) {
    char* address = nullptr;
    INT id = 0;
    if (camera.AllocImageMem(size.width, size.height, 32, &address, &id) != 0 || !camera.AddToSequence(id, address))
      return -1;
  }
  if (camera.CaptureVideo(0) != 0) return -1;
  Sleep(500);
  const long long frames0 = simctl_GetFrameCount(1);
  const double cpu0 = ProcessCpuSeconds();
  Sleep(static_cast<DWORD>(seconds * 1000));
  const long long frames = simctl_GetFrameCount(1) - frames0;
  const double cpu = ProcessCpuSeconds() - cpu0;
  camera.StopLiveVideo(0x4000);
  camera.ExitCamera();
  return frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : -1;
}

HRESULT Connect(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to, const AM_MEDIA_TYPE* type) {
  IPin* out = nullptr;
  IPin* in = nullptr;
  HRESULT hr = graphkit::FindPin(from, PINDIR_OUTPUT, &out, 0);
  if (SUCCEEDED(hr)) hr = graphkit::FindPin(to, PINDIR_INPUT, &in, 0);
  if (SUCCEEDED(hr)) hr = graph->ConnectDirect(out, in, type);
  if (out) out->Release();
  if (in) in->Release();
  return hr;
}

Figures Measure(IClassFactory* factory, Size size, bool withGrabber, double seconds) {
  Figures figures;
  if (simctl_LoadScenario(Scenario(size).c_str()) != 0) {
    std::fprintf(stderr, "scenario refused: %s\n", simctl_GetLastError());
    return figures;
  }
  IGraphBuilder* graph = nullptr;
  IBaseFilter* source = nullptr;
  IBaseFilter* grabber = nullptr;
  IBaseFilter* renderer = nullptr;
  IMediaControl* media = nullptr;
  IAMDroppedFrames* counts = nullptr;
  LatencyRecorder recorder;
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph));
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(nullptr, IID_PPV_ARGS(&source));
  if (SUCCEEDED(hr)) hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&renderer));
  if (SUCCEEDED(hr)) hr = graph->AddFilter(source, L"Capture");
  if (SUCCEEDED(hr)) hr = graph->AddFilter(renderer, L"Null");
  if (SUCCEEDED(hr) && withGrabber) {
    ISampleGrabber* sampleGrabber = nullptr;
    hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&grabber));
    if (SUCCEEDED(hr)) hr = grabber->QueryInterface(IID_PPV_ARGS(&sampleGrabber));
    if (SUCCEEDED(hr)) hr = sampleGrabber->SetCallback(&recorder, 0);
    if (sampleGrabber) sampleGrabber->Release();
    if (SUCCEEDED(hr)) hr = graph->AddFilter(grabber, L"Grabber");
    if (SUCCEEDED(hr)) hr = Connect(graph, source, grabber, nullptr);
    if (SUCCEEDED(hr)) hr = Connect(graph, grabber, renderer, nullptr);
  } else if (SUCCEEDED(hr)) {
    hr = Connect(graph, source, renderer, nullptr);
  }
  if (SUCCEEDED(hr)) hr = graph->QueryInterface(IID_PPV_ARGS(&media));
  if (SUCCEEDED(hr)) {
    IMediaFilter* timing = nullptr;
    hr = graph->QueryInterface(IID_PPV_ARGS(&timing));
    if (SUCCEEDED(hr)) hr = timing->SetSyncSource(nullptr);
    if (timing) timing->Release();
  }
  if (SUCCEEDED(hr)) hr = source->QueryInterface(IID_PPV_ARGS(&counts));
  if (SUCCEEDED(hr)) hr = media->Run();
  if (SUCCEEDED(hr)) {
    Sleep(500);
    long delivered0 = 0, dropped0 = 0, delivered1 = 0, dropped1 = 0;
    counts->GetNumNotDropped(&delivered0);
    counts->GetNumDropped(&dropped0);
    const long long frames0 = simctl_GetFrameCount(1);
    const double cpu0 = ProcessCpuSeconds();
    const LONGLONG start = Now();
    recorder.SetRecording(true);
    Sleep(static_cast<DWORD>(seconds * 1000));
    recorder.SetRecording(false);
    counts->GetNumNotDropped(&delivered1);
    counts->GetNumDropped(&dropped1);
    const long long frames1 = simctl_GetFrameCount(1);
    const double cpu1 = ProcessCpuSeconds();
    const double elapsed = CounterSeconds(Now() - start);
    media->Stop();
    const long delivered = delivered1 - delivered0;
    figures.cameraFps = static_cast<double>(frames1 - frames0) / elapsed;
    figures.deliveredFps = delivered / elapsed;
    figures.dropped = dropped1 - dropped0;
    figures.cpuMsPerFrame = delivered > 0 ? (cpu1 - cpu0) * 1000.0 / delivered : -1;
    std::vector<double> latencies = recorder.Latencies();
    if (!latencies.empty()) {
      std::sort(latencies.begin(), latencies.end());
      figures.latencyMedianMs = latencies[latencies.size() / 2];
      figures.latencyP99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    figures.ok = true;
  } else {
    std::fprintf(stderr, "graph failed: %#010lx\n", static_cast<unsigned long>(hr));
  }
  if (graph) graphkit::StopAllFilters(graph);
  for (IUnknown* object :
       {static_cast<IUnknown*>(counts), static_cast<IUnknown*>(media), static_cast<IUnknown*>(grabber),
        static_cast<IUnknown*>(renderer), static_cast<IUnknown*>(source), static_cast<IUnknown*>(graph)})
    if (object) object->Release();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 2.0;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IClassFactory* factory = bench::SlotFactory(1);
  if (factory == nullptr) return 1;

  std::printf("%-10s %-8s %8s %8s %7s %9s %9s %9s %9s %6s %8s %8s\n", "size", "graph", "cam fps", "dlv fps", "dropped",
              "cpu ms/f", "sim ms/f", "drv ms/f", "memcpy ms", "ratio", "lat med", "lat p99");
  for (const Size& size : kSizes) {
    const double copyMs = MemcpyMs(static_cast<size_t>(size.width) * size.height * 4);
    const double simMs = SimulatorCpuMsPerFrame(size, seconds);
    for (bool withGrabber : {false, true}) {
      Figures f = Measure(factory, size, withGrabber, seconds);
      if (!f.ok) continue;
      char name[32];
      std::snprintf(name, sizeof(name), "%dx%d", size.width, size.height);
      const double driverMs = f.cpuMsPerFrame - simMs;
      std::printf("%-10s %-8s %8.1f %8.1f %7ld %9.3f %9.3f %9.3f %9.3f %6.2f %8.2f %8.2f\n", name,
                  withGrabber ? "grabber" : "null", f.cameraFps, f.deliveredFps, f.dropped, f.cpuMsPerFrame, simMs,
                  driverMs, copyMs, driverMs / copyMs, f.latencyMedianMs, f.latencyP99Ms);
    }
  }
  std::printf(
      "latencies in ms from the simulator's completion of a frame to the grabber's callback (-1: no grabber)\n");
  factory->Release();
  CoUninitialize();
  return 0;
}

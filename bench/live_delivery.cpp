// Live video through slot 1's filter at large RGB32 sizes, the camera at its fastest, as a capture
// application sees it: source -> Sample Grabber -> Null Renderer, the graph without a clock so that
// the renderer takes each sample when it arrives. Per frame size it measures both deliveries one
// after the other in the same run, the copy path and zero copy (the camera's memories lent
// downstream, TARN_ZERO_COPY=1), and prints for each:
//   - the camera's rate, the delivered rate and the drops;
//   - the whole process's CPU time per delivered frame (GetProcessTimes: driver, simulator, the
//     graph's filters and this program together), and under Wine the wineserver's share;
//   - the ring copy: one frame copied from a ring of three frame-sized sources into two
//     destinations in turn, the working set of the streaming path (beyond the last-level cache at
//     1080p and up), and the hot copy between two buffers, for comparison;
//   - the ratio of the CPU per frame to the ring copy, against the goals (copies: 1.5 at
//     1920x1080, 1.2 above; zero copy: 0.2 at 2448x2048 and above);
//   - with zero copy, the most samples downstream held at once (IDeliveryStageTimes' lentPeak);
//   - where the streaming thread's time goes (the pin's IDeliveryStageTimes: wait, lock, copy,
//     stamp, deliver), per frame;
//   - the floor the graph's runtime puts under any source: the CPU per frame of a source that
//     delivers samples of the same size at the same rate without writing them;
//   - the latency from the simulator's completion of a frame to its arrival in the grabber.
// Each row is also printed as a "bench-row" line for bench/run.
//
//   live_delivery [least seconds per measurement, default 3; a window lasts until the process has
//                  spent half a second of CPU, at most 30 s] [WxH: only this size]
//                 [copy|zero-copy: only this delivery]
#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/no_copy_source.h"
#include "bench/slot_factory.h"
#include "filter/registry_keys.h"
#include "pin/camera_memory_allocator.h"
#include "pin/delivery_stages.h"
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
    InterlockedIncrement(&m_arrivals);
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
  LONG Arrivals() const { return m_arrivals; }

 private:
  volatile bool m_recording = false;
  volatile LONG m_arrivals = 0;
  std::vector<double> m_latencies;
};

struct Figures {
  double cameraFps = 0;
  double deliveredFps = 0;
  long dropped = 0;
  long delivered = 0;
  double cpuMsPerFrame = 0;
  double cpuStepMsPerFrame = 0;  // one step of the CPU clock, per frame: the figure's resolution
  double serverMsPerFrame = -1;  // the wineserver's CPU per frame, -1 when not known
  double latencyMedianMs = -1;
  double latencyP99Ms = -1;
  double stageMs[DeliveryStageClock::kStageCount] = {};  // per sample
  LONGLONG lentPeak = 0;
  bool ok = false;
};

// Milliseconds per copy of `bytes` from sources[i % sources] into destinations[i % destinations]:
// the median of five rounds of back-to-back copies, or, with a pause, of copies that each follow a
// pause of that many milliseconds, as a camera's copies follow one another at its frame rate.
double CopyMs(size_t bytes, int sources, int destinations, DWORD pauseMs = 0) {
  std::vector<std::vector<char>> from, to;
  for (int i = 0; i < sources; ++i) from.emplace_back(bytes, static_cast<char>(i + 1));
  for (int i = 0; i < destinations; ++i) to.emplace_back(bytes, 0);
  const int copies = pauseMs == 0 ? 24 : 6;
  constexpr int kRounds = 5;
  for (int i = 0; i < sources * destinations; ++i)
    std::memcpy(to[i % destinations].data(), from[i % sources].data(), bytes);
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    LONGLONG ticks = 0;
    for (int i = 0; i < copies; ++i) {
      if (pauseMs != 0) Sleep(pauseMs);
      const LONGLONG start = Now();
      std::memcpy(to[i % destinations].data(), from[i % sources].data(), bytes);
      ticks += Now() - start;
    }
    rounds.push_back(CounterSeconds(ticks) * 1000.0 / copies);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[kRounds / 2];
}

std::string Scenario(Size size) {
  return "[camera]\ncamera_id = 1\nmax_width = " + std::to_string(size.width) +
         "\nmax_height = " + std::to_string(size.height) + "\nimage_formats = 1:" + std::to_string(size.width) + "x" +
         std::to_string(size.height) + ":0x13\nframe_rate = 0\n";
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

// The source's pin's stage totals, or zeros when it has none (the floor's source).
DeliveryStageTotals StageTotals(IBaseFilter* source) {
  DeliveryStageTotals totals = {};
  IPin* pin = nullptr;
  IDeliveryStageTimes* stages = nullptr;
  if (SUCCEEDED(graphkit::FindPin(source, PINDIR_OUTPUT, &pin, 1)) &&
      SUCCEEDED(pin->QueryInterface(IID_IDeliveryStageTimes, reinterpret_cast<void**>(&stages))))
    stages->GetStageTotals(&totals);
  if (stages) stages->Release();
  if (pin) pin->Release();
  return totals;
}

// Frames the source delivered: the filter's IAMDroppedFrames, else what reached the grabber.
struct Counts {
  long delivered;
  long dropped;
};

// The process's CPU time advances in steps (10 ms under Wine): a window lasts until the process
// has spent this much, so that one step is 2 % of the figure, or until the longest window.
constexpr double kLeastCpuSeconds = 0.5;
constexpr double kLongestWindowSeconds = 30;
constexpr double kWineClockStepSeconds = 0.01;
// Frames the camera completes before a measurement of the driver begins: every memory of either
// ring once, and as many again.
constexpr long long kRunInFrames = 2 * kLentMemoryCount;
constexpr DWORD kRunInTimeoutMs = 30000;

// Wine opens files through its server, so its /proc/self is the wineserver's: the CPU the server
// spends on the process's waits and events, which the process's own times leave out. -1 where
// there is no such file (on Windows).
double ServerCpuSeconds() {
  HANDLE file = CreateFileA("Z:\\proc\\self\\stat", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  char text[1024] = "";
  DWORD read = 0;
  const BOOL ok = ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
  CloseHandle(file);
  if (!ok) return -1;
  text[read] = '\0';
  // Fields 14 and 15, user and system time in clock ticks, come after the name in parentheses.
  const char* field = std::strrchr(text, ')');
  for (int i = 2; field != nullptr && i < 14; ++i) field = std::strchr(field + 1, ' ');
  if (field == nullptr) return -1;
  char* end = nullptr;
  const double user = std::strtod(field + 1, &end);
  const double system = std::strtod(end, nullptr);
  return (user + system) * kWineClockStepSeconds;
}

class Measurement {
 public:
  // The source is the driver's filter or the no-copy source.
  explicit Measurement(IBaseFilter* source) : m_source(source) {}

  // With runInFrames, the measurement begins once the camera completed that many frames.
  Figures Run(double seconds, long long runInFrames) {
    Figures figures;
    HRESULT hr = Build();
    IAMDroppedFrames* counts = nullptr;
    if (SUCCEEDED(hr)) m_source->QueryInterface(IID_PPV_ARGS(&counts));
    if (SUCCEEDED(hr)) hr = m_media->Run();
    if (FAILED(hr)) {
      std::fprintf(stderr, "graph failed: %#010lx\n", static_cast<unsigned long>(hr));
      if (counts) counts->Release();
      return figures;
    }
    // The first second runs the graph in, and with a camera the ring's memories each take a frame
    // first: the simulator draws a memory's whole picture on its first frame (only the stamp
    // afterwards), a cost of the camera's start, and a lent ring has more memories than the copy
    // path's, so that at 3 fps its last first frames would fall into the window.
    Sleep(1000);
    if (runInFrames > 0) simctl_WaitForFrames(1, runInFrames, kRunInTimeoutMs);
    const Counts counts0 = Read(counts);
    const long long frames0 = simctl_GetFrameCount(1);
    const DeliveryStageTotals stages0 = StageTotals(m_source);
    const double cpu0 = ProcessCpuSeconds();
    const LONGLONG start = Now();
    m_recorder.SetRecording(true);
    // The process's CPU time comes in 10 ms steps under Wine: the window lasts until enough frames
    // went through for that step to stay small against the figure.
    const double server0 = ServerCpuSeconds();
    for (;;) {
      Sleep(100);
      const double elapsedNow = CounterSeconds(Now() - start);
      if (elapsedNow >= seconds && ProcessCpuSeconds() - cpu0 >= kLeastCpuSeconds) break;
      if (elapsedNow >= kLongestWindowSeconds) break;
    }
    const double server1 = ServerCpuSeconds();
    m_recorder.SetRecording(false);
    const Counts counts1 = Read(counts);
    const long long frames1 = simctl_GetFrameCount(1);
    const DeliveryStageTotals stages1 = StageTotals(m_source);
    const double cpu1 = ProcessCpuSeconds();
    figures.lentPeak = stages1.lentPeak;
    const double elapsed = CounterSeconds(Now() - start);
    m_media->Stop();
    if (counts) counts->Release();

    const long delivered = counts1.delivered - counts0.delivered;
    figures.delivered = delivered;
    figures.cameraFps = static_cast<double>(frames1 - frames0) / elapsed;
    figures.deliveredFps = delivered / elapsed;
    figures.dropped = counts1.dropped - counts0.dropped;
    figures.cpuMsPerFrame = delivered > 0 ? (cpu1 - cpu0) * 1000.0 / delivered : -1;
    figures.cpuStepMsPerFrame = delivered > 0 ? kWineClockStepSeconds * 1000.0 / delivered : -1;
    figures.serverMsPerFrame =
        delivered > 0 && server0 >= 0 && server1 >= 0 ? (server1 - server0) * 1000.0 / delivered : -1;
    const LONGLONG samples = stages1.samples - stages0.samples;
    if (samples > 0 && stages1.ticksPerSecond > 0) {
      const LONGLONG ticks[] = {stages1.waitTicks - stages0.waitTicks, stages1.lockTicks - stages0.lockTicks,
                                stages1.copyTicks - stages0.copyTicks, stages1.stampTicks - stages0.stampTicks,
                                stages1.deliverTicks - stages0.deliverTicks};
      for (int i = 0; i < DeliveryStageClock::kStageCount; ++i)
        figures.stageMs[i] = static_cast<double>(ticks[i]) * 1000.0 / stages1.ticksPerSecond / samples;
    }
    std::vector<double> latencies = m_recorder.Latencies();
    if (!latencies.empty()) {
      std::sort(latencies.begin(), latencies.end());
      figures.latencyMedianMs = latencies[latencies.size() / 2];
      figures.latencyP99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    figures.ok = true;
    return figures;
  }

  ~Measurement() {
    if (m_graph) graphkit::StopAllFilters(m_graph);
    for (IUnknown* object : {static_cast<IUnknown*>(m_media), static_cast<IUnknown*>(m_grabber),
                             static_cast<IUnknown*>(m_renderer), static_cast<IUnknown*>(m_graph)})
      if (object) object->Release();
  }

  Measurement(const Measurement&) = delete;
  Measurement& operator=(const Measurement&) = delete;

 private:
  HRESULT Build() {
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_graph));
    if (SUCCEEDED(hr))
      hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_renderer));
    if (SUCCEEDED(hr)) hr = m_graph->AddFilter(m_source, L"Capture");
    if (SUCCEEDED(hr)) hr = m_graph->AddFilter(m_renderer, L"Null");
    if (SUCCEEDED(hr)) {
      ISampleGrabber* sampleGrabber = nullptr;
      hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_grabber));
      if (SUCCEEDED(hr)) hr = m_grabber->QueryInterface(IID_PPV_ARGS(&sampleGrabber));
      if (SUCCEEDED(hr)) hr = sampleGrabber->SetCallback(&m_recorder, 0);
      if (sampleGrabber) sampleGrabber->Release();
      if (SUCCEEDED(hr)) hr = m_graph->AddFilter(m_grabber, L"Grabber");
      if (SUCCEEDED(hr)) hr = Connect(m_graph, m_source, m_grabber, nullptr);
      if (SUCCEEDED(hr)) hr = Connect(m_graph, m_grabber, m_renderer, nullptr);
    }
    if (SUCCEEDED(hr)) hr = m_graph->QueryInterface(IID_PPV_ARGS(&m_media));
    if (SUCCEEDED(hr)) {
      IMediaFilter* timing = nullptr;
      hr = m_graph->QueryInterface(IID_PPV_ARGS(&timing));
      if (SUCCEEDED(hr)) hr = timing->SetSyncSource(nullptr);
      if (timing) timing->Release();
    }
    return hr;
  }

  Counts Read(IAMDroppedFrames* counts) {
    Counts read = {0, 0};
    if (counts != nullptr) {
      counts->GetNumNotDropped(&read.delivered);
      counts->GetNumDropped(&read.dropped);
    } else {
      read.delivered = static_cast<long>(m_recorder.Arrivals());
    }
    return read;
  }

  IBaseFilter* m_source;
  IGraphBuilder* m_graph = nullptr;
  IBaseFilter* m_grabber = nullptr;
  IBaseFilter* m_renderer = nullptr;
  IMediaControl* m_media = nullptr;
  LatencyRecorder m_recorder;
};

struct Delivery {
  const char* name;
  bool zeroCopy;
};
constexpr Delivery kDeliveries[] = {{"copy", false}, {"zero-copy", true}};

// The delivery is the filter's from its creation: the environment variable is set only around it.
Figures MeasureDriver(IClassFactory* factory, Size size, const Delivery& delivery, double seconds) {
  if (simctl_LoadScenario(Scenario(size).c_str()) != 0) {
    std::fprintf(stderr, "scenario refused: %s\n", simctl_GetLastError());
    return Figures();
  }
  // A filter loads its slot's settings when it is created, and the one before saved its own, its
  // image size among them: each measurement starts from the camera as it opens.
  const std::string settings = std::string(kTarnRegistryKey) + "\\Device1\\Settings";
  RegDeleteTreeA(HKEY_CURRENT_USER, settings.c_str());
  IBaseFilter* source = nullptr;
  SetEnvironmentVariableW(L"TARN_ZERO_COPY", delivery.zeroCopy ? L"1" : nullptr);
  const HRESULT created = factory->CreateInstance(nullptr, IID_PPV_ARGS(&source));
  SetEnvironmentVariableW(L"TARN_ZERO_COPY", nullptr);
  if (FAILED(created)) return Figures();
  Figures figures;
  {
    Measurement measurement(source);
    figures = measurement.Run(seconds, kRunInFrames);
  }
  source->Release();
  return figures;
}

Figures MeasureFloor(Size size, double framesPerSecond, double seconds) {
  IBaseFilter* source = bench::CreateNoCopySource(size.width, size.height, framesPerSecond);
  if (source == nullptr) return Figures();
  Figures figures;
  {
    Measurement measurement(source);
    figures = measurement.Run(seconds, 0);
  }
  source->Release();
  return figures;
}

// CPU per frame against the ring copy; zero copy has no goal at 1920x1080, where the graph's own
// cost per frame is a large share of a copy (-1).
double GoalFor(Size size, const Delivery& delivery) {
  const bool small = size.width * size.height <= 1920 * 1080;
  if (delivery.zeroCopy) return small ? -1 : 0.2;
  return small ? 1.5 : 1.2;
}

const char* Verdict(double ratio, double goal) { return goal < 0 ? "-" : ratio <= goal ? "met" : "MISS"; }

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IClassFactory* factory = bench::SlotFactory(1);
  if (factory == nullptr) return 1;

  std::printf("%-10s %-9s %7s %7s %5s %8s %6s %8s %9s %8s %9s %6s %5s %7s %8s %8s %8s %4s\n", "size", "delivery",
              "cam fps", "dlv fps", "drops", "cpu ms/f", "+-", "srv ms/f", "ring copy", "hot copy", "at rate", "ratio",
              "goal", "rate r", "floor", "lat med", "lat p99", "held");
  std::vector<std::string> stageLines;
  const char* onlySize = argc > 2 ? argv[2] : nullptr;
  const char* onlyDelivery = argc > 3 ? argv[3] : nullptr;
  for (const Size& size : kSizes) {
    char name[32];
    std::snprintf(name, sizeof(name), "%dx%d", size.width, size.height);
    if (onlySize != nullptr && std::strcmp(onlySize, name) != 0) continue;
    const size_t bytes = static_cast<size_t>(size.width) * size.height * 4;
    const double ringMs = CopyMs(bytes, 3, 2);
    const double hotMs = CopyMs(bytes, 1, 1);
    Figures floor;
    for (const Delivery& delivery : kDeliveries) {
      if (onlyDelivery != nullptr && std::strcmp(onlyDelivery, delivery.name) != 0) continue;
      const Figures f = MeasureDriver(factory, size, delivery, seconds);
      if (!f.ok) continue;
      if (!floor.ok) floor = MeasureFloor(size, f.deliveredFps, seconds);
      const double ratio = f.cpuMsPerFrame / ringMs;
      const double ringAtRateMs =
          f.deliveredFps > 0 ? CopyMs(bytes, 3, 2, static_cast<DWORD>(1000.0 / f.deliveredFps)) : -1.0;
      std::printf(
          "%-10s %-9s %7.1f %7.1f %5ld %8.3f %6.3f %8.3f %9.3f %8.3f %9.3f %6.2f %5s %7.2f %8.3f %8.2f %8.2f %4lld\n",
          name, delivery.name, f.cameraFps, f.deliveredFps, f.dropped, f.cpuMsPerFrame, f.cpuStepMsPerFrame,
          f.serverMsPerFrame, ringMs, hotMs, ringAtRateMs, ratio, Verdict(ratio, GoalFor(size, delivery)),
          f.cpuMsPerFrame / ringAtRateMs, floor.ok ? floor.cpuMsPerFrame : -1.0, f.latencyMedianMs, f.latencyP99Ms,
          static_cast<long long>(f.lentPeak));
      char line[256];
      std::snprintf(line, sizeof(line), "%-10s %-9s wait %8.3f  lock %6.3f  copy %6.3f  stamp %6.3f  deliver %6.3f",
                    name, delivery.name, f.stageMs[DeliveryStageClock::kWait], f.stageMs[DeliveryStageClock::kLock],
                    f.stageMs[DeliveryStageClock::kCopy], f.stageMs[DeliveryStageClock::kStamp],
                    f.stageMs[DeliveryStageClock::kDeliver]);
      stageLines.push_back(line);
      std::printf(
          "bench-row %s delivery=%s camera_fps=%.1f delivered_fps=%.1f drops=%ld cpu_ms=%.3f memcpy_ms=%.3f "
          "latency_median_ms=%.2f latency_p99_ms=%.2f\n",
          name, delivery.name, f.cameraFps, f.deliveredFps, f.dropped, f.cpuMsPerFrame, ringMs, f.latencyMedianMs,
          f.latencyP99Ms);
    }
  }
  std::printf("\nwhere the streaming thread's time goes, ms per delivered frame (wall clock):\n");
  for (const std::string& line : stageLines) std::printf("%s\n", line.c_str());
  std::printf(
      "\ncpu ms/f: the whole process per delivered frame, +- one step of its CPU clock per frame; srv ms/f: the\n"
      "wineserver's CPU per frame, which the process's own time leaves out (-1: not known); ring copy: one\n"
      "frame from three sources into two destinations in turn, median of five rounds; at rate: the same\n"
      "copies one frame period apart, as the camera's come; ratio = cpu / ring copy against the goal;\n"
      "rate r = cpu / ring copy at rate; floor: CPU per frame of the same graph fed by a source that\n"
      "delivers without writing its samples; latencies from the simulator's completion of a frame to the\n"
      "grabber's callback; held: the most samples that held a lent camera memory at once (zero copy)\n");
  factory->Release();
  CoUninitialize();
  return 0;
}

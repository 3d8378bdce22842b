// What one live simulated camera costs the process that loaded the library when nobody consumes
// its frames: the camera captures RGB32 into a ring of three memories at 25 fps and at its
// fastest (scenario key frame_rate = 0), at two sensor sizes. Prints the frames per second, the
// process's CPU time (GetProcessTimes) per second and per frame, for comparison the CPU time of
// writing the frame stamps alone at the same rate and of writing stamps and frame markers (all
// the camera writes per frame once every memory has its pattern), and how late the frames of the
// measurement were completed against their deadlines (median, 99th percentile, maximum; the
// simulator keeps the times of the last 1024 frames). The process's CPU clock advances in steps
// (10 ms under Wine), printed first: a measurement of S seconds resolves a step / S per second.
//
//   sim_idle_cpu [seconds per measurement, default 5]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "camera/tarn.h"
#include "sim/frame_stamp.h"
#include "sim/simctl.h"
#include "sim/test_pattern.h"

namespace {

using bench::CounterSeconds;
using bench::Now;
using bench::ProcessCpuSeconds;

struct Size {
  int width;
  int height;
};
constexpr Size kSizes[] = {{1280, 1024}, {4096, 3000}};
constexpr double kFastest = 0;  // the scenario's frame_rate = 0: the camera starts at its fastest
constexpr double kRates[] = {25, kFastest};
constexpr int kFrameEvent = 2;

// The smallest advance of the process's CPU clock, seen by running until it moves twice.
double CpuClockStepMs() {
  double first = ProcessCpuSeconds(), moved = first;
  while ((moved = ProcessCpuSeconds()) == first) {
  }
  double second = moved;
  while ((moved = ProcessCpuSeconds()) == second) {
  }
  return (moved - second) * 1000.0;
}

// A sensor of this size whose pixel clock allows well over 25 fps at the full size.
std::string Scenario(Size size, double rate) {
  return "[camera]\ncamera_id = 1\nmax_width = " + std::to_string(size.width) +
         "\nmax_height = " + std::to_string(size.height) + "\npixel_clock_range = 5:500\npixel_clock = 400" +
         "\nframe_rate = " + std::to_string(rate) + "\n";
}

// Waits on the camera's frame event until it has completed `frames` frames; false after a second
// without any.
bool WaitForFrames(HANDLE frameEvent, long long frames) {
  while (simctl_GetFrameCount(1) < frames)
    if (WaitForSingleObject(frameEvent, 1000) != WAIT_OBJECT_0) return false;
  return true;
}

struct Figures {
  double fps = 0;
  double cpuMsPerSecond = 0;
  double cpuUsPerFrame = 0;
  double lateMedianMs = 0;
  double lateP99Ms = 0;
  double lateMaxMs = 0;
};

// Lateness of the camera's frames first to last (those of them the simulator still keeps) against
// their deadlines; false when a frame has no deadline or times.
bool MeasureLateness(long long first, long long last, Figures* figures) {
  first = std::max(first, simctl_GetFrameCount(1) - 1023);
  std::vector<double> late;
  for (long long frame = first; frame <= last; ++frame) {
    LONGLONG deadline = 0, completed = 0;
    if (simctl_GetFrameDeadline(1, frame, &deadline) != 0 || simctl_GetFrameCompletionTime(1, frame, &completed) != 0)
      return false;
    late.push_back(CounterSeconds(completed - deadline) * 1000.0);
  }
  if (late.empty()) return false;
  std::sort(late.begin(), late.end());
  figures->lateMedianMs = late[late.size() / 2];
  figures->lateP99Ms = late[std::min(late.size() - 1, late.size() * 99 / 100)];
  figures->lateMaxMs = late.back();
  return true;
}

// The camera live and nobody reading: frames and process CPU over `seconds` of wall-clock time.
bool MeasureIdle(Size size, double rate, double seconds, Figures* figures) {
  if (simctl_LoadScenario(Scenario(size, rate).c_str()) != 0) return false;
  CTarn camera;
  if (camera.InitCamera(1, nullptr) != 0) return false;
  for (int i = 0; i < 3; ++i) {
    char* address = nullptr;
    INT id = 0;
    if (camera.AllocImageMem(size.width, size.height, 32, &address, &id) != 0 || !camera.AddToSequence(id, address))
      return false;
  }
  HANDLE frameEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  bool ok = camera.InitEvent(frameEvent, kFrameEvent) == 0 && camera.EnableEvent(kFrameEvent) == 0 &&
            camera.CaptureVideo(0) == 0 && WaitForFrames(frameEvent, 6);  // every memory has its pattern
  if (ok) {
    const long long frames0 = simctl_GetFrameCount(1);
    const double cpu0 = ProcessCpuSeconds();
    const LONGLONG start = Now();
    Sleep(static_cast<DWORD>(seconds * 1000));
    const long long frames1 = simctl_GetFrameCount(1);
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double elapsed = CounterSeconds(Now() - start);
    camera.StopLiveVideo(0x4000);
    const long long frames = frames1 - frames0;
    ok = frames > 0 && MeasureLateness(frames0 + 1, frames1, figures);
    figures->fps = static_cast<double>(frames) / elapsed;
    figures->cpuMsPerSecond = cpu * 1000.0 / elapsed;
    figures->cpuUsPerFrame = frames > 0 ? cpu * 1e6 / static_cast<double>(frames) : 0;
  }
  camera.StopLiveVideo(0x4000);
  camera.ExitEvent(kFrameEvent);
  camera.ExitCamera();
  CloseHandle(frameEvent);
  return ok;
}

// CPU microseconds per frame of write(frame, frame number), into a ring of three RGB32 frames of
// this size as the camera writes them (the lines it touches are rarely in the cache), over at
// least 0.2 s of CPU time. A byte of each frame is read back, so no write can be left out.
template <class Write>
double CpuUsPerWrite(Size size, Write write) {
  const size_t bytes = static_cast<size_t>(size.width) * size.height * 4;
  std::vector<std::vector<char>> ring(3, std::vector<char>(bytes, 1));
  volatile char sink = 0;
  uint64_t writes = 0;
  const double cpu0 = ProcessCpuSeconds();
  double cpu = 0;
  do {
    for (int i = 0; i < 100; ++i, ++writes) {
      std::vector<char>& frame = ring[writes % 3];
      write(frame.data(), writes + 1);
      sink = sink ^ frame[writes % 24];
    }
  } while ((cpu = ProcessCpuSeconds() - cpu0) < 0.2);
  return cpu * 1e6 / static_cast<double>(writes);
}

// What the camera writes into a memory per frame besides the pattern drawn once: the stamp, and the
// stamp and the frame marker.
double StampUsPerFrame(Size size) {
  return CpuUsPerWrite(size, [](char* frame, uint64_t number) {
    sim::WriteFrameStamp(frame, sim::FrameStamp{1, number, static_cast<uint32_t>(number % 3)});
  });
}

double StampAndMarkerUsPerFrame(Size size) {
  return CpuUsPerWrite(size, [size](char* frame, uint64_t number) {
    sim::DrawFrameMarker(frame, size.width, size.height, size.width * 4, 4, 0, number);
    sim::WriteFrameStamp(frame, sim::FrameStamp{1, number, static_cast<uint32_t>(number % 3)});
  });
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 5.0;
  std::printf("CPU clock step %.3f ms\n", CpuClockStepMs());
  std::printf("%-10s %-8s %9s %10s %10s %11s %11s %9s %9s %9s\n", "size", "rate", "frames/s", "cpu ms/s", "cpu us/f",
              "stamp ms/s", "+mark ms/s", "late med", "late p99", "late max");
  for (const Size& size : kSizes) {
    const double stampUs = StampUsPerFrame(size);
    const double markedUs = StampAndMarkerUsPerFrame(size);
    char name[32];
    std::snprintf(name, sizeof(name), "%dx%d", size.width, size.height);
    for (double rate : kRates) {
      Figures f;
      if (!MeasureIdle(size, rate, seconds, &f)) {
        std::printf("%-10s failed: %s\n", name, simctl_GetLastError());
        return 1;
      }
      std::printf("%-10s %-8s %9.1f %10.3f %10.1f %11.4f %11.4f %9.3f %9.3f %9.3f\n", name,
                  rate == kFastest ? "fastest" : "25", f.fps, f.cpuMsPerSecond, f.cpuUsPerFrame,
                  stampUs * f.fps / 1000.0, markedUs * f.fps / 1000.0, f.lateMedianMs, f.lateP99Ms, f.lateMaxMs);
      if (rate != kFastest)
        std::printf("bench-row %s camera_fps=%.1f cpu_ms=%.4f\n", name, f.fps, f.cpuUsPerFrame / 1000);
    }
  }
  std::printf(
      "stamp ms/s, +mark ms/s: the CPU time of writing that many frame stamps alone, and stamps and\n"
      "frame markers; late: ms from a frame's deadline to its completion.\n");
  simctl_ResetScenario();
  return 0;
}

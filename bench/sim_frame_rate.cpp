// The simulator's sustained frame production with an unbounded frame rate, per image size and
// frame content mode, next to a plain memcpy of the same frame size measured in the same run.
//
//   sim_frame_rate [seconds per measurement, default 1.5]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "sim/simctl.h"

namespace {

struct Size {
  int width;
  int height;
};

constexpr Size kSizes[] = {{1280, 1024}, {1920, 1080}, {2448, 2048}, {4096, 3000}};
constexpr int kRgb32 = 0;
constexpr double kUnboundedRate = 1.0e9;  // the frame thread never waits

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Frames per second the simulator completes into a ring of three memories; -1 on failure.
double ProducerRate(Size size, bool fullWrite, double seconds) {
  std::string scenario = "[camera]\ncamera_id = 1\nmax_width = " + std::to_string(size.width) +
                         "\nmax_height = " + std::to_string(size.height) +
                         "\nframe_content = " + (fullWrite ? "full" : "stamp") + "\n";
  if (simctl_LoadScenario(scenario.c_str()) != 0) return -1;
  CTarn camera;
  if (camera.InitCamera(1, nullptr) != 0) return -1;
  if (simctl_ConfigureLive(1, kRgb32, size.width, size.height, kUnboundedRate, 0) != 0) return -1;
  camera.ClearSequence();
  for (int i = 0; i < 3; ++i) {
    char* address = nullptr;
    INT id = 0;
    if (camera.AllocImageMem(size.width, size.height, 32, &address, &id) != 0) return -1;
    if (!camera.AddToSequence(id, address)) return -1;
  }
  if (camera.CaptureVideo(0) != 0) return -1;
  Sleep(200);  // every memory gets its pattern drawn once
  long long firstFrames = simctl_GetFrameCount(1);
  double start = Seconds();
  Sleep(static_cast<DWORD>(seconds * 1000));
  long long lastFrames = simctl_GetFrameCount(1);
  double elapsed = Seconds() - start;
  camera.StopLiveVideo(0x4000);
  return static_cast<double>(lastFrames - firstFrames) / elapsed;
}

// Copies per second of one frame with memcpy, between two buffers touched beforehand.
double CopyRate(size_t bytes, double seconds) {
  std::vector<char> source(bytes, 1), destination(bytes, 2);
  long long copies = 0;
  double start = Seconds(), elapsed = 0;
  do {
    std::memcpy(destination.data(), source.data(), bytes);
    source[copies % bytes] ^= destination[(copies * 7) % bytes];  // keep the copies observable
    ++copies;
    elapsed = Seconds() - start;
  } while (elapsed < seconds);
  return static_cast<double>(copies) / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 1.5;
  if (!(seconds > 0)) seconds = 1.5;
  std::printf("%-11s %-10s %14s %10s\n", "size", "mode", "frames/s", "GB/s");
  for (Size size : kSizes) {
    size_t bytes = static_cast<size_t>(size.width) * size.height * 4;
    char label[32];
    std::snprintf(label, sizeof(label), "%dx%d", size.width, size.height);
    for (bool fullWrite : {false, true}) {
      double rate = ProducerRate(size, fullWrite, seconds);
      if (rate < 0) {
        std::printf("%-11s %-10s failed: %s\n", label, fullWrite ? "full" : "stamp", simctl_GetLastError());
        return 1;
      }
      std::printf("%-11s %-10s %14.1f %10.2f\n", label, fullWrite ? "full" : "stamp", rate, rate * bytes / 1e9);
    }
    double copies = CopyRate(bytes, seconds);
    std::printf("%-11s %-10s %14.1f %10.2f\n", label, "memcpy", copies, copies * bytes / 1e9);
  }
  std::printf("GB/s of \"stamp\" is frame size x frame rate; only the 24-byte stamp is written per frame.\n");
  simctl_ResetScenario();
  return 0;
}

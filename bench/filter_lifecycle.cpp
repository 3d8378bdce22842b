// How long a slot's filter takes to be built and to be destroyed through TarnCapture.ax, on the
// simulator's default camera: the destruction includes stopping the device thread, which waits
// in 100 ms slices and is woken by the stop.
//
//   filter_lifecycle [cycles, default 100]
#include <windows.h>
#include <dshow.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/slot_factory.h"

namespace {

double Milliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Print(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double sum = 0.0;
  for (double time : times) sum += time;
  std::printf("%-28s mean %7.3f ms  median %7.3f ms  max %7.3f ms\n", what, sum / times.size(), times[times.size() / 2],
              times.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IClassFactory* factory = bench::SlotFactory(1);
  if (factory == nullptr) return 1;

  std::vector<double> creation, destruction, destructionAfterWait;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    IBaseFilter* filter = nullptr;
    double start = Milliseconds();
    if (FAILED(factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)))) {
      std::fprintf(stderr, "creation %d failed\n", cycle);
      return 1;
    }
    creation.push_back(Milliseconds() - start);
    // Every other filter lives long enough for its device thread to sit inside a wait slice.
    if (cycle % 2 == 1) Sleep(120);
    start = Milliseconds();
    filter->Release();
    (cycle % 2 == 1 ? destructionAfterWait : destruction).push_back(Milliseconds() - start);
  }
  std::printf("%d cycles of slot 1\n", cycles);
  Print("creation", creation);
  Print("destruction at once", destruction);
  Print("destruction while waiting", destructionAfterWait);
  factory->Release();
  CoUninitialize();
  return 0;
}

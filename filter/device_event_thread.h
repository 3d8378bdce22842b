// The filter's device thread: waits for the camera's removal and reconnection events and tells
// the graph. The loop itself belongs to the filter, which owns the events.
#pragma once

#include "oslib/thread.h"

class CDeviceManagementEventThread : public oslib::Thread {
 public:
  // Longest single wait of the loop before it looks at the stop request again.
  static constexpr int kWaitSliceMs = 100;

 protected:
  void Run() override { _DeviceManagementEventThread(kWaitSliceMs); }
  // Runs on the device thread until a stop is requested; 0, or -1 when the filter was not ready.
  virtual int _DeviceManagementEventThread(int waitTime) = 0;
};

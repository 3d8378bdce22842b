// A trace sink that never blocks its caller: lines go into a bounded queue that a writer thread
// drains into a file or the debugger output. Lines that find the queue full are counted, and the
// count is written once the writer catches up.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "diag/trace.h"

namespace diag {

class QueuedTraceSink : public TraceSink {
 public:
  // An empty path sends the lines to the debugger output.
  QueuedTraceSink(const std::string& path, size_t capacity);
  ~QueuedTraceSink() override;

  bool Start();
  void Write(DWORD category, const char* text) override;
  // Waits until every queued line has been written (for tests and orderly shut-down).
  void Flush();
  // Stops the writer thread after draining the queue.
  void Stop();

 private:
  static DWORD WINAPI WriterThread(void* self);
  void DrainOnce(bool* stopRequested);
  void Emit(const std::string& line);

  std::string m_path;
  HANDLE m_file;
  HANDLE m_wake;     // auto-reset: lines are waiting
  HANDLE m_drained;  // manual-reset: the queue is empty and written
  HANDLE m_thread;
  CRITICAL_SECTION m_lock;  // guards the ring and the counters
  std::vector<std::string> m_ring;
  size_t m_head;
  size_t m_count;
  unsigned long long m_dropped;
  bool m_stop;
};

}  // namespace diag

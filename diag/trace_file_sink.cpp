/*
 * Write stamps a line and puts it in the ring, then signals m_wake; the writer thread empties the
 * ring through DrainOnce and calls Emit with m_lock released, so slow output does not hold up a
 * tracing thread. While the thread runs, m_head (the oldest line) and m_count (the lines waiting)
 * change under m_lock. Stop joins the thread before the destructor closes the handles that thread
 * uses.
 */
#include "diag/trace_file_sink.h"

#include <cstdio>

namespace diag {
namespace {

// "[ seconds.millis tid] " in front of every line, so interleaved threads can be told apart.
std::string Stamp() {
  // The first call sets the zero point. A line stamped 83456 ms later on thread 1234 starts with
  // "[    83.456  1234] ".
  static const ULONGLONG start = GetTickCount64();
  ULONGLONG elapsed = GetTickCount64() - start;
  char text[48];
  std::snprintf(text, sizeof(text), "[%6llu.%03llu %5lu] ", elapsed / 1000, elapsed % 1000,
                static_cast<unsigned long>(GetCurrentThreadId()));
  return text;
}

}  // namespace

// A capacity of 0 becomes one slot, because the ring index is taken modulo the ring size.
QueuedTraceSink::QueuedTraceSink(const std::string& path, size_t capacity)
    : m_path(path),
      m_file(INVALID_HANDLE_VALUE),
      m_wake(nullptr),
      m_drained(nullptr),
      m_thread(nullptr),
      m_ring(capacity ? capacity : 1),
      m_head(0),
      m_count(0),
      m_dropped(0),
      m_stop(false) {
  InitializeCriticalSection(&m_lock);
}

QueuedTraceSink::~QueuedTraceSink() {
  Stop();
  if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  if (m_wake) CloseHandle(m_wake);
  if (m_drained) CloseHandle(m_drained);
  DeleteCriticalSection(&m_lock);
}

bool QueuedTraceSink::Start() {
  if (!m_path.empty()) {
    m_file = CreateFileA(m_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) return false;
  }
  m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_drained = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  // Handles opened before a failure stay in their members for the destructor to close.
  if (!m_wake || !m_drained) return false;
  m_thread = CreateThread(nullptr, 0, &QueuedTraceSink::WriterThread, this, 0, nullptr);
  return m_thread != nullptr;
}

void QueuedTraceSink::Write(DWORD category, const char* text) {
  // The text is built before the lock is taken, so a failed allocation throws with the lock free
  // and the ring unchanged.
  std::string line = Stamp();
  line += text;
  if (line.empty() || line.back() != '\n') line += '\n';
  EnterCriticalSection(&m_lock);
  if (m_count == m_ring.size()) {
    ++m_dropped;
  } else {
    // With 8192 slots, head 8190 and 3 lines waiting, the new line goes to slot 8193 % 8192 = 1.
    m_ring[(m_head + m_count) % m_ring.size()].swap(line);
    ++m_count;
    ResetEvent(m_drained);
  }
  LeaveCriticalSection(&m_lock);
  SetEvent(m_wake);
}

void QueuedTraceSink::Flush() {
  if (m_thread == nullptr) return;
  SetEvent(m_wake);
  WaitForSingleObject(m_drained, 5000);
}

void QueuedTraceSink::Stop() {
  if (m_thread == nullptr) return;
  EnterCriticalSection(&m_lock);
  m_stop = true;
  LeaveCriticalSection(&m_lock);
  SetEvent(m_wake);
  WaitForSingleObject(m_thread, INFINITE);
  CloseHandle(m_thread);
  m_thread = nullptr;
}

DWORD WINAPI QueuedTraceSink::WriterThread(void* self) {
  auto* sink = static_cast<QueuedTraceSink*>(self);
  bool stop = false;
  while (!stop) {
    WaitForSingleObject(sink->m_wake, INFINITE);
    sink->DrainOnce(&stop);
  }
  return 0;
}

void QueuedTraceSink::DrainOnce(bool* stopRequested) {
  for (;;) {
    std::string line;
    unsigned long long dropped = 0;
    EnterCriticalSection(&m_lock);
    // m_stop is read only once the ring is empty, so waiting lines are written before the thread
    // ends. m_drained needs a pass that finds neither lines nor drops, by which time the last line
    // has been emitted.
    if (m_count == 0) {
      dropped = m_dropped;
      m_dropped = 0;
      *stopRequested = m_stop;
      if (dropped == 0) SetEvent(m_drained);
    } else {
      line.swap(m_ring[m_head]);
      m_head = (m_head + 1) % m_ring.size();
      --m_count;
    }
    LeaveCriticalSection(&m_lock);
    // Write ends every line with a newline, so an empty string here means that nothing was taken
    // from the ring.
    if (!line.empty()) {
      Emit(line);
      continue;
    }
    if (dropped == 0) return;
    char note[96];
    std::snprintf(note, sizeof(note), "%s... %llu trace lines dropped\n", Stamp().c_str(), dropped);
    Emit(note);
  }
}

void QueuedTraceSink::Emit(const std::string& line) {
  if (m_file == INVALID_HANDLE_VALUE) {
    OutputDebugStringA(line.c_str());
    return;
  }
  DWORD written = 0;
  WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace diag

// CAMThread: a worker thread that takes one command at a time from its owner. The owner's
// CallWorker posts a command and blocks until the worker answers it with Reply; the worker
// either blocks in GetRequest or polls with CheckRequest between units of work.
#pragma once

#include <windows.h>

#include "dshow/sync.h"

class CAMThread {
 public:
  explicit CAMThread(HRESULT* phr = nullptr);
  virtual ~CAMThread();
  CAMThread(const CAMThread&) = delete;
  CAMThread& operator=(const CAMThread&) = delete;

  // Starts the thread running ThreadProc; FALSE when one exists already or it cannot start.
  BOOL Create();
  // Posts a command and waits for the worker's reply. E_FAIL without a thread, also when the
  // thread ends before it answers.
  DWORD CallWorker(DWORD param);
  // Waits for the thread to end and forgets it.
  void Close();
  BOOL ThreadExists() const { return m_hThread != nullptr; }

  // Worker side: the pending command, waiting for one / only looking whether one is there.
  DWORD GetRequest();
  BOOL CheckRequest(DWORD* param);
  // Worker side: answers the pending command and lets CallWorker return.
  void Reply(DWORD result);
  HANDLE GetRequestHandle() const { return m_EventSend.Handle(); }
  DWORD GetRequestParam() const { return m_dwParam; }

  // Serialises owners that call into the same worker.
  CCritSec m_AccessLock;
  // For the worker's own state, as the derived class needs it.
  CCritSec m_WorkerLock;

 protected:
  virtual DWORD ThreadProc() = 0;

 private:
  static unsigned __stdcall InitialThreadProc(void* self);

  // Manual-reset: a command stays pending, visible to CheckRequest, until Reply takes it away.
  CAMEvent m_EventSend;
  CAMEvent m_EventComplete;
  DWORD m_dwParam;
  DWORD m_dwReturnVal;
  HANDLE m_hThread;
};

/*
 * A command travels through m_dwParam and m_EventSend, its answer through m_dwReturnVal and
 * m_EventComplete; each value is stored before its event is set. Close only waits, so the owner
 * must first get ThreadProc to return, usually with a command.
 */
#include "dshow/am_thread.h"

#include <objbase.h>
#include <process.h>

CAMThread::CAMThread(HRESULT* phr)
    : m_EventSend(TRUE, phr), m_EventComplete(FALSE, phr), m_dwParam(0), m_dwReturnVal(0), m_hThread(nullptr) {}

CAMThread::~CAMThread() { Close(); }

unsigned __stdcall CAMThread::InitialThreadProc(void* self) {
  // Media samples, pins and allocators are free-threaded: the worker lives in the multithreaded
  // apartment.
  HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  DWORD result = static_cast<CAMThread*>(self)->ThreadProc();
  // S_FALSE, for a thread already initialised, also counts as success and needs its own
  // CoUninitialize.
  if (SUCCEEDED(init)) CoUninitialize();
  return result;
}

BOOL CAMThread::Create() {
  CAutoLock lock(&m_AccessLock);
  if (ThreadExists()) return FALSE;
  m_EventSend.Reset();
  m_EventComplete.Reset();
  unsigned threadId = 0;
  m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &CAMThread::InitialThreadProc, this, 0, &threadId));
  return m_hThread != nullptr;
}

DWORD CAMThread::CallWorker(DWORD param) {
  CAutoLock lock(&m_AccessLock);
  if (!ThreadExists()) return static_cast<DWORD>(E_FAIL);
  m_dwParam = param;
  m_EventSend.Set();
  HANDLE waits[2] = {m_EventComplete.Handle(), m_hThread};
  // If the worker replies and exits at once, both handles are signalled; the lower index wins, so
  // the reply still counts.
  DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  if (which != WAIT_OBJECT_0) {
    // The worker is gone without answering; the command must not stay pending for the next one.
    m_EventSend.Reset();
    return static_cast<DWORD>(E_FAIL);
  }
  return m_dwReturnVal;
}

void CAMThread::Close() {
  // The exchange lets one caller take the handle, so it is waited for and closed once.
  HANDLE thread = static_cast<HANDLE>(InterlockedExchangePointer(reinterpret_cast<PVOID*>(&m_hThread), nullptr));
  if (thread != nullptr) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
}

DWORD CAMThread::GetRequest() {
  m_EventSend.Wait();
  return m_dwParam;
}

BOOL CAMThread::CheckRequest(DWORD* param) {
  if (WaitForSingleObject(m_EventSend.Handle(), 0) != WAIT_OBJECT_0) return FALSE;
  if (param != nullptr) *param = m_dwParam;
  return TRUE;
}

void CAMThread::Reply(DWORD result) {
  m_dwReturnVal = result;
  // The command is cleared before the caller wakes; in the opposite order this reset could wipe
  // out the next command.
  m_EventSend.Reset();
  m_EventComplete.Set();
}

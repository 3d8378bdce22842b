#include "dshow/source_stream.h"

#include <evcode.h>
#include <vfwmsgs.h>

CSourceStream::CSourceStream(LPCTSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName)
    : CAMThread(phr), CBaseOutputPin(objectName, filter, filter->pStateLock(), phr, pinName), m_pFilter(filter) {
  HRESULT hr = filter->AddPin(this);
  if (FAILED(hr) && phr != nullptr) *phr = hr;
}

CSourceStream::~CSourceStream() { m_pFilter->RemovePin(this); }

HRESULT CSourceStream::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  return GetMediaType(type);
}

HRESULT CSourceStream::GetMediaType(CMediaType*) { return E_UNEXPECTED; }

HRESULT CSourceStream::CheckMediaType(const CMediaType* type) {
  if (type == nullptr) return E_POINTER;
  CAutoLock lock(m_pFilter->pStateLock());
  CMediaType mine;
  HRESULT hr = GetMediaType(&mine);
  if (FAILED(hr)) return E_FAIL;
  return mine == *type ? S_OK : E_FAIL;
}

HRESULT CSourceStream::Active() {
  CAutoLock lock(m_pFilter->pStateLock());
  if (m_pFilter->IsActive()) return S_FALSE;
  if (!IsConnected()) return S_OK;
  HRESULT hr = CBaseOutputPin::Active();
  if (FAILED(hr)) return hr;
  if (!Create()) {
    CBaseOutputPin::Inactive();
    return E_FAIL;
  }
  hr = SendCommand(CMD_INIT);
  if (SUCCEEDED(hr)) hr = SendCommand(CMD_PAUSE);
  if (FAILED(hr)) {
    // The thread has ended after a failed OnThreadCreate (or is told to): nothing stays running.
    SendCommand(CMD_EXIT);
    Close();
    CBaseOutputPin::Inactive();
  }
  return hr;
}

HRESULT CSourceStream::Inactive() {
  CAutoLock lock(m_pFilter->pStateLock());
  if (!IsConnected()) return S_OK;
  // Decommitting first releases a thread that waits in GetDeliveryBuffer.
  HRESULT hr = CBaseOutputPin::Inactive();
  if (ThreadExists()) {
    SendCommand(CMD_STOP);
    SendCommand(CMD_EXIT);
    Close();
  }
  return FAILED(hr) && hr != VFW_E_NO_ALLOCATOR ? hr : S_OK;
}

BOOL CSourceStream::CheckRequest(Command* command) {
  DWORD param = 0;
  if (!CAMThread::CheckRequest(&param)) return FALSE;
  *command = static_cast<Command>(param);
  return TRUE;
}

DWORD CSourceStream::ThreadProc() {
  DWORD command;
  do {
    command = GetRequest();
    if (command != CMD_INIT) Reply(static_cast<DWORD>(E_UNEXPECTED));
  } while (command != CMD_INIT);

  HRESULT hr = OnThreadCreate();
  if (FAILED(hr)) {
    OnThreadDestroy();
    Reply(static_cast<DWORD>(hr));
    return 1;
  }
  Reply(S_OK);

  do {
    command = GetRequest();
    switch (command) {
      case CMD_PAUSE:
      case CMD_RUN:
        Reply(S_OK);
        DoBufferProcessingLoop();
        break;
      case CMD_STOP:
      case CMD_EXIT:
        Reply(S_OK);
        break;
      default:
        Reply(static_cast<DWORD>(E_NOTIMPL));
        break;
    }
  } while (command != CMD_EXIT);

  OnThreadDestroy();
  return 0;
}

HRESULT CSourceStream::DoBufferProcessingLoop() {
  OnThreadStartPlay();
  Command command = CMD_STOP;
  do {
    while (!CheckRequest(&command)) {
      IMediaSample* sample = nullptr;
      HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
      if (FAILED(hr) || sample == nullptr) {
        // A decommitted allocator: the stop command is on its way.
        Sleep(1);
        continue;
      }
      hr = FillBuffer(sample);
      if (hr == S_OK) {
        hr = Deliver(sample);
        sample->Release();
        if (hr == S_OK) continue;
        // Downstream wants no more samples. A filter that stops before us (as Wine stops the
        // graph downstream first) answers VFW_E_WRONG_STATE: that is the end of the stream, not
        // an error. S_FALSE asks us to stop pushing until the next activation.
        if (FAILED(hr) && hr != VFW_E_WRONG_STATE) m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
        return S_OK;
      }
      sample->Release();
      DeliverEndOfStream();
      if (hr == S_FALSE) return S_OK;
      m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
      return hr;
    }
    // Pause and run go on streaming; every command gets its answer.
    if (command == CMD_RUN || command == CMD_PAUSE) {
      Reply(S_OK);
    } else if (command != CMD_STOP) {
      Reply(static_cast<DWORD>(E_UNEXPECTED));
    }
  } while (command != CMD_STOP);
  return S_FALSE;
}

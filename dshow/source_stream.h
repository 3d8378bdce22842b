// CSourceStream: an output pin of a CSource with its own streaming thread. While the filter is
// active the thread asks for a delivery buffer, lets FillBuffer fill it and delivers it, until
// FillBuffer answers S_FALSE (end of stream) or fails (stream aborted), or the filter stops.
#pragma once

#include "dshow/am_thread.h"
#include "dshow/output_pin.h"
#include "dshow/source.h"

class CSourceStream : public CAMThread, public CBaseOutputPin {
 public:
  CSourceStream(LPCTSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName);
  ~CSourceStream() override;

  // Starts the streaming thread (OnThreadCreate) and its buffer loop; refuses when already active.
  HRESULT Active() override;
  // Decommits the allocator, then stops and ends the streaming thread (OnThreadDestroy).
  HRESULT Inactive() override;

  // Position 0 is the single-argument GetMediaType; there are no others.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // Accepts exactly the type of the single-argument GetMediaType.
  HRESULT CheckMediaType(const CMediaType* type) override;
  virtual HRESULT GetMediaType(CMediaType* type);

 protected:
  enum Command : DWORD { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };

  // Fills one sample: S_OK to deliver it, S_FALSE to end the stream, a failure to abort it.
  virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
  // Once on the streaming thread when it starts; a failure refuses the activation.
  virtual HRESULT OnThreadCreate() { return S_OK; }
  // Once when the thread ends, also after a failed OnThreadCreate.
  virtual HRESULT OnThreadDestroy() { return S_OK; }
  // At the start of every buffer loop; the result is not looked at.
  virtual HRESULT OnThreadStartPlay() { return S_OK; }

  DWORD ThreadProc() override;
  virtual HRESULT DoBufferProcessingLoop();

  HRESULT SendCommand(Command command) { return static_cast<HRESULT>(CallWorker(command)); }
  BOOL CheckRequest(Command* command);

  CSource* m_pFilter;
};

// A media sample of the camera memory allocator: it has no bytes of its own, only the camera
// memory the allocator lends it (read-only for everyone downstream), and its last release hands
// it back to the allocator instead of deleting it.
//
// Threads: the allocator binds and resets it under its own lock; between GetBuffer and delivery
// the streaming thread alone writes its properties, afterwards the downstream filters that hold
// it read them, as every media sample is used: one owner at a time, no lock of its own.
#pragma once

#include <windows.h>
#include <dshow.h>

class CCameraMemoryAllocator;

class CCameraMemorySample : public IMediaSample {
 public:
  // The allocator owns the sample and outlives it.
  explicit CCameraMemorySample(CCameraMemoryAllocator* allocator) : m_allocator(allocator) {}
  CCameraMemorySample(const CCameraMemorySample&) = delete;
  CCameraMemorySample& operator=(const CCameraMemorySample&) = delete;
  virtual ~CCameraMemorySample();

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // GetPointer answers VFW_E_BUFFER_NOTSET until a memory is lent; SetActualDataLength takes no
  // more than the memory holds.
  STDMETHODIMP GetPointer(BYTE** buffer) override;
  STDMETHODIMP_(long) GetSize() override;
  STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  STDMETHODIMP IsSyncPoint() override;
  STDMETHODIMP SetSyncPoint(BOOL syncPoint) override;
  STDMETHODIMP IsPreroll() override;
  STDMETHODIMP SetPreroll(BOOL preroll) override;
  STDMETHODIMP_(long) GetActualDataLength() override;
  STDMETHODIMP SetActualDataLength(long length) override;
  STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override;
  STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override;
  STDMETHODIMP IsDiscontinuity() override;
  STDMETHODIMP SetDiscontinuity(BOOL discontinuity) override;
  STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* end) override;
  STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* end) override;

  // The allocator's, under its lock. Handing out: one reference, no memory, nothing set.
  void HandOut();
  void Bind(BYTE* data, long size);
  void Unbind();

 private:
  void ClearType();

  CCameraMemoryAllocator* const m_allocator;
  volatile LONG m_refs = 0;
  BYTE* m_data = nullptr;
  long m_size = 0;
  long m_actual = 0;
  REFERENCE_TIME m_start = 0;
  REFERENCE_TIME m_end = 0;
  bool m_startSet = false;
  bool m_endSet = false;
  LONGLONG m_mediaStart = 0;
  LONGLONG m_mediaEnd = 0;
  bool m_mediaTimeSet = false;
  bool m_syncPoint = false;
  bool m_preroll = false;
  bool m_discontinuity = false;
  AM_MEDIA_TYPE* m_type = nullptr;  // a format change announced with the sample; owned
};

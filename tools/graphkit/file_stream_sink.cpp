/*
 * Provides a filter with one input pin that is also an IStream on a file. Bytes arrive either as
 * samples through Receive or by direct stream calls, and both ways use the same handle and so
 * share one file position. CreateFileStreamSink opens the file and passes the handle to the
 * filter, which shares it with its pin and closes it when destroyed.
 */
#include "tools/graphkit/file_stream_sink.h"

#include <new>

#include "dshow/base_filter.h"
#include "dshow/base_pin.h"
#include "tools/graphkit/upstream_allocator_input.h"

namespace graphkit {
namespace {

// {8F0E0C71-4E53-4B8F-A7D2-51C3E9A0F701}
const CLSID CLSID_FileStreamSink = {0x8f0e0c71, 0x4e53, 0x4b8f, {0xa7, 0xd2, 0x51, 0xc3, 0xe9, 0xa0, 0xf7, 0x01}};

class CFileStreamSink;

class CFileStreamPin : public CBasePin, public CUpstreamAllocatorInput, public IStream {
 public:
  CFileStreamPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, HANDLE file)
      : CBasePin(TEXT("File stream pin"), filter, lock, phr, L"Input", PINDIR_INPUT), m_hFile(file) {}

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // The pin has several COM bases, so each cast selects the base whose method table the caller
    // expects.
    if (IsEqualIID(riid, IID_IMemInputPin)) return GetInterface(static_cast<IMemInputPin*>(this), ppv);
    // IStream derives from ISequentialStream, so one pointer answers for both.
    if (IsEqualIID(riid, IID_IStream) || IsEqualIID(riid, IID_ISequentialStream))
      return GetInterface(static_cast<IStream*>(this), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
  }

  HRESULT CheckMediaType(const CMediaType* type) override {
    // Only the major type is compared; the subtype is left open.
    return IsEqualGUID(*type->Type(), MEDIATYPE_Stream) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }

  // IMemInputPin: samples carry their byte offset in the start time, as with the File Writer.
  STDMETHODIMP Receive(IMediaSample* sample) override {
    if (sample == nullptr) return E_POINTER;
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr)) return hr;
    REFERENCE_TIME start = 0, stop = 0;
    // A sample that starts at 2048 with 512 bytes of data fills bytes 2048 to 2559. One without
    // times is written at the current position.
    if (SUCCEEDED(sample->GetTime(&start, &stop))) {
      LARGE_INTEGER offset;
      offset.QuadPart = start;
      hr = Seek(offset, STREAM_SEEK_SET, nullptr);
      if (FAILED(hr)) return hr;
    }
    return Write(data, static_cast<ULONG>(sample->GetActualDataLength()), nullptr);
  }

  // ISequentialStream / IStream over the file.
  STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override {
    DWORD done = 0;
    if (buffer == nullptr) return STG_E_INVALIDPOINTER;
    if (!ReadFile(m_hFile, buffer, size, &done, nullptr)) return STG_E_READFAULT;
    if (read != nullptr) *read = done;
    // ReadFile succeeds with fewer bytes at the end of the file: asking for 16 with 10 left gives
    // S_FALSE and a count of 10.
    return done == size ? S_OK : S_FALSE;
  }
  STDMETHODIMP Write(const void* buffer, ULONG size, ULONG* written) override {
    DWORD done = 0;
    if (buffer == nullptr) return STG_E_INVALIDPOINTER;
    if (!WriteFile(m_hFile, buffer, size, &done, nullptr)) return STG_E_WRITEFAULT;
    // The count is stored before a short write is reported, so the caller learns how much went
    // out.
    if (written != nullptr) *written = done;
    return done == size ? S_OK : STG_E_MEDIUMFULL;
  }
  STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    static const DWORD kMethods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    // The origins 0, 1 and 2 index the table above; this check keeps the index in range.
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    LARGE_INTEGER reached;
    if (!SetFilePointerEx(m_hFile, move, &reached, kMethods[origin])) return STG_E_SEEKERROR;
    if (position != nullptr) position->QuadPart = static_cast<ULONGLONG>(reached.QuadPart);
    return S_OK;
  }
  STDMETHODIMP SetSize(ULARGE_INTEGER size) override {
    // SetEndOfFile cuts or extends at the current position, hence the order: note the position,
    // move, set the end, move back. From position 100 with a new size of 40, the file ends at 40
    // and the position returns to 100. A failed move stops the chain before the file is cut at the
    // wrong place.
    LARGE_INTEGER here = {}, target;
    target.QuadPart = static_cast<LONGLONG>(size.QuadPart);
    // The position stays where it was, as IStream::SetSize asks.
    if (!SetFilePointerEx(m_hFile, here, &here, FILE_CURRENT) ||
        !SetFilePointerEx(m_hFile, target, nullptr, FILE_BEGIN) || !SetEndOfFile(m_hFile) ||
        !SetFilePointerEx(m_hFile, here, nullptr, FILE_BEGIN))
      return STG_E_MEDIUMFULL;
    return S_OK;
  }
  STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP Commit(DWORD) override { return FlushFileBuffers(m_hFile) ? S_OK : STG_E_WRITEFAULT; }
  STDMETHODIMP Revert() override { return E_NOTIMPL; }
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP Stat(STATSTG* stat, DWORD) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    // Only type and size are filled in. The name stays null, so the caller has no string to free.
    ZeroMemory(stat, sizeof(*stat));
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size)) return STG_E_ACCESSDENIED;
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    return S_OK;
  }
  STDMETHODIMP Clone(IStream** clone) override {
    if (clone != nullptr) *clone = nullptr;
    return E_NOTIMPL;
  }

 private:
  // Belongs to the filter; the pin must not close it.
  HANDLE m_hFile;
};

class CFileStreamSink : public CBaseFilter {
 public:
  CFileStreamSink(HANDLE file, HRESULT* phr)
      : CBaseFilter(TEXT("File stream sink"), nullptr, &m_lock, CLSID_FileStreamSink, phr),
        m_hFile(file),
        m_pin(this, &m_lock, phr, file) {}
  // The pin is a member of the filter, so it never outlives the handle by more than this
  // destructor.
  ~CFileStreamSink() override { CloseHandle(m_hFile); }

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }

 private:
  // Members are built in order of declaration, so the lock exists before the pin that is given its
  // address.
  CCritSec m_lock;
  HANDLE m_hFile;
  CFileStreamPin m_pin;
};

}  // namespace

HRESULT CreateFileStreamSink(const wchar_t* path, IBaseFilter** sink) {
  if (path == nullptr || sink == nullptr) return E_POINTER;
  *sink = nullptr;
  // Read access is needed for the stream's Read; the share mode lets others open the file for
  // reading meanwhile.
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  HRESULT hr = S_OK;
  auto* filter = new (std::nothrow) CFileStreamSink(file, &hr);
  if (filter == nullptr) {
    // Without a filter the handle still belongs to this function. Once the filter exists, its
    // destructor closes the file, so the paths below must not.
    CloseHandle(file);
    return E_OUTOFMEMORY;
  }
  // A temporary reference for the time of the query. On success the caller's reference remains
  // after the release below; on failure that release destroys the filter and closes the file.
  filter->NonDelegatingAddRef();
  if (SUCCEEDED(hr)) hr = filter->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(sink));
  filter->NonDelegatingRelease();
  return hr;
}

}  // namespace graphkit

// CMediaType: an AM_MEDIA_TYPE that owns its format block (task allocator) and its format
// object, plus the free functions that handle bare AM_MEDIA_TYPEs the same way.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <amvideo.h>

#include <memory>

// Frees the format block and releases the format object; the structure itself stays.
void WINAPI FreeMediaType(AM_MEDIA_TYPE& type);
// FreeMediaType, then frees the structure (allocated with CoTaskMemAlloc). Accepts null.
void WINAPI DeleteMediaType(AM_MEDIA_TYPE* type);
// Deep copy into an uninitialised target: E_OUTOFMEMORY (target zeroed) when the block cannot
// be allocated.
HRESULT WINAPI CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// A deep copy allocated with CoTaskMemAlloc, for handing to a caller who frees it with
// DeleteMediaType; null when out of memory.
AM_MEDIA_TYPE* WINAPI CreateMediaType(const AM_MEDIA_TYPE* source);

// Owns a media type from the task allocator (a copy handed out, an enumerator's entry) and deletes
// it with DeleteMediaType on every way out.
struct MediaTypeDeleter {
  void operator()(AM_MEDIA_TYPE* type) const { DeleteMediaType(type); }
};
using MediaTypePtr = std::unique_ptr<AM_MEDIA_TYPE, MediaTypeDeleter>;

// Equal in major type, subtype, format type, format size and every byte of the format block.
bool MediaTypesEqual(const AM_MEDIA_TYPE& first, const AM_MEDIA_TYPE& second);
// The candidate meets every part the partial type specifies: the GUIDs that are not GUID_NULL,
// and the format block when a format type is given.
bool MediaTypeMatchesPartial(const AM_MEDIA_TYPE& candidate, const AM_MEDIA_TYPE& partial);

// Bytes of a DIB with rows padded to 4 bytes: ((width × bits + 31) / 32) × 4 × |height|.
DWORD GetBitmapSize(const BITMAPINFOHEADER* header);

class CMediaType : public AM_MEDIA_TYPE {
 public:
  CMediaType();
  explicit CMediaType(const GUID* majortype);
  CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr = nullptr);
  CMediaType(const CMediaType& source, HRESULT* phr = nullptr);
  ~CMediaType();

  CMediaType& operator=(const CMediaType& source);
  CMediaType& operator=(const AM_MEDIA_TYPE& source);
  bool operator==(const CMediaType& other) const { return MediaTypesEqual(*this, other); }
  bool operator!=(const CMediaType& other) const { return !MediaTypesEqual(*this, other); }

  // Deep copy; on failure this type is left empty and E_OUTOFMEMORY returned.
  HRESULT Set(const AM_MEDIA_TYPE& source);
  // A major type is set.
  BOOL IsValid() const { return !IsEqualGUID(majortype, GUID_NULL); }

  const GUID* Type() const { return &majortype; }
  void SetType(const GUID* type) { majortype = *type; }
  const GUID* Subtype() const { return &subtype; }
  void SetSubtype(const GUID* type) { subtype = *type; }
  const GUID* FormatType() const { return &formattype; }
  void SetFormatType(const GUID* type) { formattype = *type; }

  BOOL IsFixedSize() const { return bFixedSizeSamples; }
  BOOL IsTemporalCompressed() const { return bTemporalCompression; }
  ULONG GetSampleSize() const { return bFixedSizeSamples ? lSampleSize : 0; }
  // A size of 0 makes the samples variable-sized.
  void SetSampleSize(ULONG size);
  void SetVariableSize() { bFixedSizeSamples = FALSE; }
  void SetTemporalCompression(BOOL compressed) { bTemporalCompression = compressed; }

  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // Replaces the format block by a copy of the given bytes.
  BOOL SetFormat(const BYTE* format, ULONG length);
  // A zeroed format block of the given size (the old one freed); null when out of memory.
  BYTE* AllocFormatBuffer(ULONG length);
  // Grows or shrinks the block keeping its leading bytes; null (block unchanged) when out of memory.
  BYTE* ReallocFormatBuffer(ULONG length);
  void ResetFormatBuffer();
  // Makes the fields an empty type (no GUIDs, fixed-size samples of size 1, no format) without
  // freeing anything: for structures that hold nothing yet.
  void InitMediaType();

  BOOL MatchesPartial(const CMediaType* partial) const { return MediaTypeMatchesPartial(*this, *partial); }
  // Major type or format type GUID_NULL.
  BOOL IsPartiallySpecified() const;
};

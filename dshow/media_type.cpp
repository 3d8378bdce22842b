/*
 * Manages the two owned parts of a media type, the format block from the task allocator and the
 * reference in pUnk, for bare structures and for CMediaType alike. A copy duplicates the block and
 * adds a reference, so each copy must be freed on its own. CMediaType builds on the free
 * functions: Set copies the source before it frees the old contents, and the destructor frees what
 * is left. The comparisons and the bitmap size only read fields and take no ownership.
 */
#include "dshow/media_type.h"

#include <objbase.h>

#include <cstring>
#include <cstdlib>

void WINAPI FreeMediaType(AM_MEDIA_TYPE& type) {
  if (type.cbFormat != 0 || type.pbFormat != nullptr) {
    CoTaskMemFree(type.pbFormat);
    // Clearing the fields after freeing means a second call finds nothing left to free.
    type.cbFormat = 0;
    type.pbFormat = nullptr;
  }
  if (type.pUnk != nullptr) {
    type.pUnk->Release();
    type.pUnk = nullptr;
  }
}

void WINAPI DeleteMediaType(AM_MEDIA_TYPE* type) {
  if (type == nullptr) return;
  FreeMediaType(*type);
  CoTaskMemFree(type);
}

HRESULT WINAPI CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
  if (target == nullptr || source == nullptr) return E_POINTER;
  // Copying a type onto itself would overwrite pbFormat with the new block and lose the old one.
  if (target == source) return S_OK;
  *target = *source;
  if (source->cbFormat != 0 && source->pbFormat != nullptr) {
    target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
    if (target->pbFormat == nullptr) {
      // The structure copy has already brought over the source's pUnk without a reference; zeroing
      // keeps a later FreeMediaType from releasing it.
      ZeroMemory(target, sizeof(*target));
      return E_OUTOFMEMORY;
    }
    std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
  } else {
    // A size without a block, or a block without a size, is copied as no format at all.
    target->cbFormat = 0;
    target->pbFormat = nullptr;
  }
  if (target->pUnk != nullptr) target->pUnk->AddRef();
  return S_OK;
}

AM_MEDIA_TYPE* WINAPI CreateMediaType(const AM_MEDIA_TYPE* source) {
  if (source == nullptr) return nullptr;
  auto* copy = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (copy == nullptr) return nullptr;
  if (FAILED(CopyMediaType(copy, source))) {
    // Freeing the structure is enough, because a failed CopyMediaType leaves nothing owned inside
    // it.
    CoTaskMemFree(copy);
    return nullptr;
  }
  return copy;
}

namespace {

bool FormatBlocksEqual(const AM_MEDIA_TYPE& first, const AM_MEDIA_TYPE& second) {
  if (first.cbFormat != second.cbFormat) return false;
  if (first.cbFormat == 0) return true;
  // With equal nonzero sizes, a missing block matches only another missing block.
  if (first.pbFormat == nullptr || second.pbFormat == nullptr) return first.pbFormat == second.pbFormat;
  return std::memcmp(first.pbFormat, second.pbFormat, first.cbFormat) == 0;
}

bool SpecifiedAndDifferent(const GUID& wanted, const GUID& actual) {
  return !IsEqualGUID(wanted, GUID_NULL) && !IsEqualGUID(wanted, actual);
}

}  // namespace

bool MediaTypesEqual(const AM_MEDIA_TYPE& first, const AM_MEDIA_TYPE& second) {
  return IsEqualGUID(first.majortype, second.majortype) && IsEqualGUID(first.subtype, second.subtype) &&
         IsEqualGUID(first.formattype, second.formattype) && FormatBlocksEqual(first, second);
}

bool MediaTypeMatchesPartial(const AM_MEDIA_TYPE& candidate, const AM_MEDIA_TYPE& partial) {
  if (SpecifiedAndDifferent(partial.majortype, candidate.majortype)) return false;
  if (SpecifiedAndDifferent(partial.subtype, candidate.subtype)) return false;
  // Without a format type in the partial type, its format block is ignored even if it has one.
  if (IsEqualGUID(partial.formattype, GUID_NULL)) return true;
  return IsEqualGUID(partial.formattype, candidate.formattype) && FormatBlocksEqual(partial, candidate);
}

DWORD GetBitmapSize(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return 0;
  // Rows round up to whole 32-bit units: width 3 at 24 bits gives (72 + 31) / 32 = 3 units, or 12
  // bytes. A top-down height of -2 counts as 2, so the result is 24.
  const LONGLONG rowBytes = ((static_cast<LONGLONG>(header->biWidth) * header->biBitCount + 31) / 32) * 4;
  const LONGLONG height = header->biHeight < 0 ? -static_cast<LONGLONG>(header->biHeight) : header->biHeight;
  const LONGLONG size = rowBytes * height;
  return size < 0 || size > 0xFFFFFFFFLL ? 0 : static_cast<DWORD>(size);
}

CMediaType::CMediaType() : AM_MEDIA_TYPE() { InitMediaType(); }

CMediaType::CMediaType(const GUID* type) : AM_MEDIA_TYPE() {
  InitMediaType();
  majortype = *type;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr) : AM_MEDIA_TYPE() {
  InitMediaType();
  HRESULT hr = Set(source);
  // phr is written only on failure, so the caller must set it to a success code beforehand.
  if (FAILED(hr) && phr != nullptr) *phr = hr;
}

CMediaType::CMediaType(const CMediaType& source, HRESULT* phr) : AM_MEDIA_TYPE() {
  InitMediaType();
  HRESULT hr = Set(source);
  if (FAILED(hr) && phr != nullptr) *phr = hr;
}

CMediaType::~CMediaType() { FreeMediaType(*this); }

CMediaType& CMediaType::operator=(const CMediaType& source) {
  Set(source);
  return *this;
}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& source) {
  Set(source);
  return *this;
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source) {
  if (&source == static_cast<AM_MEDIA_TYPE*>(this)) return S_OK;
  // A bare structure without a destructor: the plain assignment below hands its block and
  // reference to this type.
  AM_MEDIA_TYPE copy;
  HRESULT hr = CopyMediaType(&copy, &source);
  // Freed only after the copy is made, since source may share this type's format block, as a bare
  // structure copy of it would.
  FreeMediaType(*this);
  if (FAILED(hr)) {
    InitMediaType();
    return hr;
  }
  *static_cast<AM_MEDIA_TYPE*>(this) = copy;
  return S_OK;
}

void CMediaType::SetSampleSize(ULONG size) {
  if (size == 0) {
    // lSampleSize keeps its old value here, but GetSampleSize reports 0 while the samples are
    // variable-sized.
    SetVariableSize();
  } else {
    bFixedSizeSamples = TRUE;
    lSampleSize = size;
  }
}

BOOL CMediaType::SetFormat(const BYTE* format, ULONG length) {
  if (length != 0 && format == nullptr) return FALSE;
  // The given bytes must not lie in this type's own block, which is zeroed or freed here before
  // they are copied.
  BYTE* block = AllocFormatBuffer(length);
  if (length != 0 && block == nullptr) return FALSE;
  if (length != 0) std::memcpy(block, format, length);
  return TRUE;
}

BYTE* CMediaType::AllocFormatBuffer(ULONG length) {
  if (length == 0) {
    ResetFormatBuffer();
    return nullptr;
  }
  if (length == cbFormat && pbFormat != nullptr) {
    ZeroMemory(pbFormat, length);
    return pbFormat;
  }
  auto* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
  // The old block is still in place at this point, so a failed allocation changes nothing.
  if (block == nullptr) return nullptr;
  ZeroMemory(block, length);
  CoTaskMemFree(pbFormat);
  pbFormat = block;
  cbFormat = length;
  return block;
}

BYTE* CMediaType::ReallocFormatBuffer(ULONG length) {
  if (length == 0) {
    ResetFormatBuffer();
    return nullptr;
  }
  auto* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
  if (block == nullptr) return nullptr;
  ZeroMemory(block, length);
  // Growing from 40 to 44 bytes keeps all 40 and leaves the last 4 zero; shrinking from 44 to 40
  // keeps the first 40.
  if (pbFormat != nullptr) std::memcpy(block, pbFormat, cbFormat < length ? cbFormat : length);
  CoTaskMemFree(pbFormat);
  pbFormat = block;
  cbFormat = length;
  return block;
}

void CMediaType::ResetFormatBuffer() {
  CoTaskMemFree(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
}

void CMediaType::InitMediaType() {
  majortype = GUID_NULL;
  subtype = GUID_NULL;
  formattype = GUID_NULL;
  bFixedSizeSamples = TRUE;
  bTemporalCompression = FALSE;
  lSampleSize = 1;
  pUnk = nullptr;
  cbFormat = 0;
  pbFormat = nullptr;
}

BOOL CMediaType::IsPartiallySpecified() const {
  // A GUID_NULL subtype alone does not make the type partial.
  return IsEqualGUID(majortype, GUID_NULL) || IsEqualGUID(formattype, GUID_NULL);
}

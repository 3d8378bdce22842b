// Events, live capture, image memories and the capture sequence.
#include <initializer_list>

#include "camera/tarn.h"

namespace {

// Passed to tn_CaptureVideo in place of a wait mode, this asks for the live state and starts
// nothing.
constexpr INT kGetLive = 0x8000;

void ZeroIfGiven(INT* value) {
  if (value != nullptr) *value = 0;
}

}  // namespace

int CTarn::InitEvent(HANDLE event, UINT kind) {
  return PassThrough(-1, &TnEntryPoints::tn_InitEvent, event, static_cast<INT>(kind));
}
int CTarn::EnableEvent(UINT kind) { return PassThrough(-1, &TnEntryPoints::tn_EnableEvent, static_cast<INT>(kind)); }
int CTarn::DisableEvent(UINT kind) { return PassThrough(-1, &TnEntryPoints::tn_DisableEvent, static_cast<INT>(kind)); }
int CTarn::ExitEvent(UINT kind) { return PassThrough(-1, &TnEntryPoints::tn_ExitEvent, static_cast<INT>(kind)); }
int CTarn::EnableMessage(UINT kind, HWND window) {
  return PassThrough(-1, &TnEntryPoints::tn_EnableMessage, static_cast<INT>(kind), window);
}

int CTarn::CaptureVideo(INT wait) { return PassThrough(1, &TnEntryPoints::tn_CaptureVideo, wait); }
int CTarn::StopLiveVideo(INT wait) { return PassThrough(1, &TnEntryPoints::tn_StopLiveVideo, wait); }
int CTarn::FreezeVideo(INT wait) { return PassThrough(1, &TnEntryPoints::tn_FreezeVideo, wait); }
// Without a camera the library is not asked. A zero or negative answer counts as not live, so an
// error reads the same as a stopped camera.
bool CTarn::IsLive() const { return m_hCam && Invoke(&TnEntryPoints::tn_CaptureVideo, kGetLive) > 0; }
int CTarn::ForceTrigger() { return PassThrough(1, &TnEntryPoints::tn_ForceTrigger); }

// A failed query also gives 0, so the caller cannot tell it from a capture that has not started.
INT CTarn::HasVideoStarted() const {
  INT started = 0;
  return Succeeds(&TnEntryPoints::tn_HasVideoStarted, &started) ? started : 0;
}

// The address and the id together name the memory in the later calls, so the caller has to keep
// both.
int CTarn::AllocImageMem(UINT width, UINT height, UINT bitsPerPixel, char** address, INT* memoryId) {
  return PassThrough(1, &TnEntryPoints::tn_AllocImageMem, static_cast<INT>(width), static_cast<INT>(height),
                     static_cast<INT>(bitsPerPixel), address, memoryId);
}

int CTarn::SetAllocatedImageMem(UINT width, UINT height, UINT bitsPerPixel, char* address, INT* memoryId) {
  return PassThrough(1, &TnEntryPoints::tn_SetAllocatedImageMem, static_cast<INT>(width), static_cast<INT>(height),
                     static_cast<INT>(bitsPerPixel), address, memoryId);
}

int CTarn::FreeImageMem(char* address, INT memoryId) {
  if (!m_hCam) return 1;
  // Freeing a memory that was never allocated succeeds without a library call, which lets cleanup
  // code run unconditionally. Only the pair of null and 0 is treated this way; with just one of
  // them empty the library decides.
  if (address == nullptr && memoryId == 0) return 0;
  return Invoke(&TnEntryPoints::tn_FreeImageMem, address, memoryId);
}

int CTarn::InquireImageMem(char* address, INT memoryId, INT* width, INT* height, INT* bitsPerPixel, INT* pitch) {
  // Here one missing half of the pair is enough to refuse. The outputs are zeroed first so that a
  // caller who ignores the status does not read leftovers, and any of them may be null on this
  // path.
  if (!m_hCam || address == nullptr || memoryId == 0) {
    for (INT* output : {width, height, bitsPerPixel, pitch}) ZeroIfGiven(output);
    return m_hCam ? kTnInvalidMemory : 1;
  }
  return Invoke(&TnEntryPoints::tn_InquireImageMem, address, memoryId, width, height, bitsPerPixel, pitch);
}

// No size is passed along, so the caller must make destination large enough for the whole image.
int CTarn::CopyImageMem(char* address, INT memoryId, char* destination) {
  return PassThrough(1, &TnEntryPoints::tn_CopyImageMem, address, memoryId, destination);
}

int CTarn::GetActiveImageMem(char** address, INT* memoryId) {
  return PassThrough(1, &TnEntryPoints::tn_GetActiveImageMem, address, memoryId);
}

bool CTarn::ClearSequence() { return Succeeds(&TnEntryPoints::tn_ClearSequence); }

// The library takes the address first here, but the id first in tn_LockSeqBuf and tn_UnlockSeqBuf.
// The methods of this class take the id first in all three.
bool CTarn::AddToSequence(UINT memoryId, char* address) {
  return Succeeds(&TnEntryPoints::tn_AddToSequence, address, static_cast<INT>(memoryId));
}

// The library reports the memory being filled and the last one together; only the last is handed
// on. Null means that the call failed or that the library named no last memory.
char* CTarn::GetLastSeqBuf() const {
  INT number = 0;
  char* current = nullptr;
  char* last = nullptr;
  return Succeeds(&TnEntryPoints::tn_GetActSeqBuf, &number, &current, &last) ? last : nullptr;
}

bool CTarn::LockSeqBuf(UINT memoryId, char* address) {
  return Succeeds(&TnEntryPoints::tn_LockSeqBuf, static_cast<INT>(memoryId), address);
}

bool CTarn::UnlockSeqBuf(UINT memoryId, char* address) {
  return Succeeds(&TnEntryPoints::tn_UnlockSeqBuf, static_cast<INT>(memoryId), address);
}

// The library fills two counters in one call and the second is dropped. A failure gives 0, the
// same as a count that has not moved.
INT CTarn::GetVsyncCount() const {
  LONG count = 0;
  LONG completed = 0;
  return Succeeds(&TnEntryPoints::tn_GetVsyncCount, &count, &completed) ? static_cast<INT>(count) : 0;
}

/*
 * Lends camera-registered memory blocks to downstream filters as media samples, with no copying.
 * Create builds an allocator that either has its whole ring registered or does not exist. After
 * that a frame takes one path: GetBuffer hands out an empty sample, Lend binds a locked block to
 * it, and the sample's last Release comes back through ReleaseBuffer, which unlocks the block.
 * Blocks and samples are separate pools joined only while lent, through Slot::block and
 * Block::lentTo, which are set and cleared together under m_lock. Retire and DetachCamera wind the
 * ring down while samples may still be out.
 */
#include "pin/camera_memory_allocator.h"

#include <vfwmsgs.h>

#include <new>

#include "camera/tarn.h"
#include "diag/trace.h"

namespace {

constexpr const char kName[] = "CCameraMemoryAllocator";
// VirtualAlloc's blocks start on a page, and each camera memory one page into its block: any
// alignment that divides a page holds, and the page before the memory is room for a prefix that
// downstream writes its own headers into (Wine's AVI Mux asks for one), never the camera.
constexpr long kBlockAlignment = 4096;

}  // namespace

CCameraMemoryAllocator::CCameraMemoryAllocator(CTarn* camera, const Geometry& geometry, int traceNumber)
    : CUnknown(nullptr, nullptr),
      m_geometry(geometry),
      m_bytes(geometry.pitch * geometry.height),
      m_traceNumber(traceNumber),
      m_camera(camera) {}

// Each sample out holds a reference, so no block is lent by the time this runs. Blocks still
// registered are freed at the camera if it is still attached.
CCameraMemoryAllocator::~CCameraMemoryAllocator() {
  CAutoLock lock(&m_lock);
  for (Block& block : m_blocks) Forget(block);
}

HRESULT CCameraMemoryAllocator::Create(CTarn* camera, const Geometry& geometry, int traceNumber,
                                       CCameraMemoryAllocator** allocator) {
  if (camera == nullptr || allocator == nullptr) return E_POINTER;
  *allocator = nullptr;
  // Dividing instead of multiplying keeps the test itself from overflowing. With a height of 1024
  // the largest pitch let through is 2097151; 2097152 would make m_bytes 2^31, one more than a
  // LONG holds.
  if (geometry.width <= 0 || geometry.height <= 0 || geometry.pitch <= 0 || geometry.pitch > MAXLONG / geometry.height)
    return E_INVALIDARG;
  CCameraMemoryAllocator* created = new (std::nothrow) CCameraMemoryAllocator(camera, geometry, traceNumber);
  if (created == nullptr) return E_OUTOFMEMORY;
  // This reference becomes the caller's on success. On failure its release destroys the object,
  // and the destructor unregisters whatever blocks had been registered by then.
  created->NonDelegatingAddRef();
  HRESULT hr = created->m_sampleFreed.IsValid() ? created->RegisterBlocks() : E_OUTOFMEMORY;
  if (FAILED(hr)) {
    created->NonDelegatingRelease();
    return hr;
  }
  *allocator = created;
  return S_OK;
}

// Construction only, before anyone else knows the allocator.
HRESULT CCameraMemoryAllocator::RegisterBlocks() {
  try {
    // Both vectors get their final size here and never grow, so the Slot and Block pointers and
    // references used elsewhere stay good.
    m_blocks.resize(kLentMemoryCount);
    m_slots.resize(kLentSampleCount);
    for (Slot& slot : m_slots) slot.sample.reset(new CCameraMemorySample(this));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (Block& block : m_blocks) {
    block.bytes.reset(static_cast<char*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(kPrefixRoom + m_bytes), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)));
    if (block.bytes == nullptr) return E_OUTOFMEMORY;
    int status =
        m_camera->SetAllocatedImageMem(static_cast<UINT>(m_geometry.width), static_cast<UINT>(m_geometry.height),
                                       static_cast<UINT>(m_geometry.bitsPerPixel), block.Address(), &block.memoryId);
    if (status != 0) {
      Trace(kTraceError, "{%d} %s: ERROR: Registering image mem failed with code %#010x!\n", m_traceNumber, kName,
            status);
      // Registration gave no usable id, and a zero id keeps Forget from asking the camera to free
      // one.
      block.memoryId = 0;
      return E_FAIL;
    }
    INT width = 0, height = 0, bits = 0, pitch = 0;
    status = m_camera->InquireImageMem(block.Address(), block.memoryId, &width, &height, &bits, &pitch);
    if (status != 0 || pitch != m_geometry.pitch) {
      // The camera would write lines of another length than the samples describe (and beyond the
      // block, were its lines longer): the copy path lays them out instead.
      Trace(kTraceInfo, "{%d} %s: The camera's line pitch %d is not the format's %d (status %#010x)\n", m_traceNumber,
            kName, pitch, static_cast<int>(m_geometry.pitch), status);
      return VFW_E_TYPE_NOT_ACCEPTED;
    }
  }
  return S_OK;
}

STDMETHODIMP CCameraMemoryAllocator::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IMemAllocator)) return GetInterface(static_cast<IMemAllocator*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CCameraMemoryAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
  if (request == nullptr || actual == nullptr) return E_POINTER;
  CAutoLock lock(&m_lock);
  if (m_committed) return VFW_E_ALREADY_COMMITTED;
  // Decommitting does not call samples back, so memory can still be lent here although m_committed
  // is false.
  if (m_lent > 0) return VFW_E_BUFFERS_OUTSTANDING;
  const long align = request->cbAlign > 0 ? request->cbAlign : 1;
  // An alignment must be a power of two that divides 4096. 16 passes; 48 fails because 48 & 47 is
  // 32; 8192 is a power of two but leaves a remainder of 4096. Zero or negative requests were
  // turned into 1 above.
  if (request->cbPrefix < 0 || request->cbPrefix > kPrefixRoom || (align & (align - 1)) != 0 ||
      kBlockAlignment % align != 0)
    return VFW_E_BADALIGN;
  m_prefix = request->cbPrefix;
  *actual = ALLOCATOR_PROPERTIES{kLentSampleCount, m_bytes, align, m_prefix};
  return S_OK;
}

STDMETHODIMP CCameraMemoryAllocator::GetProperties(ALLOCATOR_PROPERTIES* properties) {
  if (properties == nullptr) return E_POINTER;
  CAutoLock lock(&m_lock);
  *properties = ALLOCATOR_PROPERTIES{kLentSampleCount, m_bytes, 1, m_prefix};
  return S_OK;
}

STDMETHODIMP CCameraMemoryAllocator::Commit() {
  CAutoLock lock(&m_lock);
  m_committed = true;
  return S_OK;
}

STDMETHODIMP CCameraMemoryAllocator::Decommit() {
  {
    // The flag falls before the signal, so a GetBuffer woken by it finds the allocator decommitted
    // instead of going back to wait.
    CAutoLock lock(&m_lock);
    m_committed = false;
  }
  m_sampleFreed.Set();
  return S_OK;
}

STDMETHODIMP CCameraMemoryAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags) {
  if (sample == nullptr) return E_POINTER;
  *sample = nullptr;
  // A wake-up promises nothing: another caller may have taken the sample first. Each pass
  // therefore checks the commit state and searches the slots afresh under the lock.
  for (bool waited = false;; waited = true) {
    {
      CAutoLock lock(&m_lock);
      // Undoes the count of the previous pass before any return below, so that m_waiters stays
      // balanced on each way out.
      if (waited) --m_waiters;
      if (!m_committed) return VFW_E_NOT_COMMITTED;
      int free = 0;
      Slot* taken = nullptr;
      for (Slot& slot : m_slots) {
        if (slot.out) continue;
        if (taken == nullptr) {
          taken = &slot;
        } else {
          ++free;
        }
      }
      if (taken != nullptr) {
        taken->out = true;
        taken->sample->HandOut();
        NonDelegatingAddRef();  // the sample's, given back by its return
        *sample = taken->sample.get();
        if (free > 0 && m_waiters > 0) m_sampleFreed.Set();
        return S_OK;
      }
      if ((flags & AM_GBF_NOWAIT) != 0) return VFW_E_TIMEOUT;
      // Counted under the same lock hold that found no free sample, so a ReleaseBuffer coming next
      // sees this waiter and signals.
      ++m_waiters;
    }
    WaitForSingleObject(m_sampleFreed.Handle(), INFINITE);
  }
}

STDMETHODIMP CCameraMemoryAllocator::ReleaseBuffer(IMediaSample* sample) {
  if (sample == nullptr) return E_POINTER;
  bool waited = false;
  {
    CAutoLock lock(&m_lock);
    Slot* slot = FindSlot(sample);
    // A sample that is foreign or already back is refused before the reference count is touched;
    // otherwise a second return would drop a reference that belongs to someone else.
    if (slot == nullptr || !slot->out) return E_INVALIDARG;
    ReturnBlock(*slot);
    slot->out = false;
    waited = m_waiters > 0;
  }
  // The event is a member, so it has to be set before the release below, which may destroy the
  // allocator.
  if (waited) m_sampleFreed.Set();
  NonDelegatingRelease();  // may be the last reference: nothing of this object is touched after it
  return S_OK;
}

CCameraMemoryAllocator::Memory CCameraMemoryAllocator::MemoryAt(int index) const {
  if (index < 0 || index >= MemoryCount()) return Memory{nullptr, 0};
  return Memory{m_blocks[index].Address(), m_blocks[index].memoryId};
}

HRESULT CCameraMemoryAllocator::Lend(IMediaSample* sample, INT memoryId) {
  CAutoLock lock(&m_lock);
  Slot* slot = FindSlot(sample);
  // A sample carries at most one block, and only between GetBuffer and its return.
  if (slot == nullptr || !slot->out || slot->block >= 0) return E_INVALIDARG;
  if (m_retired || m_camera == nullptr) return VFW_E_NOT_COMMITTED;
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    Block& block = m_blocks[i];
    if (block.memoryId != memoryId || block.bytes == nullptr) continue;
    // One block never backs two samples; a second Lend of the same id fails until the first sample
    // gives it back.
    if (block.lentTo != nullptr) return E_INVALIDARG;
    block.lentTo = slot->sample.get();
    slot->block = static_cast<int>(i);
    slot->sample->Bind(reinterpret_cast<BYTE*>(block.Address()), m_bytes);
    if (++m_lent > m_peakLent) m_peakLent = m_lent;
    return S_OK;
  }
  return E_INVALIDARG;
}

// The sample itself stays out and its holder must still release it. ReleaseBuffer then finds no
// block in the slot, so the memory is not unlocked twice.
void CCameraMemoryAllocator::TakeBack(IMediaSample* sample) {
  CAutoLock lock(&m_lock);
  Slot* slot = FindSlot(sample);
  if (slot != nullptr && slot->out) ReturnBlock(*slot);
}

void CCameraMemoryAllocator::Retire() {
  CAutoLock lock(&m_lock);
  m_retired = true;
  // A lent block is forgotten when its sample comes back.
  for (Block& block : m_blocks)
    if (block.lentTo == nullptr) Forget(block);
}

// A lent memory stays locked and registered until its sample returns; the camera's exit makes
// the library forget it, and the block itself is still ours.
void CCameraMemoryAllocator::DetachCamera() {
  // Retire runs while m_camera is still set, because idle blocks are unregistered through it. It
  // takes and drops m_lock itself. Clearing the pointer and the ids afterwards makes later returns
  // skip the camera calls.
  Retire();
  CAutoLock lock(&m_lock);
  m_camera = nullptr;
  for (Block& block : m_blocks) block.memoryId = 0;
}

LONG CCameraMemoryAllocator::PeakLent() {
  CAutoLock lock(&m_lock);
  return m_peakLent;
}

CCameraMemoryAllocator::Slot* CCameraMemoryAllocator::FindSlot(IMediaSample* sample) {
  for (Slot& slot : m_slots)
    if (static_cast<IMediaSample*>(slot.sample.get()) == sample) return &slot;
  return nullptr;
}

// Called with m_lock held. Unbinding is harmless for a sample that never got a block, as when
// GetBuffer's caller releases it unused; the rest is skipped for it.
void CCameraMemoryAllocator::ReturnBlock(Slot& slot) {
  slot.sample->Unbind();
  if (slot.block < 0) return;
  Block& block = m_blocks[static_cast<size_t>(slot.block)];
  slot.block = -1;
  block.lentTo = nullptr;
  --m_lent;
  // UnlockSeqBuf reports success as true, unlike the status calls, where 0 is success. The unlock
  // comes before Forget, which clears the id and address it needs.
  if (m_camera != nullptr && block.memoryId != 0 &&
      !m_camera->UnlockSeqBuf(static_cast<UINT>(block.memoryId), block.Address()))
    Trace(kTraceError, "{%d} %s: ERROR: Unlocking image mem %d failed!\n", m_traceNumber, kName, block.memoryId);
  if (m_retired) Forget(block);
}

// The camera is told to drop the memory before the pages are released, so it does not keep an
// address that no longer exists. A second call does nothing, since the id is then 0 and the
// pointer null.
void CCameraMemoryAllocator::Forget(Block& block) {
  if (m_camera != nullptr && block.memoryId != 0) {
    int status = m_camera->FreeImageMem(block.Address(), block.memoryId);
    if (status != 0)
      Trace(kTraceError, "{%d} %s: ERROR: Freeing image mem %d failed with code %#010x!\n", m_traceNumber, kName,
            block.memoryId, status);
  }
  block.memoryId = 0;
  block.bytes.reset();
}

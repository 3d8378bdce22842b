// CCameraMemoryAllocator: the pin's own allocator when it lends the camera's image memories
// instead of copying them. The memories are blocks of the allocator's own, registered with the
// camera (tn_SetAllocatedImageMem), so they stay valid after the camera forgot them; a sample
// carries one only after the camera completed a frame into it and the pin locked it
// (tn_LockSeqBuf), and its last release unlocks it (tn_UnlockSeqBuf), which puts it back in the
// capture sequence. Offered read-only: the camera's frame is what every filter downstream sees.
//
// Lifetime: every sample out holds a reference to the allocator, so the allocator and its blocks
// outlive any stop, disconnection or destruction of the pin until the last sample is back.
// Retire ends the ring's use (the blocks nobody holds are unregistered and freed at once, the
// others when their sample returns); DetachCamera, before the camera closes, ends every camera
// call, after which a returning sample only frees its block.
//
// Threads and lock: the streaming thread (GetBuffer, Lend, TakeBack), downstream threads
// (sample releases, GetBuffer and the properties), the graph thread (Commit, Decommit) and the
// pin's connection and camera-closing paths (Retire, DetachCamera). m_lock guards every field
// below it; it comes after the pin lock in the lock order (filter/tarn_capture.h) and before the
// camera library's own, which the unlock and free calls made under it take. GetBuffer waits
// without it.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <memory>
#include <vector>

#include "dshow/sync.h"
#include "dshow/unknown.h"
#include "oslib/event.h"
#include "pin/camera_memory_sample.h"

class CTarn;

// Samples downstream may hold at once. Measured in Wine's graphs with the camera at 200 fps
// (tests/zero_copy/graph_holds_test.cpp): Sample Grabber + Null Renderer hold 1, the AVI Mux 1;
// the Smart Tee writes into buffers of its input's allocator and gets the copy path. One more
// than those lets the next frame go out while a filter still holds the last, as a renderer that
// keeps its current frame for repainting does; a filter that asks for more (its allocator
// requirements) gets the copy path.
constexpr int kLentSampleCount = 2;
// Memories of a lending ring: the samples downstream may hold, the one the camera fills and the
// newest completed one that waits for the next free sample, so that the camera never runs out
// of a memory to fill while downstream holds all it may.
constexpr int kLentMemoryCount = kLentSampleCount + 2;

class CCameraMemoryAllocator : public CUnknown, public IMemAllocator {
 public:
  // The most prefix a downstream pin may ask for: a page before each camera memory.
  static constexpr long kPrefixRoom = 4096;
  // The image the memories are registered for; pitch is the line length the samples carry.
  struct Geometry {
    int width;
    int height;
    int bitsPerPixel;
    LONG pitch;
  };
  struct Memory {
    char* address;
    INT memoryId;
  };

  // Allocates and registers kLentMemoryCount blocks. VFW_E_TYPE_NOT_ACCEPTED when the camera
  // lays the lines out otherwise than `pitch`; any failure leaves nothing registered.
  static HRESULT Create(CTarn* camera, const Geometry& geometry, int traceNumber, CCameraMemoryAllocator** allocator);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  // The count and size are the allocator's own whatever is asked; refused only with a prefix
  // beyond kPrefixRoom or an alignment the blocks do not have (VFW_E_BADALIGN), or while
  // committed or samples are out.
  STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
  STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* properties) override;
  STDMETHODIMP Commit() override;
  // Wakes a GetBuffer that waits; samples out stay valid.
  STDMETHODIMP Decommit() override;
  // A free sample without memory (VFW_E_TIMEOUT with AM_GBF_NOWAIT when none is free,
  // VFW_E_NOT_COMMITTED while decommitted): only the pin lends it a frame.
  STDMETHODIMP GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags) override;
  // The last release of one of its samples.
  STDMETHODIMP ReleaseBuffer(IMediaSample* sample) override;

  // For the pin, while no streaming thread runs: the ring's memories.
  int MemoryCount() const { return static_cast<int>(m_blocks.size()); }
  Memory MemoryAt(int index) const;
  // Streaming thread: the memory (locked by the pin) into a sample of GetBuffer; on failure the
  // memory stays locked, the pin's to unlock.
  HRESULT Lend(IMediaSample* sample, INT memoryId);
  // Streaming thread: a lent sample that will not be delivered gives its memory back.
  void TakeBack(IMediaSample* sample);
  void Retire();
  void DetachCamera();
  // The most samples that held a memory at once. Any thread.
  LONG PeakLent();

 private:
  // Page-aligned blocks of VirtualAlloc.
  struct VirtualFreeDeleter {
    void operator()(char* block) const { VirtualFree(block, 0, MEM_RELEASE); }
  };
  struct Block {
    std::unique_ptr<char, VirtualFreeDeleter> bytes;  // the prefix room, then the camera's memory
    char* Address() const { return bytes != nullptr ? bytes.get() + kPrefixRoom : nullptr; }
    INT memoryId = 0;                       // 0 once the camera forgot it
    CCameraMemorySample* lentTo = nullptr;  // the sample that holds it
  };
  struct Slot {
    std::unique_ptr<CCameraMemorySample> sample;
    bool out = false;
    int block = -1;  // the block lent to it, -1 for none
  };

  CCameraMemoryAllocator(CTarn* camera, const Geometry& geometry, int traceNumber);
  ~CCameraMemoryAllocator() override;
  HRESULT RegisterBlocks();
  Slot* FindSlot(IMediaSample* sample);
  // The block back from its sample: unlocked, or forgotten and freed once the allocator retired.
  void ReturnBlock(Slot& slot);
  void Forget(Block& block);

  const Geometry m_geometry;
  const LONG m_bytes;
  const int m_traceNumber;
  // Signalled when a sample comes back while a GetBuffer waits, or the allocator is decommitted;
  // a GetBuffer that takes a sample and leaves another free passes the signal on to the next
  // waiter. Set only for waiters: under Wine every set is a server call, twice a frame otherwise.
  oslib::Event m_sampleFreed;

  CCritSec m_lock;
  CTarn* m_camera;  // null after DetachCamera
  std::vector<Block> m_blocks;
  std::vector<Slot> m_slots;
  bool m_committed = false;
  bool m_retired = false;
  long m_prefix = 0;  // bytes before each sample's data that downstream may write
  int m_waiters = 0;  // GetBuffer calls waiting for a sample
  LONG m_lent = 0;
  LONG m_peakLent = 0;
};

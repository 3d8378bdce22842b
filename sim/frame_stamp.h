// The frame stamp: the simulator writes it into the first 24 bytes of every frame it completes, so
// a consumer can tell which frame an image holds, in which order frames came and whether it is
// fresh. Header-only and free of platform headers: tests and tools include it as it is.
//
// Layout, little-endian, at the very start of the image memory (the first line's first bytes):
//   0  u32 magic 0x53464E54 ("TNFS")
//   4  u32 device id of the camera
//   8  u64 frame number: 1 for the first frame the camera completed after opening, +1 per frame
//  16  u32 memory id of the image memory the frame was completed into
//  20  u32 check: FNV-1a over bytes 0 to 19
// The stamp is raw bytes whatever the colour mode; it replaces the pattern's first pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sim {

constexpr uint32_t kFrameStampMagic = 0x53464E54u;
constexpr size_t kFrameStampSize = 24;

struct FrameStamp {
  uint32_t deviceId = 0;
  uint64_t frameNumber = 0;
  uint32_t memoryId = 0;
};

inline uint32_t FrameStampCheck(const unsigned char* bytes) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < 20; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

inline void PutLittleEndian(unsigned char* out, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline uint64_t GetLittleEndian(const unsigned char* in, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return value;
}

// Writes the stamp into an image of at least kFrameStampSize bytes.
inline void WriteFrameStamp(void* image, const FrameStamp& stamp) {
  unsigned char bytes[kFrameStampSize];
  PutLittleEndian(bytes, kFrameStampMagic, 4);
  PutLittleEndian(bytes + 4, stamp.deviceId, 4);
  PutLittleEndian(bytes + 8, stamp.frameNumber, 8);
  PutLittleEndian(bytes + 16, stamp.memoryId, 4);
  PutLittleEndian(bytes + 20, FrameStampCheck(bytes), 4);
  std::memcpy(image, bytes, kFrameStampSize);
}

// Reads the stamp of an image of `size` bytes; false when it is too small, carries no stamp or the
// stamp is damaged.
inline bool ReadFrameStamp(const void* image, size_t size, FrameStamp* stamp) {
  if (image == nullptr || size < kFrameStampSize) return false;
  unsigned char bytes[kFrameStampSize];
  std::memcpy(bytes, image, kFrameStampSize);
  if (GetLittleEndian(bytes, 4) != kFrameStampMagic) return false;
  if (GetLittleEndian(bytes + 20, 4) != FrameStampCheck(bytes)) return false;
  if (stamp != nullptr) {
    stamp->deviceId = static_cast<uint32_t>(GetLittleEndian(bytes + 4, 4));
    stamp->frameNumber = GetLittleEndian(bytes + 8, 8);
    stamp->memoryId = static_cast<uint32_t>(GetLittleEndian(bytes + 16, 4));
  }
  return true;
}

}  // namespace sim

#include "sim/frame_copy.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace sim {
namespace {

// Below this a frame may still be in the caches when the client reads it.
constexpr size_t kStreamingBytes = size_t{4} << 20;
constexpr size_t kBlock = 64;

}  // namespace

void CopyFrame(char* destination, const char* source, size_t bytes) {
  if (bytes < kStreamingBytes) {
    std::memcpy(destination, source, bytes);
    return;
  }
  // Streaming stores want an aligned destination: the head up to the next 16-byte boundary is
  // copied plainly.
  const size_t head = (16 - reinterpret_cast<uintptr_t>(destination) % 16) % 16;
  std::memcpy(destination, source, head);
  char* to = destination + head;
  const char* from = source + head;
  size_t left = bytes - head;
  for (; left >= kBlock; left -= kBlock, to += kBlock, from += kBlock) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
  }
  // The streamed lines must be in memory before the client, on another thread, is told.
  _mm_sfence();
  std::memcpy(to, from, left);
}

}  // namespace sim

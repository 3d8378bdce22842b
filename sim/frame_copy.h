// The library's copy of a whole image memory into a client's buffer (tn_CopyImageMem).
#pragma once

#include <cstddef>

namespace sim {

// Copies `bytes` from `source` to `destination`. A frame larger than the caches is written with
// streaming stores, which go to memory without first reading the destination's lines into the
// cache: the client reads the copy later from memory either way, and the copy costs about a third
// less than a plain one that evicts the cache line by line.
void CopyFrame(char* destination, const char* source, size_t bytes);

}  // namespace sim

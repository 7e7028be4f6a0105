#include "engine/base/Memory.h"

#include <malloc.h>

namespace engine::memory {
namespace {

/// Blocks from this size up are mapped apart. Fixing it also stops glibc from raising it to 32 MB as blocks are freed.
constexpr int MappedFrom = 256 << 10;
/// Free memory at the top of an arena beyond this goes back at once.
constexpr int KeptAtTop = 1 << 20;

}  // namespace

void configureAllocator() {
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
    mallopt(M_TRIM_THRESHOLD, KeptAtTop);
}

void giveBack() {
    malloc_trim(0);
}

}  // namespace engine::memory

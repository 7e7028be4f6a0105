// How the process hands memory back to the system. The C allocator keeps what the program frees, in case it is
// wanted again; after a tour of the screens and a battle, that is tens of megabytes that nothing uses.
#pragma once

namespace engine::memory {

/// Large blocks (decoded pictures, vertex lists, layouts) get pages of their own, which go back as soon as they are
/// freed, and the allocator no longer raises that bound as it sees large blocks come and go.
void configureAllocator();

/// Returns to the system the freed memory that the allocator keeps, in every thread's arena.
void giveBack();

}  // namespace engine::memory

#include "platform/base/os/memory.h"

#include <malloc.h>

namespace quendral {

void returnFreedMemory()
{
    constexpr int largeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
    // A worker's heap otherwise grows by one page per system call: opening the dossier took some 500 of them, to parse
    // the declarations of its tables. What the heaps keep beyond their use stays at this.
    mallopt(M_TOP_PAD, 8 * largeBlock);
}

} // namespace quendral

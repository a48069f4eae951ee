#include "platform/base/os/memory.h"

#include <malloc.h>

namespace quendral {

void returnFreedMemory()
{
    constexpr int largeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
}

} // namespace quendral

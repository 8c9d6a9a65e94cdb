#include "platform/memory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv::platform {

bool keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the largest the C library lets a program set)
    // come from the heap and go back to it, and up to 256 MB freed at the
    // heap's top stays there.
    constexpr int LargestHeapBlock = 32 * 1024 * 1024;
    constexpr int KeptAtTop = 256 * 1024 * 1024;
    const bool blocks = mallopt(M_MMAP_THRESHOLD, LargestHeapBlock) == 1;
    const bool top = mallopt(M_TRIM_THRESHOLD, KeptAtTop) == 1;
    return blocks && top;
#else
    return false;
#endif
}

}  // namespace qv::platform

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// A large block the program frees and takes again (a race's rows, a read
// file) stays in the program: it neither comes from nor goes back to the
// system on its own.
TEST(KeepFreedMemory, LargeBlocksComeFromTheHeapAndStayThere)
{
    ASSERT_TRUE(qv::platform::keepFreedMemoryForReuse());

    const size_t mappedBefore = mallinfo2().hblkhd;
    constexpr size_t Size = 16 * 1024 * 1024;
    auto* block = static_cast<char*>(std::malloc(Size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, Size);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "the block was mapped apart from the heap";
    const size_t heapWithBlock = mallinfo2().arena;
    std::free(block);
    EXPECT_EQ(mallinfo2().arena, heapWithBlock) << "the freed block went back to the system";
}
#else
TEST(KeepFreedMemory, NotOfferedWithoutTheGnuLibrary)
{
    EXPECT_FALSE(qv::platform::keepFreedMemoryForReuse());
}
#endif

}  // namespace

#include "datalayer/sql/LargeAllocator.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

namespace {

// A result read anew takes the pages its predecessor freed, and what is
// built on them starts from its own values, not the bytes left there.
TEST(LargeAllocator, AFreedBlockServesTheNextRequestOfItsSize)
{
    ReleaseKeptPages();
    constexpr std::size_t kBytes = std::size_t(4) << 20;
    void* first = AllocateLarge(kBytes);
    std::memset(first, 0xab, kBytes);
    FreeLarge(first, kBytes);

    TLargeVector<int> numbers(kBytes / sizeof(int));
    EXPECT_EQ(static_cast<void*>(numbers.data()), first);
    EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [](int v) { return v == 0; }));

    // Another size takes fresh pages.
    void* other = AllocateLarge(2 * kBytes);
    EXPECT_NE(other, first);
    FreeLarge(other, 2 * kBytes);
    ReleaseKeptPages();
}

} // namespace

#pragma once
#include <cstddef>
#include <vector>

// Memory for the large arrays of a read result in whole 2 MB pages where the
// system offers them: a million-row result in 4 KB pages takes tens of
// thousands of page faults, which cost more than reading the rows. Smaller
// requests go to the ordinary heap.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* p, std::size_t bytes);
// Freed pages are kept for the next large request of their size (a result
// read anew reuses its predecessor's) until this returns them to the system.
void ReleaseKeptPages();

template <typename T>
struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <typename U>
    TLargeAllocator(const TLargeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreeLarge(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const TLargeAllocator<U>&) const { return true; }
};

template <typename T>
using TLargeVector = std::vector<T, TLargeAllocator<T>>;

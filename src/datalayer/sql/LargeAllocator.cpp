#include "LargeAllocator.h"
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#include <cstdint>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Requests from half a huge page up take whole huge pages.
bool IsLarge(std::size_t bytes) { return bytes >= kHugePage / 2; }

std::size_t WholePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

} // namespace

#ifdef __linux__

void* AllocateLarge(std::size_t bytes)
{
    if (!IsLarge(bytes))
        return ::operator new(bytes);
    const std::size_t size = WholePages(bytes);
    // Mapped a page over, then trimmed to a huge-page boundary: the kernel
    // backs only aligned ranges with huge pages.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* p, std::size_t bytes)
{
    if (!IsLarge(bytes)) {
        ::operator delete(p);
        return;
    }
    munmap(p, WholePages(bytes));
}

#else

void* AllocateLarge(std::size_t bytes) { return ::operator new(bytes); }
void FreeLarge(void* p, std::size_t) { ::operator delete(p); }

#endif

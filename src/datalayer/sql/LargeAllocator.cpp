#include "LargeAllocator.h"
#include <iterator>
#include <mutex>
#include <new>
#include <utility>
#include <vector>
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

namespace {

// Freed huge pages kept, up to a bound, for the next request of their size: a
// result read again (a window searched anew) takes pages already backed
// instead of the kernel zeroing fresh ones, which in fragmented memory first
// waits for it to compact. Taken pages hold old bytes: every user writes a
// page before reading it.
class TKeptPages {
public:
    // A kept block of the size, or none: then as much kept memory as the
    // fresh block takes is returned, so that keeping never adds to a peak.
    void* Take(std::size_t size)
    {
        std::lock_guard lock(mutex);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (it->second == size) {
                void* p = it->first;
                kept.erase(std::next(it).base());
                total -= size;
                return p;
            }
        for (std::size_t returned = 0; returned < size && !kept.empty(); kept.pop_back()) {
            munmap(kept.back().first, kept.back().second);
            returned += kept.back().second;
            total -= kept.back().second;
        }
        return nullptr;
    }

    bool Keep(void* p, std::size_t size)
    {
        std::lock_guard lock(mutex);
        if (total + size > kLimit)
            return false;
        kept.emplace_back(p, size);
        total += size;
        return true;
    }

    void Release()
    {
        std::lock_guard lock(mutex);
        for (const auto& [p, size] : kept)
            munmap(p, size);
        kept.clear();
        total = 0;
    }

private:
    static constexpr std::size_t kLimit = std::size_t(512) << 20;
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> kept;
    std::size_t total = 0;
};

// Never destroyed: large arrays of other static objects may be freed after it would be.
TKeptPages& KeptPages()
{
    static TKeptPages* pages = new TKeptPages;
    return *pages;
}

} // namespace

void* AllocateLarge(std::size_t bytes)
{
    if (!IsLarge(bytes))
        return ::operator new(bytes);
    const std::size_t size = WholePages(bytes);
    if (void* kept = KeptPages().Take(size))
        return kept;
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

void ReleaseKeptPages() { KeptPages().Release(); }

void FreeLarge(void* p, std::size_t bytes)
{
    if (!IsLarge(bytes)) {
        ::operator delete(p);
        return;
    }
    if (!KeptPages().Keep(p, WholePages(bytes)))
        munmap(p, WholePages(bytes));
}

#else

void* AllocateLarge(std::size_t bytes) { return ::operator new(bytes); }
void FreeLarge(void* p, std::size_t) { ::operator delete(p); }
void ReleaseKeptPages() {}

#endif

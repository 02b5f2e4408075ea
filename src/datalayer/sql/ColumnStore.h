#pragma once
#include <QByteArrayView>
#include "LargeAllocator.h"
#include <QVariant>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

// A growable array in fixed chunks of 2 MB: no copying as it grows, little
// slack when full. The first chunk grows as a vector does, so small results
// stay small.
template <typename T>
class TChunked {
public:
    static constexpr int kChunkBits = 21 - std::countr_zero(sizeof(T));
    static constexpr int kChunk = 1 << kChunkBits;
    using TChunk = std::vector<T, TLargeAllocator<T>>;

    int Size() const { return count; }
    void PushBack(T v) { Grow(1)[0] = v; }
    // Room for up to n more elements in one run, at most to the end of a chunk.
    std::span<T> Grow(int n)
    {
        if (chunks.empty() || chunks.back().size() == size_t(kChunk))
            chunks.emplace_back().reserve(chunks.size() > 1 ? size_t(kChunk) : 0);
        TChunk& last = chunks.back();
        const size_t used = last.size();
        const size_t take = std::min(size_t(n), size_t(kChunk) - used);
        if (used + take > last.capacity())
            last.reserve(std::min(size_t(kChunk), std::max<size_t>(16, std::bit_ceil(used + take))));
        last.resize(used + take);
        count += int(take);
        return std::span<T>(last.data() + used, take);
    }
    T& operator[](int i) { return chunks[size_t(i) >> kChunkBits][size_t(i) & (kChunk - 1)]; }
    const T& operator[](int i) const { return chunks[size_t(i) >> kChunkBits][size_t(i) & (kChunk - 1)]; }
    void Clear()
    {
        chunks.clear();
        count = 0;
    }

private:
    std::vector<TChunk> chunks;
    int count = 0;
};

// Text and blob bytes of one column, each value once per run of repeats where a
// small cache finds it: ledger names, dates and codes repeat row after row.
class TBytePool {
public:
    uint32_t Add(QByteArrayView bytes);
    QByteArrayView View(uint32_t ref) const;
    void DropCache() { std::vector<uint32_t>().swap(cache); }

private:
    struct TFree {
        size_t bytes;
        void operator()(char* p) const { FreeLarge(p, bytes); }
    };
    void Grow(quint64 need);
    std::vector<std::unique_ptr<char, TFree>> blocks;
    uint32_t used = 0; // in the last block
    uint32_t added = 0; // since the cache last grew
    std::vector<uint32_t> cache; // ref + 1 by hash; 0 = empty
};

// The cells of one result column, stored as compactly as its values allow:
// small integers in 4 bytes, numbers in 8, text as a 4-byte reference into a
// pool. A column whose cells are of several kinds keeps a kind byte per cell.
class TColumnStore {
public:
    enum class TKind : uint8_t { Null, Int, Real, Text, Blob };
    // A cell as read, for appending a batch: an integer, the bits of a
    // double, or where its text or blob bytes start in the batch's bytes.
    struct TCell {
        TKind kind = TKind::Null;
        int length = 0;
        qint64 value = 0;
    };

    int Size() const { return count; }
    TKind Kind(int row) const;
    qint64 IntAt(int row) const;
    double RealAt(int row) const;
    QByteArrayView BytesAt(int row) const;
    // The cells of the rows as numbers, a null as 0, into out: for a column
    // of numbers only (false, nothing written, for one holding text).
    bool NumbersAt(std::span<const int> rows, double* out) const;
    // The least and the greatest cell as a number (a null as 0), kept as the
    // cells are appended: false for a column holding text, or once a cell
    // was changed. An empty column's range is 0 to 0.
    bool NumberRange(double& least, double& greatest) const;

    void AppendNull();
    void AppendInt(qint64 v);
    void AppendReal(double v);
    void AppendBytes(QByteArrayView bytes, TKind kind);
    void Append(const QVariant& v);
    // Appends n cells, one every stride cells from first: the runs of cells
    // that fit the column's storage are written without a test per cell.
    void AppendCells(const TCell* first, size_t stride, int n, const char* bytes);
    void Set(int row, const QVariant& v);
    // Called once the result is read: frees what only loading needed.
    void Finish() { pool.DropCache(); }

private:
    enum class TMode : uint8_t { Empty, Int32, Number, Text, Mixed };
    static TMode ModeFor(TKind kind, qint64 i);
    void Become(TMode mode);
    void WidenToNumbers();
    void ToMixed();
    bool Fits(TKind kind, qint64 i) const;
    void Put(int row, TKind kind, qint64 i, double d, uint32_t ref);
    void PutCell(const TCell& cell, const char* bytes);
    int FittingRun(const TCell* first, size_t stride, int n) const;
    void AppendRun(const TCell* first, size_t stride, int n, const char* bytes);

    void Widen(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }

    TMode mode = TMode::Empty;
    int count = 0;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool rangeKept = true;
    std::vector<bool> nulls;
    std::vector<bool> isInt;       // Number: the cell was an integer
    TChunked<int32_t> small;       // Int32
    TChunked<double> numbers;      // Number
    TChunked<uint32_t> refs;       // Text
    TChunked<uint8_t> kinds;       // Mixed
    TChunked<qint64> values;       // Mixed: integer, double bits or pool reference
    TBytePool pool;
};

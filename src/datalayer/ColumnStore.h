#pragma once
#include <QByteArrayView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// A growable array in fixed chunks: no copying as it grows, little slack when full.
template <typename T>
class TChunked {
public:
    static constexpr int kChunkBits = 12;
    static constexpr int kChunk = 1 << kChunkBits;

    int Size() const { return count; }
    void PushBack(T v)
    {
        if (chunks.empty() || chunks.back().size() == size_t(kChunk)) {
            chunks.emplace_back();
            if (chunks.size() > 1)
                chunks.back().reserve(kChunk);
        }
        chunks.back().push_back(v);
        ++count;
    }
    T& operator[](int i) { return chunks[size_t(i) >> kChunkBits][size_t(i) & (kChunk - 1)]; }
    const T& operator[](int i) const { return chunks[size_t(i) >> kChunkBits][size_t(i) & (kChunk - 1)]; }
    void Clear()
    {
        chunks.clear();
        count = 0;
    }

private:
    std::vector<std::vector<T>> chunks;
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
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<uint32_t> blockSize;
    uint32_t used = 0; // in the last block
    std::vector<uint32_t> cache; // ref + 1 by hash; 0 = empty
};

// The cells of one result column, stored as compactly as its values allow:
// small integers in 4 bytes, numbers in 8, text as a 4-byte reference into a
// pool. A column whose cells are of several kinds keeps a kind byte per cell.
class TColumnStore {
public:
    enum class TKind : uint8_t { Null, Int, Real, Text, Blob };

    int Size() const { return count; }
    TKind Kind(int row) const;
    qint64 IntAt(int row) const;
    double RealAt(int row) const;
    QByteArrayView BytesAt(int row) const;

    void AppendNull();
    void AppendInt(qint64 v);
    void AppendReal(double v);
    void AppendBytes(QByteArrayView bytes, TKind kind);
    void Append(const QVariant& v);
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

    TMode mode = TMode::Empty;
    int count = 0;
    std::vector<bool> nulls;
    std::vector<bool> isInt;       // Number: the cell was an integer
    TChunked<int32_t> small;       // Int32
    TChunked<double> numbers;      // Number
    TChunked<uint32_t> refs;       // Text
    TChunked<uint8_t> kinds;       // Mixed
    TChunked<qint64> values;       // Mixed: integer, double bits or pool reference
    TBytePool pool;
};

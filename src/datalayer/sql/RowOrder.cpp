#include "RowOrder.h"
#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

using TKind = TColumnStore::TKind;

int StorageClass(TKind kind)
{
    switch (kind) {
    case TKind::Null:
        return 0;
    case TKind::Int:
    case TKind::Real:
        return 1;
    case TKind::Text:
        return 2;
    case TKind::Blob:
        return 3;
    }
    return 0;
}

int Sign(auto x, auto y) { return int(x > y) - int(x < y); }

int CompareBytes(QByteArrayView a, QByteArrayView b, bool nocase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        int x = uchar(a[i]), y = uchar(b[i]);
        if (x == y)
            continue;
        if (nocase) {
            x = x >= 'A' && x <= 'Z' ? x + 32 : x;
            y = y >= 'A' && y <= 'Z' ? y + 32 : y;
            if (x == y)
                continue;
        }
        return x - y;
    }
    return Sign(a.size(), b.size());
}

int CompareCells(const TColumnStore& cells, int a, int b)
{
    const TKind ka = cells.Kind(a), kb = cells.Kind(b);
    if (const int byClass = StorageClass(ka) - StorageClass(kb))
        return byClass;
    switch (StorageClass(ka)) {
    case 1:
        if (ka == TKind::Int && kb == TKind::Int)
            return Sign(cells.IntAt(a), cells.IntAt(b));
        return Sign(ka == TKind::Int ? double(cells.IntAt(a)) : cells.RealAt(a),
                    kb == TKind::Int ? double(cells.IntAt(b)) : cells.RealAt(b));
    case 2:
        return CompareBytes(cells.BytesAt(a), cells.BytesAt(b), true);
    case 3:
        return CompareBytes(cells.BytesAt(a), cells.BytesAt(b), false);
    default:
        return 0;
    }
}

// Dense ranks from rows sorted by a comparison: equal neighbours share one.
template <typename TCompare>
TLargeVector<qint64> DenseRanks(TLargeVector<int> sorted, int rows, TCompare compare)
{
    TLargeVector<qint64> rank(size_t(rows), 0);
    for (size_t n = 1; n < sorted.size(); ++n)
        rank[size_t(sorted[n])] = rank[size_t(sorted[n - 1])] + (compare(sorted[n - 1], sorted[n]) != 0);
    return rank;
}

struct TCheapHash {
    size_t operator()(std::string_view s) const
    {
        quint64 h = 14695981039346656037ull;
        for (const char c : s)
            h = (h ^ uchar(c)) * 1099511628211ull;
        return size_t(h ^ (h >> 32));
    }
};

// Texts (and NULLs): each distinct text compared once, so a year of ledger
// rows sorts its few thousand codes rather than its rows.
TLargeVector<qint64> TextRanks(const TColumnStore& cells, int rows)
{
    std::unordered_map<std::string_view, int, TCheapHash> index;
    std::vector<QByteArrayView> texts;
    TLargeVector<int> textOf(size_t(rows), -1);
    // The store keeps a repeated text once where it can: a cell whose bytes
    // sit where a recent one's did is that text, found without hashing it.
    // As many slots as a large result has goods codes, few for a small one.
    std::vector<std::pair<const char*, int>> seen(std::bit_ceil(size_t(std::clamp(rows, 256, 16384))));
    for (int r = 0; r < rows; ++r) {
        if (cells.Kind(r) == TKind::Null)
            continue;
        const QByteArrayView bytes = cells.BytesAt(r);
        auto& slot = seen[(quintptr(bytes.data()) >> 3) & (seen.size() - 1)];
        if (slot.first && slot.first == bytes.data()) {
            textOf[size_t(r)] = slot.second;
            continue;
        }
        const auto [it, added] = index.try_emplace(std::string_view(bytes.data(), size_t(bytes.size())), int(texts.size()));
        if (added)
            texts.push_back(bytes);
        textOf[size_t(r)] = it->second;
        slot = {bytes.data(), it->second};
    }
    TLargeVector<int> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    const auto compare = [&](int a, int b) { return CompareBytes(texts[size_t(a)], texts[size_t(b)], true); };
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return compare(a, b) < 0; });
    const TLargeVector<qint64> textRank = DenseRanks(byText, int(texts.size()), compare);
    TLargeVector<qint64> rank(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        rank[size_t(r)] = textOf[size_t(r)] < 0 ? -1 : textRank[size_t(textOf[size_t(r)])];
    return rank;
}

// Each row's rank in one column's order, from 0 below span: equal cells share a rank.
struct TRanks {
    TLargeVector<qint64> rank; // as unsigned
    quint64 span = 1;
};

// Ranks from 0, made in place.
TRanks Spanned(TLargeVector<qint64> dense)
{
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (const qint64 v : dense) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    for (qint64& v : dense)
        v = qint64(quint64(v) - quint64(low));
    TRanks out;
    out.span = dense.empty() ? 1 : quint64(high) - quint64(low) + 1;
    out.rank = std::move(dense);
    return out;
}

TRanks ColumnRanks(const TColumnStore& cells, int rows)
{
    bool texts = false, ints = false, others = false;
    for (int r = 0; r < rows; ++r)
        switch (cells.Kind(r)) {
        case TKind::Null:
            break;
        case TKind::Int:
            ints = true;
            break;
        case TKind::Text:
            texts = true;
            break;
        default:
            others = true;
        }
    if (!others && !texts) {
        // NULL below every integer: one below the least.
        TLargeVector<qint64> rank(static_cast<size_t>(rows), 0);
        qint64 low = std::numeric_limits<qint64>::max();
        for (int r = 0; r < rows; ++r)
            if (cells.Kind(r) != TKind::Null)
                low = std::min(low, rank[size_t(r)] = cells.IntAt(r));
        if (low > std::numeric_limits<qint64>::min()) {
            for (int r = 0; r < rows; ++r)
                if (cells.Kind(r) == TKind::Null)
                    rank[size_t(r)] = low - 1;
            return Spanned(std::move(rank));
        }
    }
    if (!others && !ints)
        return Spanned(TextRanks(cells, rows));
    TLargeVector<int> sorted(static_cast<size_t>(rows));
    std::iota(sorted.begin(), sorted.end(), 0);
    const auto compare = [&](int a, int b) { return CompareCells(cells, a, b); };
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return compare(a, b) < 0; });
    return Spanned(DenseRanks(std::move(sorted), rows, compare));
}

int BitsFor(quint64 span)
{
    int bits = 0;
    while (bits < 64 && (span - 1) >> bits)
        ++bits;
    return bits;
}

// Every key's rank side by side in one number when they fit in 64 bits (a
// warehouse, a goods code, a date and an id do): the sort then compares
// numbers rather than rows' runs of ranks. Few enough distinct numbers are
// counted into place rather than sorted.
bool PackedOrder(const std::vector<TOrderKey>& keys, const std::vector<TRanks>& ranks, TLargeVector<int>& order)
{
    int total = 0;
    for (const TRanks& k : ranks)
        total += BitsFor(k.span);
    if (total > 64)
        return false;
    const size_t rows = order.size();
    TLargeVector<quint64> packed(rows, 0);
    for (size_t k = 0; k < keys.size(); ++k) {
        const int bits = BitsFor(ranks[k].span);
        for (size_t r = 0; r < rows; ++r) {
            const quint64 v = quint64(ranks[k].rank[r]);
            const quint64 shifted = bits == 64 ? 0 : packed[r] << bits;
            packed[r] = shifted | (keys[k].descending ? ranks[k].span - 1 - v : v);
        }
    }
    constexpr int kCountedBits = 22;
    if (total <= kCountedBits && (size_t(1) << total) <= 4 * rows + 1024) {
        TLargeVector<int> start((size_t(1) << total) + 1, 0);
        for (const quint64 v : packed)
            ++start[size_t(v) + 1];
        for (size_t v = 1; v < start.size(); ++v)
            start[v] += start[v - 1];
        for (size_t r = 0; r < rows; ++r)
            order[size_t(start[size_t(packed[r])]++)] = int(r);
        return true;
    }
    TLargeVector<std::pair<quint64, int>> pairs(rows);
    for (size_t r = 0; r < rows; ++r)
        pairs[r] = {packed[r], int(r)};
    std::sort(pairs.begin(), pairs.end());
    for (size_t r = 0; r < rows; ++r)
        order[r] = pairs[r].second;
    return true;
}

// Whether the rows as read already follow the keys from the given one on, as
// rows read through an index follow its columns (the date index gives date
// and id order): those keys then need no ranks, as the sort by the keys
// before them keeps rows of equal keys in their order.
bool ReadInOrder(const std::vector<TOrderKey>& keys, size_t from, int rows)
{
    const auto compare = [&](int a, int b) {
        for (size_t k = from; k < keys.size(); ++k)
            if (const int c = CompareCells(*keys[k].cells, a, b))
                return keys[k].descending ? -c : c;
        return 0;
    };
    for (int r = 1; r < rows; ++r)
        if (compare(r - 1, r) > 0)
            return false;
    return true;
}

} // namespace

TLargeVector<int> OrderRows(const std::vector<TOrderKey>& allKeys, int rows)
{
    // A large result's keys each ranked in a thread of their own, started as
    // soon as the key is known to need it: a million rows' warehouses and
    // goods codes take about as long each as the test that the rest are in order.
    constexpr int kRowsRankedApart = 100000;
    const auto policy = rows >= kRowsRankedApart ? std::launch::async : std::launch::deferred;
    std::vector<std::future<TRanks>> ranking;
    size_t leading = 0;
    for (; leading < allKeys.size() && !ReadInOrder(allKeys, leading, rows); ++leading) {
        const TOrderKey& key = allKeys[leading];
        ranking.push_back(std::async(policy, [&key, rows] { return ColumnRanks(*key.cells, rows); }));
    }
    const std::vector<TOrderKey> keys(allKeys.begin(), allKeys.begin() + std::ptrdiff_t(leading));
    std::vector<TRanks> columns;
    for (std::future<TRanks>& ranked : ranking)
        columns.push_back(ranked.get());
    TLargeVector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    if (keys.empty() || PackedOrder(keys, columns, order))
        return order;
    // Row by row, each key's rank side by side: the sort reads one short run per row.
    const size_t width = keys.size();
    TLargeVector<quint64> ranks(size_t(rows) * width);
    for (size_t k = 0; k < width; ++k)
        for (int r = 0; r < rows; ++r)
            ranks[size_t(r) * width + k] = quint64(columns[k].rank[size_t(r)]);
    columns.clear();
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const quint64* x = &ranks[size_t(a) * width];
        const quint64* y = &ranks[size_t(b) * width];
        for (size_t k = 0; k < width; ++k)
            if (x[k] != y[k])
                return keys[k].descending ? x[k] > y[k] : x[k] < y[k];
        return a < b;
    });
    return order;
}

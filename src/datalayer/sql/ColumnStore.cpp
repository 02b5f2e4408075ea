/*
 * Stores one result column in a compact layout that its values allow, and changes the layout when
 * a value does not fit. A column starts all null, takes a mode from its first value, and can later
 * go from Int32 to Number, and from any of these or Text to Mixed. Single values pass through Put;
 * AppendCells copies fitting runs of cells directly and leaves misfits to Put. Text and blob bytes
 * live in a TBytePool, and rows keep 32-bit references to them. Readers should ask Kind first,
 * since the value getters do not report nulls.
 */
#include "ColumnStore.h"
#include "DbError.h"
#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <cstring>

namespace {

// A reference keeps the offset in its low 21 bits and the block number in the 11 above, which
// allows 2048 blocks.
constexpr uint32_t kPosBits = 21; // a block of 2 MB, one huge page
constexpr uint32_t kMaxBlock = 1u << kPosBits;
constexpr uint32_t kFirstBlock = 256;
// The cache of repeats grows with the column, so a small result clears a
// small one and a large result finds its thousands of names.
constexpr size_t kFirstCacheSlots = 1024;
constexpr size_t kMaxCacheSlots = 16384;
constexpr qsizetype kCachedLength = 64;
// Integers strictly inside this bound survive a trip through double; 2^53 itself is left out
// because 2^53 + 1 rounds to the same double.
constexpr qint64 kExactInDouble = qint64(1) << 53;

double BitsToDouble(qint64 v)
{
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

qint64 DoubleToBits(double d)
{
    qint64 v;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// Lengths are stored in front of the bytes, 7 bits a byte.
int PutLength(char* out, quint64 len)
{
    // 300 becomes 0xAC 0x02: the low seven bits 0x2C with the continue bit, then 2. The loop body
    // runs once even for 0, so an empty value still gets its length byte.
    int n = 0;
    do {
        out[n++] = char((len & 0x7f) | (len > 0x7f ? 0x80 : 0));
        len >>= 7;
    } while (len);
    return n;
}

} // namespace

// The most compact mode that holds a first value of this kind.
TColumnStore::TMode TColumnStore::ModeFor(TKind kind, qint64 i)
{
    if (kind == TKind::Text)
        return TMode::Text;
    if (kind == TKind::Blob)
        return TMode::Mixed;
    if (kind == TKind::Int && i >= INT32_MIN && i <= INT32_MAX)
        return TMode::Int32;
    if (kind == TKind::Int && (i <= -kExactInDouble || i >= kExactInDouble))
        return TMode::Mixed;
    return TMode::Number;
}

// Returns a reference to the bytes, reusing an earlier copy when the cache still remembers one. A
// cache slot holds the reference plus one, so 0 means empty; two values sharing a slot displace
// each other, so equal bytes can be stored twice and different references do not prove different
// texts.
uint32_t TBytePool::Add(QByteArrayView bytes)
{
    const bool cacheable = bytes.size() <= kCachedLength;
    size_t slot = 0;
    if (cacheable) {
        // Growing forgets the cached references, not the stored bytes, so old references stay
        // valid. A cache of 1024 slots grows once more than 8192 values have missed it.
        if (cache.empty() || (added > 8 * cache.size() && cache.size() < kMaxCacheSlots)) {
            cache.assign(cache.empty() ? kFirstCacheSlots : cache.size() * 4, 0);
            added = 0;
        }
        slot = qHash(bytes) & (cache.size() - 1);
        if (cache[slot] && View(cache[slot] - 1) == bytes)
            return cache[slot] - 1;
        ++added;
    }
    // Ten bytes is the longest length prefix, 64 bits at 7 a byte.
    const quint64 need = quint64(bytes.size()) + 10;
    if (blocks.empty() || used + need > blocks.back().get_deleter().bytes)
        Grow(need);
    // The offset always fits in 21 bits: a value too big for a normal block starts its own at 0,
    // and the room left there is less than the ten bytes any next value asks for.
    const uint32_t ref = (uint32_t(blocks.size() - 1) << kPosBits) | used;
    char* at = blocks.back().get() + used;
    const int head = PutLength(at, quint64(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(at + head, bytes.data(), size_t(bytes.size()));
    used += uint32_t(head + bytes.size());
    if (cacheable)
        cache[slot] = ref + 1;
    return ref;
}

// A new block twice the last, up to a huge page (or what one value needs).
void TBytePool::Grow(quint64 need)
{
    const quint64 last = blocks.empty() ? kFirstBlock / 2 : blocks.back().get_deleter().bytes;
    const quint64 size = std::max<quint64>(need, std::min<quint64>(last * 2, kMaxBlock));
    if (blocks.size() >= (size_t(1) << (32 - kPosBits)) || size > quint64(INT32_MAX))
        throw EDbError(QStringLiteral("Result too large"));
    // Left unzeroed: every byte is written before it is read, and zeroing
    // a result's text cost a tenth of reading it.
    blocks.emplace_back(static_cast<char*>(AllocateLarge(size_t(size))), TFree{size_t(size)});
    used = 0;
}

QByteArrayView TBytePool::View(uint32_t ref) const
{
    // The view points into the block itself. Growing the pool moves only the block pointers, so
    // earlier views stay valid.
    const char* at = blocks[ref >> kPosBits].get() + (ref & (kMaxBlock - 1));
    quint64 len = 0;
    int shift = 0, n = 0;
    uchar b;
    do {
        b = uchar(at[n++]);
        len |= quint64(b & 0x7f) << shift;
        shift += 7;
    } while (b & 0x80);
    return QByteArrayView(at + n, qsizetype(len));
}

TColumnStore::TKind TColumnStore::Kind(int row) const
{
    switch (mode) {
    case TMode::Empty:
        return TKind::Null;
    case TMode::Int32:
        return nulls[row] ? TKind::Null : TKind::Int;
    case TMode::Number:
        return nulls[row] ? TKind::Null : (isInt[row] ? TKind::Int : TKind::Real);
    case TMode::Text:
        return nulls[row] ? TKind::Null : TKind::Text;
    case TMode::Mixed:
        return TKind(kinds[row]);
    }
    return TKind::Null;
}

// Gives 0 for nulls and in Text mode. In a Mixed column it returns the stored 64 bits whatever
// they mean, so the result is an integer only where Kind says Int.
qint64 TColumnStore::IntAt(int row) const
{
    switch (mode) {
    case TMode::Int32:
        return small[row];
    case TMode::Number:
        return qint64(numbers[row]);
    case TMode::Mixed:
        return values[row];
    default:
        return 0;
    }
}

double TColumnStore::RealAt(int row) const
{
    if (mode == TMode::Number)
        return numbers[row];
    if (mode == TMode::Mixed)
        return BitsToDouble(values[row]);
    return 0;
}

// A null row in a Text column holds reference 0, which is also where the first stored value lies,
// so check Kind before calling.
QByteArrayView TColumnStore::BytesAt(int row) const
{
    if (mode == TMode::Text)
        return pool.View(refs[row]);
    if (mode == TMode::Mixed)
        return pool.View(uint32_t(values[row]));
    return {};
}

// Nulls come out as 0. On false, out has not been written.
bool TColumnStore::NumbersAt(std::span<const int> rows, double* out) const
{
    switch (mode) {
    case TMode::Empty:
        std::fill_n(out, rows.size(), 0.0);
        return true;
    case TMode::Int32:
        for (const int r : rows)
            *out++ = double(small[r]);
        return true;
    case TMode::Number:
        for (const int r : rows)
            *out++ = numbers[r];
        return true;
    default:
        return false;
    }
}

// Nulls count as 0 here, so null, 5, 9 gives 0 to 9.
bool TColumnStore::NumberRange(double& least, double& greatest) const
{
    if (!rangeKept || mode == TMode::Text || mode == TMode::Mixed)
        return false;
    least = count ? low : 0;
    greatest = count ? high : 0;
    return true;
}

bool TColumnStore::Fits(TKind kind, qint64 i) const
{
    switch (mode) {
    case TMode::Int32:
        return kind == TKind::Int && i >= INT32_MIN && i <= INT32_MAX;
    case TMode::Number:
        return kind == TKind::Real || (kind == TKind::Int && i > -kExactInDouble && i < kExactInDouble);
    case TMode::Text:
        return kind == TKind::Text;
    default:
        return mode == TMode::Mixed;
    }
}

// Leaves the all-null state for the mode that suits the first value.
void TColumnStore::Become(TMode m)
{
    mode = m;
    // The rows so far are all null; each array is filled to count so that row numbers keep
    // matching.
    if (m != TMode::Mixed)
        nulls.assign(size_t(count), true);
    for (int r = 0; r < count; ++r) {
        if (m == TMode::Int32)
            small.PushBack(0);
        else if (m == TMode::Number) {
            numbers.PushBack(0);
            isInt.push_back(false);
        } else if (m == TMode::Text)
            refs.PushBack(0);
        else {
            kinds.PushBack(uint8_t(TKind::Null));
            values.PushBack(0);
        }
    }
}

void TColumnStore::WidenToNumbers()
{
    TChunked<double> widened;
    for (int r = 0; r < count; ++r)
        widened.PushBack(double(small[r]));
    numbers = std::move(widened);
    isInt.assign(size_t(count), true);
    small.Clear();
    mode = TMode::Number;
}

void TColumnStore::ToMixed()
{
    if (mode == TMode::Empty) {
        Become(TMode::Mixed);
        return;
    }
    TChunked<uint8_t> k;
    TChunked<qint64> v;
    // Kind, IntAt and RealAt go by the present mode and arrays, so the new arrays are built aside
    // and the mode changes last. Text references are carried over without copying bytes.
    for (int r = 0; r < count; ++r) {
        const TKind kind = Kind(r);
        k.PushBack(uint8_t(kind));
        switch (kind) {
        case TKind::Int:
            v.PushBack(IntAt(r));
            break;
        case TKind::Real:
            v.PushBack(DoubleToBits(RealAt(r)));
            break;
        case TKind::Text:
        case TKind::Blob:
            v.PushBack(refs[r]);
            break;
        default:
            v.PushBack(0);
        }
    }
    kinds = std::move(k);
    values = std::move(v);
    small.Clear();
    numbers.Clear();
    refs.Clear();
    std::vector<bool>().swap(nulls);
    std::vector<bool>().swap(isInt);
    mode = TMode::Mixed;
}

// Sets row, or appends when row equals count. The column is made to fit first: in an Int32 column
// 2.5 leads to Number, and 2^60 passes through Number to Mixed, since it lies beyond the 2^53
// bound.
void TColumnStore::Put(int row, TKind kind, qint64 i, double d, uint32_t ref)
{
    const bool appending = row == count;
    if (kind != TKind::Null && !Fits(kind, i)) {
        if (mode == TMode::Empty)
            Become(ModeFor(kind, i));
        else if (mode == TMode::Int32 && kind != TKind::Text && kind != TKind::Blob)
            WidenToNumbers();
        if (!Fits(kind, i))
            ToMixed();
    }
    if (appending) {
        // Raised only after any conversion, because those fill or copy exactly the old rows.
        ++count;
        Widen(kind == TKind::Int ? double(i) : kind == TKind::Real ? d : 0);
    } else {
        // The replaced value may have been the lowest or highest, and the range cannot be narrowed
        // without a rescan.
        rangeKept = false;
    }
    switch (mode) {
    case TMode::Empty:
        return;
    case TMode::Int32:
        if (appending) {
            small.PushBack(int32_t(i));
            nulls.push_back(kind == TKind::Null);
        } else {
            small[row] = int32_t(i);
            nulls[row] = kind == TKind::Null;
        }
        return;
    case TMode::Number: {
        const double value = kind == TKind::Int ? double(i) : d;
        if (appending) {
            numbers.PushBack(value);
            nulls.push_back(kind == TKind::Null);
            isInt.push_back(kind == TKind::Int);
        } else {
            numbers[row] = value;
            nulls[row] = kind == TKind::Null;
            isInt[row] = kind == TKind::Int;
        }
        return;
    }
    case TMode::Text:
        if (appending) {
            refs.PushBack(ref);
            nulls.push_back(kind == TKind::Null);
        } else {
            refs[row] = ref;
            nulls[row] = kind == TKind::Null;
        }
        return;
    case TMode::Mixed: {
        const qint64 value = kind == TKind::Int ? i : kind == TKind::Real ? DoubleToBits(d) : qint64(ref);
        if (appending) {
            kinds.PushBack(uint8_t(kind));
            values.PushBack(value);
        } else {
            kinds[row] = uint8_t(kind);
            values[row] = value;
        }
        return;
    }
    }
}

void TColumnStore::AppendNull() { Put(count, TKind::Null, 0, 0, 0); }
void TColumnStore::AppendInt(qint64 v) { Put(count, TKind::Int, v, 0, 0); }
void TColumnStore::AppendReal(double v) { Put(count, TKind::Real, 0, v, 0); }
void TColumnStore::AppendBytes(QByteArrayView bytes, TKind kind) { Put(count, kind, 0, 0, pool.Add(bytes)); }
void TColumnStore::Append(const QVariant& v) { Set(count, v); }

void TColumnStore::Set(int row, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        Put(row, TKind::Null, 0, 0, 0);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        Put(row, TKind::Int, v.toLongLong(), 0, 0);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        Put(row, TKind::Real, 0, v.toDouble(), 0);
        return;
    case QMetaType::QByteArray:
        Put(row, TKind::Blob, 0, 0, pool.Add(v.toByteArray()));
        return;
    default:
        Put(row, TKind::Text, 0, 0, pool.Add(v.toString().toUtf8()));
    }
}

void TColumnStore::PutCell(const TCell& cell, const char* bytes)
{
    // cell.value is read by kind: the integer, the bits of a double, or an offset into bytes.
    switch (cell.kind) {
    case TKind::Int:
        AppendInt(cell.value);
        return;
    case TKind::Real:
        AppendReal(BitsToDouble(cell.value));
        return;
    case TKind::Text:
    case TKind::Blob:
        AppendBytes(QByteArrayView(bytes + cell.value, cell.length), cell.kind);
        return;
    default:
        AppendNull();
    }
}

// How many of the cells, from the first, the column's storage takes as it is.
int TColumnStore::FittingRun(const TCell* first, size_t stride, int n) const
{
    int run = 0;
    for (const TCell* c = first; run < n; ++run, c += stride)
        if (c->kind != TKind::Null && !Fits(c->kind, c->value))
            break;
    return run;
}

// Expects a run FittingRun has passed, as cells are cast to the column's type without another
// test.
void TColumnStore::AppendRun(const TCell* first, size_t stride, int n, const char* bytes)
{
    // An Empty column gets only nulls here and Mixed needs a kind per row, so both go cell by
    // cell.
    if (mode == TMode::Empty || mode == TMode::Mixed) {
        for (int r = 0; r < n; ++r)
            PutCell(first[size_t(r) * stride], bytes);
        return;
    }
    const size_t at = size_t(count);
    nulls.resize(at + size_t(n));
    if (mode == TMode::Number)
        isInt.resize(at + size_t(n));
    // Each cell's value into the column's array, a chunk's run at a time.
    const auto fill = [&](auto& chunked, auto value) {
        for (int r = 0; r < n;)
            for (auto& out : chunked.Grow(n - r)) {
                const TCell& c = first[size_t(r) * stride];
                out = value(c, at + size_t(r));
                if (c.kind == TKind::Null)
                    nulls[at + size_t(r)] = true;
                ++r;
            }
    };
    switch (mode) {
    case TMode::Int32:
        // A null holds 0, as a number read without its kind shows it.
        fill(small, [&](const TCell& c, size_t) {
            const int32_t v = c.kind == TKind::Null ? 0 : int32_t(c.value);
            Widen(v);
            return v;
        });
        break;
    case TMode::Number:
        fill(numbers, [&](const TCell& c, size_t row) {
            const double v = c.kind == TKind::Int ? double(c.value) : c.kind == TKind::Real ? BitsToDouble(c.value) : 0.0;
            if (c.kind == TKind::Int)
                isInt[row] = true;
            Widen(v);
            return v;
        });
        break;
    default:
        fill(refs, [&](const TCell& c, size_t) {
            return c.kind == TKind::Null ? 0u : pool.Add(QByteArrayView(bytes + c.value, c.length));
        });
    }
    count += n;
}

// Each turn copies a fitting run, then gives the misfit to PutCell, which may change the mode
// before the next run is measured. On an empty column 1, 2, null, 2.5, 3 goes: 1 alone, a run of
// two, 2.5 alone as the column turns to Number, then 3.
void TColumnStore::AppendCells(const TCell* first, size_t stride, int n, const char* bytes)
{
    for (int done = 0; done < n;) {
        const TCell* from = first + size_t(done) * stride;
        const int run = FittingRun(from, stride, n - done);
        AppendRun(from, stride, run, bytes);
        done += run;
        if (done < n) {
            PutCell(first[size_t(done) * stride], bytes);
            ++done;
        }
    }
}

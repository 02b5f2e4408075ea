/*
 * Keeps the cells of one result column in a narrow layout and widens it when a value arrives that
 * the layout cannot hold; it never narrows again. The Append functions and Set end in Put, which
 * settles the mode through Fits, Become, WidenToNumbers and ToMixed before it writes the cell.
 * Text and blob bytes go into the pool first, and the cell keeps a 32-bit reference to them. Kind
 * has to be asked before a value is read, because a null cell holds a filler.
 */
#include "ColumnStore.h"
#include "DbError.h"
#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <cstring>

namespace {

// A pool reference has the block's index in its upper 12 bits and the offset within the block in
// its lower 20, so a block shared by several values may not exceed 1 MiB.
constexpr uint32_t kPosBits = 20;
constexpr uint32_t kMaxBlock = 1u << kPosBits;
constexpr uint32_t kFirstBlock = 256;
constexpr size_t kCacheSlots = 1024;
constexpr qsizetype kCachedLength = 64;
// Below 2^53 a double holds each integer exactly; 2^53 + 1 would already be rounded to 2^53.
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
    // The high bit marks that another byte follows: 300 becomes 0xAC 0x02. The loop runs at least
    // once, so a length of 0 still takes one byte.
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
    // Text mode has no kind per cell and could not tell a blob from text.
    if (kind == TKind::Blob)
        return TMode::Mixed;
    if (kind == TKind::Int && i >= INT32_MIN && i <= INT32_MAX)
        return TMode::Int32;
    // An integer this large would lose digits as a double, so it goes where 64 bits are kept
    // unchanged.
    if (kind == TKind::Int && (i <= -kExactInDouble || i >= kExactInDouble))
        return TMode::Mixed;
    return TMode::Number;
}

uint32_t TBytePool::Add(QByteArrayView bytes)
{
    const bool cacheable = bytes.size() <= kCachedLength;
    size_t slot = 0;
    if (cacheable) {
        // DropCache leaves the vector empty, so the first short value after it allocates the slots
        // again.
        if (cache.empty())
            cache.assign(kCacheSlots, 0);
        slot = qHash(bytes) % kCacheSlots;
        // Different values can share a slot, so the bytes themselves are compared. Slots hold the
        // reference plus 1 because reference 0 is a valid one, the first value of the first block.
        if (cache[slot] && View(cache[slot] - 1) == bytes)
            return cache[slot] - 1;
    }
    // Ten bytes are the longest length prefix: 64 bits in groups of 7.
    const quint64 need = quint64(bytes.size()) + 10;
    if (blocks.empty() || used + need > blockSize.back()) {
        const uint32_t last = blocks.empty() ? kFirstBlock / 2 : blockSize.back();
        // Blocks double from 256 bytes up to 1 MiB, and a longer value gets a block of exactly its
        // need. The rest of such a block is always smaller than the next need, so nothing is
        // placed behind the long value and offsets stay within 20 bits.
        const quint64 size = std::max<quint64>(need, std::min(last * 2, kMaxBlock));
        if (blocks.size() >= (size_t(1) << (32 - kPosBits)) || size > quint64(INT32_MAX))
            throw EDbError(QStringLiteral("Result too large"));
        // Left unzeroed: every byte is written before it is read, and zeroing
        // a result's text cost a tenth of reading it.
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockSize.push_back(uint32_t(size));
        used = 0;
    }
    const uint32_t ref = (uint32_t(blocks.size() - 1) << kPosBits) | used;
    char* at = blocks.back().get() + used;
    const int head = PutLength(at, quint64(bytes.size()));
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (!bytes.isEmpty())
        std::memcpy(at + head, bytes.data(), size_t(bytes.size()));
    used += uint32_t(head + bytes.size());
    if (cacheable)
        cache[slot] = ref + 1;
    return ref;
}

// The view points into the block itself. Blocks are held by pointer and stay in place while the
// pool grows, so the view survives later additions but not the pool.
QByteArrayView TBytePool::View(uint32_t ref) const
{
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

// Meant for cells whose Kind is Int: in Mixed mode the raw 64 bits come back, which for a real
// cell are the bits of its double.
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

QByteArrayView TColumnStore::BytesAt(int row) const
{
    if (mode == TMode::Text)
        return pool.View(refs[row]);
    if (mode == TMode::Mixed)
        return pool.View(uint32_t(values[row]));
    return {};
}

// Empty fits nothing, so the first value that is not null always makes Put choose a mode.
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
    // The cells so far are all null and get fillers, so that the next value lands at its own row:
    // after three nulls, a 7 goes to index 3. Mixed needs no null flags, as its kind byte says it.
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
    // Null cells are marked as integers too, which does no harm because Kind looks at nulls first.
    // The null flags carry over unchanged.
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
    // The new arrays are built aside, since Kind, IntAt and RealAt still read the old ones by the
    // old mode; the mode therefore changes last.
    TChunked<uint8_t> k;
    TChunked<qint64> v;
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
            // Only the reference moves; the bytes stay where they are in the pool.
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

void TColumnStore::Put(int row, TKind kind, qint64 i, double d, uint32_t ref)
{
    // The row is either an existing one, to be overwritten, or exactly count, to be appended. The
    // count grows only after the mode change, which converts just the cells already there.
    const bool appending = row == count;
    if (kind != TKind::Null && !Fits(kind, i)) {
        if (mode == TMode::Empty)
            Become(ModeFor(kind, i));
        else if (mode == TMode::Int32 && kind != TKind::Text && kind != TKind::Blob)
            WidenToNumbers();
        // Widening may not be enough: in an Int32 column 3000000000 fits once the cells are
        // doubles, but 2^60 does not and takes the column on to Mixed.
        if (!Fits(kind, i))
            ToMixed();
    }
    if (appending)
        ++count;
    switch (mode) {
    case TMode::Empty:
        // A column of nothing but nulls stores no cells, just their count.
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

// Overwriting a text leaves its old bytes in the pool, where other cells may refer to them.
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
        // Other types, dates for example, are kept as the text their conversion to a string gives.
        Put(row, TKind::Text, 0, 0, pool.Add(v.toString().toUtf8()));
    }
}

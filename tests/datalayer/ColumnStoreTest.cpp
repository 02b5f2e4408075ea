#include "datalayer/sql/ColumnStore.h"
#include <gtest/gtest.h>
#include <QByteArray>
#include <QChar>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using TKind = TColumnStore::TKind;

// The cell read back as the value it was stored from.
QVariant Read(const TColumnStore& s, int row)
{
    switch (s.Kind(row)) {
    case TKind::Int:
        return QVariant(qlonglong(s.IntAt(row)));
    case TKind::Real:
        return QVariant(s.RealAt(row));
    case TKind::Text:
        return QVariant(QString::fromUtf8(s.BytesAt(row).toByteArray()));
    case TKind::Blob:
        return QVariant(s.BytesAt(row).toByteArray());
    default:
        return QVariant();
    }
}

void ExpectSame(const TColumnStore& s, const QVariantList& values)
{
    ASSERT_EQ(s.Size(), values.size());
    for (int r = 0; r < values.size(); ++r) {
        const QVariant want = values[r];
        const QVariant got = Read(s, r);
        if (want.isNull()) {
            EXPECT_TRUE(got.isNull()) << r;
        } else {
            EXPECT_EQ(got.typeId(), want.typeId() == QMetaType::Int ? QMetaType::LongLong : want.typeId()) << r;
            EXPECT_EQ(got.toString(), want.toString()) << r;
        }
    }
}

TEST(ColumnStore, EverySequenceOfKindsReadsBackAsStored)
{
    const qlonglong big = qlonglong(1) << 40, huge = (qlonglong(1) << 62) + 1;
    const QVariantList cases[] = {
        {},
        {QVariant(), QVariant()},
        {1, 2, QVariant(), -3},
        {QVariant(), 1, 2.5, QVariant(), 7},             // small integers widen to numbers
        {1, big, -big, 0.1},                              // integers beyond 32 bits
        {1, huge, 2.5},                                   // beyond what a double holds exactly
        {"甲", QVariant(), "", "甲", "乙"},
        {1, "a", 2.5, QVariant(), QByteArray("\0b", 2)}, // a column of every kind
        {QVariant(), QByteArray("x"), "y"},
    };
    for (const QVariantList& values : cases) {
        TColumnStore s;
        for (const QVariant& v : values)
            s.Append(v);
        s.Finish();
        ExpectSame(s, values);
    }
}

TEST(ColumnStore, EditsMayChangeTheKindOfACell)
{
    TColumnStore s;
    QVariantList values = {1, 2, 3, "x", "y"};
    for (const QVariant& v : values)
        s.Append(v);
    values[0] = 2.25;
    values[1] = QVariant();
    values[3] = 9;
    values[4] = "a longer text than before";
    for (int r : {0, 1, 3, 4})
        s.Set(r, values[r]);
    ExpectSame(s, values);
}

TEST(ColumnStore, ManyAndLongValuesStayIntact)
{
    TColumnStore s;
    QVariantList values;
    const QString longText(3 * 1024 * 1024, QChar(u'长'));
    for (int i = 0; i < 20000; ++i)
        values << (i == 777 ? longText : QStringLiteral("商品%1").arg(i % 300));
    for (const QVariant& v : values)
        s.Append(v);
    s.Finish();
    ExpectSame(s, values);

    // Changing representation part-way through many chunks.
    TColumnStore mixed;
    QVariantList numbers;
    for (int i = 0; i < 10000; ++i)
        numbers << (i < 9000 ? QVariant(i) : i < 9500 ? QVariant(i + 0.5) : QVariant(QString::number(i)));
    for (const QVariant& v : numbers)
        mixed.Append(v);
    ExpectSame(mixed, numbers);
}

// The range of a column of numbers is kept as cells are appended, a null
// as 0; text, or a changed cell, leaves it to be found by reading the cells.
TEST(ColumnStore, TheRangeOfNumbersIsKeptWhileCellsAreAppended)
{
    struct TCase {
        QVariantList values;
        bool kept;
        double least, greatest;
    };
    const TCase cases[] = {
        {{}, true, 0, 0},
        {{5, 7, 6}, true, 5, 7},
        {{5, QVariant(), 7}, true, 0, 7},
        {{QVariant(), -2.5, qlonglong(1) << 40}, true, -2.5, double(qlonglong(1) << 40)},
        {{1, "a"}, false, 0, 0},
        {{"a", "b"}, false, 0, 0},
    };
    for (const TCase& c : cases) {
        TColumnStore s;
        for (const QVariant& v : c.values)
            s.Append(v);
        double least = -1, greatest = -1;
        ASSERT_EQ(s.NumberRange(least, greatest), c.kept) << c.values.size();
        if (c.kept)
            EXPECT_EQ(std::make_pair(least, greatest), std::make_pair(c.least, c.greatest)) << c.values.size();
    }
    TColumnStore changed;
    changed.Append(1);
    changed.Append(2);
    changed.Set(0, 9);
    double least = 0, greatest = 0;
    EXPECT_FALSE(changed.NumberRange(least, greatest));
}

// Cells appended a batch at a time, as a query reads them: a batch whose
// kinds change part-way widens the column there, and runs cross chunk ends.
TEST(ColumnStore, BatchesReadBackAsStoredCellByCell)
{
    const auto cellOf = [](const QVariant& v, QByteArray& bytes) {
        TColumnStore::TCell cell;
        if (v.isNull())
            return cell;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            cell.kind = TKind::Int;
            cell.value = v.toLongLong();
            break;
        case QMetaType::Double: {
            cell.kind = TKind::Real;
            const double d = v.toDouble();
            std::memcpy(&cell.value, &d, sizeof d);
            break;
        }
        default: {
            const QByteArray b = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            cell.kind = v.typeId() == QMetaType::QByteArray ? TKind::Blob : TKind::Text;
            cell.length = int(b.size());
            cell.value = bytes.size();
            bytes += b;
        }
        }
        return cell;
    };
    // Numbers past the end of their first chunk, then texts, which mix the column.
    QVariantList many;
    for (int i = 0; i < 270000; ++i)
        many << (i % 1000 == 7 ? QVariant() : i >= 265000 ? QVariant(QString::number(i)) : i % 3 ? QVariant(i) : QVariant(i + 0.5));
    const QVariantList cases[] = {
        {QVariant(), 1, 2, QVariant(), -3, qlonglong(1) << 40, 0.1, "a", QByteArray("\0b", 2), 4},
        {"甲", QVariant(), "", "甲", "乙", 5},
        many,
    };
    for (const QVariantList& values : cases) {
        // Every other cell of a two-column batch, as a result row's cells lie.
        TColumnStore s;
        constexpr int kBatch = 128;
        for (int from = 0; from < values.size(); from += kBatch) {
            const int n = std::min(kBatch, int(values.size()) - from);
            QByteArray bytes;
            std::vector<TColumnStore::TCell> cells(size_t(2 * n));
            for (int r = 0; r < n; ++r)
                cells[size_t(2 * r)] = cellOf(values[from + r], bytes);
            s.AppendCells(cells.data(), 2, n, bytes.constData());
        }
        s.Finish();
        ExpectSame(s, values);
    }
}

} // namespace

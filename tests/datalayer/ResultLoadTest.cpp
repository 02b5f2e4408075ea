#include "TestHome.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include <QByteArray>
#include <QMetaType>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A result of many batches, read by a second thread while the statement
// steps, must hold every cell as the statement gave it, and a statement that
// fails part-way must leave the query closed and usable.
class ResultLoadTest : public TTestHome {
protected:
    void TearDown() override
    {
        query.reset();
        TTestHome::TearDown();
    }

    TQuery& Query()
    {
        if (!query)
            query = std::make_unique<TQuery>("Q_ResultLoad", &F_DataModule->ADOConn);
        return *query;
    }

    std::unique_ptr<TQuery> query;
};

// Every kind of cell, repeats and unique texts, nulls, and columns whose kinds
// change part-way, over several thousand rows.
const QString kRows = QStringLiteral(
    "with recursive n(x) as (select 1 union all select x+1 from n where x<%1) "
    "select x, case when x%7=0 then null else x*3 end as small, "
    "case when x%5=0 then x*1000000000000 when x%3=0 then x+0.25 else x end as wide, "
    "'商品'||(x%300) as name, 'XS'||x as number, "
    "case when x=2500 then 'now text' when x%11=0 then null else x%13 end as turns, "
    "case x%4 when 0 then x when 1 then 'a'||x when 2 then x/8.0 else cast('b'||x as blob) end as mixed, "
    "case when x%2=0 then '' else null end as blank from n");

TEST_F(ResultLoadTest, AResultOfManyBatchesHoldsEveryCellAsTheStatementGaveIt)
{
    const QString sql = kRows.arg(6000);
    TQuery& q = Query();
    q.Open(sql);
    ASSERT_EQ(q.RecordCount(), 6000);

    TStatement st(F_DataModule->ADOConn, sql);
    for (int row = 0; st.Step(); ++row)
        for (int col = 0; col < st.ColumnCount(); ++col) {
            const QVariant want = st.Value(col);
            const QVariant got = q.CellValue(row, col);
            ASSERT_EQ(got.typeId(), want.typeId()) << row << "," << col;
            ASSERT_EQ(got, want) << row << "," << col;
        }
}

// Sums and ranges as a loop over CellNumber gives them, for every row (the
// range kept while reading) and for a filter's rows.
TEST_F(ResultLoadTest, NumbersOfAColumnReadAsCellNumberGivesThem)
{
    TQuery& q = Query();
    q.Open(kRows.arg(9000));
    for (const bool filtered : {false, true}) {
        if (filtered)
            q.SetFilter([](const TQuery& query, int row) { return query.RawValue(row, 0).toInt() % 3 != 1; });
        const int first = 17, count = q.RecordCount() - 40;
        std::vector<double> numbers(size_t(count), -1);
        for (int col = 0; col < q.FieldCount(); ++col) {
            const std::string name = q.FieldName(col).toStdString() + (filtered ? " filtered" : "");
            q.CellNumbers(first, col, numbers);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(numbers[size_t(i)], q.CellNumber(first + i, col)) << name << " " << i;
            double sum = 0, low = q.CellNumber(0, col), high = low;
            for (int r = 0; r < q.RecordCount(); ++r) {
                const double v = q.CellNumber(r, col);
                sum += v;
                low = std::min(low, v);
                high = std::max(high, v);
            }
            EXPECT_EQ(q.NumberSum(col), sum) << name;
            EXPECT_EQ(q.NumberRange(col), std::make_pair(low, high)) << name;
        }
    }
    std::vector<double> pastTheEnd(2);
    EXPECT_THROW(q.CellNumbers(q.RecordCount() - 1, 0, pastTheEnd), EDbError);
    q.SetFilter([](const TQuery&, int) { return false; });
    EXPECT_EQ(q.NumberRange(0), std::make_pair(0.0, 0.0));
    EXPECT_EQ(q.NumberSum(0), 0.0);
}

TEST_F(ResultLoadTest, AStatementFailingPartWayLeavesTheQueryClosedAndUsable)
{
    TQuery& q = Query();
    // abs() of the smallest integer overflows: an error at row 4000, after
    // several batches were handed on.
    EXPECT_THROW(q.Open(QStringLiteral("with recursive n(x) as (select 1 union all select x+1 from n where x<5000) "
                                       "select x, 'name'||x, case when x=4000 then abs(-9223372036854775807-1) "
                                       "else x end from n")),
                 EDbError);
    EXPECT_FALSE(q.Active());
    q.Open(kRows.arg(2000));
    EXPECT_EQ(q.RecordCount(), 2000);
    EXPECT_EQ(q.CellValue(1999, 4).toString(), QStringLiteral("XS2000"));
}

} // namespace

/*
 * Compares the row order that TQuery produces from a list of load keys with the order SQLite gives
 * for the same keys in an order by clause. Each test fills a scratch table, reads the ids both
 * ways through one query object and expects equal lists. The data covers nulls, mixed types, case,
 * ties and the limits of 64-bit integers; the last test follows the order through requery, grid
 * sort and reopening.
 */
#include "TestHome.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QByteArray>
#include <QRandomGenerator>
#include <limits>

namespace {

// Rows ordered once read must come out exactly as the statement's own "order
// by" would give them, over every kind of cell SQLite stores.
class LoadOrderTest : public TTestHome {
protected:
    void TearDown() override
    {
        // The query holds a pointer to the connection, so it goes before the base class takes the
        // test's surroundings down.
        query.reset();
        TTestHome::TearDown();
    }

    void SetUp() override
    {
        TTestHome::SetUp();
        // r_any has no declared type, so SQLite keeps numbers, text and blobs as given, while
        // r_num stores 2.0 as the integer 2. NOCASE folds ASCII letters only, which makes B2 and
        // b2 a tie.
        ExecSqlText("create table t_row (id integer primary key, r_name nvarchar(32) collate nocase, "
                    "r_code varchar(16) collate nocase, r_num numeric(28,6), r_any collate nocase)");
    }

    void Insert(const QVariant& name, const QVariant& code, const QVariant& num, const QVariant& any)
    {
        ExecSqlText("insert into t_row (r_name,r_code,r_num,r_any) values (?,?,?,?)", {name, code, num, any});
    }

    TQuery& Query()
    {
        // Created on first use and then kept, so successive orders run through one object and must
        // not leave traces in each other.
        if (!query)
            query = std::make_unique<TQuery>("Q_LoadOrder", &F_DataModule->ADOConn);
        return *query;
    }

    static std::vector<qint64> Ids(TQuery& q)
    {
        std::vector<qint64> ids;
        for (q.First(); !q.Eof(); q.Next())
            ids.push_back(q.FieldByName("id").AsInteger());
        return ids;
    }

    // The ids as "order by" gives them, and as the load order gives them.
    std::pair<std::vector<qint64>, std::vector<qint64>> BothOrders(const QStringList& keys)
    {
        TQuery& q = Query();
        // The added id settles ties in a known way: rows 1, 2 and 8 hold b, B and b, equal without
        // case, and come out as 8, 2, 1.
        q.Open("select id,r_name,r_code,r_num,r_any from t_row order by " + keys.join(',') + ",id desc");
        const std::vector<qint64> bySql = Ids(q);
        // Ties keep the statement's order: read backwards, they come out by id descending too.
        q.Open("select id,r_name,r_code,r_num,r_any from t_row order by id desc", {}, keys);
        return {bySql, Ids(q)};
    }

    std::unique_ptr<TQuery> query;
};

TEST_F(LoadOrderTest, EveryKindOfCellOrdersAsTheStatementWould)
{
    const QVariant null;
    const QByteArray blob("\x01\xff", 2);
    Insert("b", "B2", 2, 2.5);
    Insert("B", "b10", -1, "abc");
    Insert(null, "a", 2.0, null);
    Insert("张三", "A", 1.5, blob);
    Insert("阿姨", "", -7, -3);
    Insert("a", "b2", null, "ABC");
    Insert("", "Z", 3, 2);
    Insert("b", null, 2, QByteArray("\x01", 1));
    Insert("ab", "b2", 0.25, "Abd");
    for (const QStringList& keys : {QStringList{"r_name"}, QStringList{"r_code"}, QStringList{"r_num"},
                                    QStringList{"r_any"}, QStringList{"r_name", "r_num"},
                                    QStringList{"r_code", "r_name", "r_any"}, QStringList{"r_name desc"},
                                    QStringList{"r_any desc", "r_num"}, QStringList{"r_code", "r_num desc"}}) {
        // SQLite sorts null first, then numbers, text and blobs. For r_any that gives the ids 3,
        // 5, 7, 1, 6, 2, 9, 8, 4: null, -3, 2, 2.5, ABC and abc tied, Abd, then the shorter blob
        // before the longer.
        const auto [bySql, byLoad] = BothOrders(keys);
        EXPECT_EQ(byLoad, bySql) << keys.join(',').toStdString();
    }
}

TEST_F(LoadOrderTest, ManyRowsWithRepeatsOrderAsTheStatementWould)
{
    // A fixed seed gives the same rows on every run, so a failure can be repeated.
    QRandomGenerator random(20261212);
    const QStringList names{"甲", "乙", "Ab", "aB", "ab", "b", "仓库1", "仓库10", "仓库2", ""};
    for (int i = 0; i < 2000; ++i) {
        // Picks 10 and 11 lie past the ten names and become null, about one row in six.
        const int pick = random.bounded(12);
        Insert(pick < 10 ? QVariant(names[pick]) : QVariant(), QStringLiteral("G%1").arg(random.bounded(300)),
               random.bounded(4) == 0 ? QVariant(random.bounded(50) / 4.0) : QVariant(random.bounded(50)),
               QStringLiteral("2023-0%1-1%2").arg(1 + random.bounded(9)).arg(random.bounded(10)));
    }
    for (const QStringList& keys : {QStringList{"r_name", "r_code", "r_any", "r_num"},
                                    QStringList{"r_code desc", "r_name", "r_num desc"},
                                    QStringList{"r_name", "id desc"}, QStringList{"id desc"}}) {
        const auto [bySql, byLoad] = BothOrders(keys);
        EXPECT_EQ(byLoad, bySql) << keys.join(',').toStdString();
    }
    // Read through an order the last keys already follow (as the date index
    // gives date and id): the rows still come out as the statement orders them.
    TQuery& q = Query();
    // Ending the keys with id leaves no ties, so exactly one order is right.
    q.Open("select id,r_name,r_any from t_row order by r_name,r_any,id");
    const std::vector<qint64> bySql = Ids(q);
    q.Open("select id,r_name,r_any from t_row order by r_any,id", {}, {"r_name", "r_any", "id"});
    EXPECT_EQ(Ids(q), bySql);
}

TEST_F(LoadOrderTest, IntegersOfAnyWidthOrderAsTheStatementWould)
{
    const QVariant null;
    // The distance between these two does not fit in a signed 64-bit integer, so keys cannot be
    // compared by subtracting them.
    const qint64 least = std::numeric_limits<qint64>::min(), most = std::numeric_limits<qint64>::max();
    Insert("a", "x", most, 1);
    Insert("b", "y", null, 2);
    Insert("a", "y", least, 3);
    Insert("b", "x", 0, least + 1);
    Insert("a", "x", qint64(1) << 62, null);
    Insert("b", "y", -(qint64(1) << 62), 3);
    Insert("a", "y", least, most);
    // Keys too wide to be packed into one number, and the least integer beside NULL.
    for (const QStringList& keys : {QStringList{"r_num"}, QStringList{"r_num desc", "r_name"},
                                    QStringList{"r_name", "r_num", "r_any desc"}, QStringList{"r_any", "r_code desc"}, QStringList{"r_any desc"}}) {
        // For r_num ascending the ids are 2, 7, 3, 6, 4, 5, 1: null comes before the two least
        // values, which tie and so run by id descending.
        const auto [bySql, byLoad] = BothOrders(keys);
        EXPECT_EQ(byLoad, bySql) << keys.join(',').toStdString();
    }
}

TEST_F(LoadOrderTest, TheOrderHoldsOnRequeryAndAfterAGridSortIsUndone)
{
    Insert("b", "1", 1, QVariant());
    Insert("a", "2", 1, QVariant());
    Insert("c", "3", 1, QVariant());
    TQuery& q = Query();
    q.Open("select id,r_name,r_code from t_row", {}, {"r_name"});
    const std::vector<qint64> ordered{2, 1, 3};
    EXPECT_EQ(Ids(q), ordered);
    q.Requery();
    EXPECT_EQ(Ids(q), ordered);
    q.Sort({{q.FieldIndex("r_code"), false}});
    EXPECT_EQ(Ids(q), (std::vector<qint64>{3, 2, 1}));
    // An empty sort returns to the load order 2, 1, 3 and not to the order in which the rows were
    // inserted.
    q.Sort({});
    EXPECT_EQ(Ids(q), ordered);
    q.Close();
    q.Open();
    EXPECT_EQ(Ids(q), ordered);
    q.Open("select id from t_row");
    EXPECT_EQ(Ids(q), (std::vector<qint64>{1, 2, 3})) << "a new statement starts without the old order";
    // A load key has to be among the selected columns; r_name is not, so opening throws.
    EXPECT_THROW(q.Open("select id from t_row", {}, {"r_name"}), EDbError);
}

} // namespace

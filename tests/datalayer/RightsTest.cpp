/*
 * Checks how an operator's rights are read from the role texts, and how the log and the temporary
 * tables are kept per operator. SetUp stores a clerk with a partly restricted role and makes him
 * the current operator through the shared Comm fields. HasRight goes by the role in Comm, while
 * OperatorHasRight is given a login name, so the tests switch the Comm fields to change who is
 * asking.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDateTime>

namespace {

class RightsTest : public TTestHome {
protected:
    void SetUp() override
    {
        // The base class has to prepare the database before the inserts below can run.
        TTestHome::SetUp();
        // Role 100002: purchase rights 1..18 with 13 off; qtcz only 17 characters long.
        ExecSqlText("insert into jxc_role (r_sn,r_name,cggl,xsgl,qtcz) values (?,?,?,?,?)",
                    {"100002", "录入员", "111111111111011111", "", "11111111111101111"});
        ExecSqlText("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('100002','clerk','100002','')");
        Comm::OperatorName = "clerk";
        Comm::OperatorRoleSn = "100002";
    }
};

TEST_F(RightsTest, RightIsCharacterNOfTheModuleText)
{
    struct TCase {
        const char* column;
        int n;
        bool granted;
    };
    // Positions count from 1. In cggl the 13th character is 0, and 19 lies past its 18 characters;
    // a position outside the text, an empty text and a null all mean no right.
    const TCase cases[] = {
        {"cggl", 1, true},  {"cggl", 12, true},  {"cggl", 13, false}, {"cggl", 18, true},
        {"cggl", 19, false}, {"cggl", 20, false}, {"cggl", 0, false},  {"xsgl", 1, false}, // empty text
        {"kcgl", 1, false},                                                                 // null column
        {"qtcz", 13, false}, {"qtcz", 14, true},  {"qtcz", 17, true},  {"qtcz", 18, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HasRight(c.column, c.n), c.granted) << c.column << ' ' << c.n;
        EXPECT_EQ(OperatorHasRight(c.column, c.n, "clerk"), c.granted) << c.column << ' ' << c.n;
    }
}

TEST_F(RightsTest, AdministratorRoleHasEveryRightAndUnknownRolesNone)
{
    Comm::OperatorRoleSn = "100001";
    for (const char* column : {"cggl", "xsgl", "kcgl", "tjgl", "wlzk", "rcgl", "qtcz"})
        for (int n : {1, 13, 18, 32})
            EXPECT_TRUE(HasRight(column, n)) << column << ' ' << n;
    // The administrator's texts are 32 characters long, so even this role has no right 33.
    EXPECT_FALSE(HasRight("qtcz", 33));
    EXPECT_TRUE(OperatorHasRight("qtcz", 13, "admin"));

    Comm::OperatorRoleSn = "999999";
    EXPECT_FALSE(HasRight("cggl", 1));
    EXPECT_FALSE(OperatorHasRight("cggl", 1, "nobody"));
    // Must be compared as a plain value: joined into the SQL, the condition would hold for every
    // role, the administrator's included, and grant the right.
    Comm::OperatorRoleSn = "x' or '1'='1";
    EXPECT_FALSE(HasRight("cggl", 1));
    EXPECT_THROW(HasRight("r_name from jxc_role --", 1), EDbError);
}

TEST_F(RightsTest, WriteLogAppendsOneRowForTheOperator)
{
    // Taken before the call and cut to seconds, like the stored time. Text in this format sorts by
    // time, and the later check allows equality because both may fall in the same second.
    const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // The quotes inside the note must be stored unchanged.
    WriteLog("审核采购入库单'CJ20072210001'");
    TQuery& q = OpenSelect("select * from jxc_log");
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("a_name").AsString(), "clerk");
    EXPECT_EQ(q.FieldByName("log_note").AsString(), "审核采购入库单'CJ20072210001'");
    const QString time = q.FieldByName("log_time").AsString();
    EXPECT_TRUE(QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss").isValid()) << time.toStdString();
    EXPECT_GE(time, before);
}

// Only the rows of the operator on this program's seat: the same login on
// another seat keeps its own.
TEST_F(RightsTest, ClearOperatorTempDeletesOnlyTheOperatorsRows)
{
    // Five rows per table: two of the clerk on this seat, one of his on seat 'x', and one each of
    // admin and o'brien on this seat.
    for (const char* table : {"jxc_tempspxf", "jxc_scjgdpltmp"})
        for (const auto& [name, seat] : {std::pair{"clerk", "here"}, {"clerk", "here"}, {"clerk", "other"},
                                         {"admin", "here"}, {"o'brien", "here"}})
            ExecSqlText(QStringLiteral("insert into %1 (a_name,a_seat) values (?,case when ?='here' then seat() else 'x' end)")
                            .arg(table),
                        {name, seat});
    ClearOperatorTemp();
    // The clerk still listed is the row of the other seat; his two rows on this seat are gone.
    for (const char* table : {"jxc_tempspxf", "jxc_scjgdpltmp"})
        EXPECT_EQ(GetSqlValue(QStringLiteral("select group_concat(a_name) from (select a_name from %1 order by id)").arg(table)),
                  "clerk,admin,o'brien");

    // The apostrophe must count as part of the name and not end an SQL text.
    Comm::OperatorName = "o'brien";
    ClearOperatorTemp();
    EXPECT_EQ(GetSqlValue("select group_concat(a_name) from (select a_name from jxc_tempspxf order by id)"), "clerk,admin");
}

} // namespace

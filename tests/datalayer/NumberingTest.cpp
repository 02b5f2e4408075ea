/*
 * Checks how the next code or document number is found for master records, documents, goods and
 * goods classes, and how drafts that share a number are separated. The tests fill tables with
 * chosen numbers, ask for the next one and compare it with the expected text; a full range or a
 * bad argument is expected to raise EDbError. Comm::OperatorName decides whose rows count as one's
 * own, so the fixture sets it before each test. The draft tests build on the same helpers and read
 * headers and lines back in order of entry.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QByteArray>
#include <QDate>

namespace {

class NumberingTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // Makes amy the operator at work. Rows under bob, the default name in AddLines, therefore
        // belong to somebody else.
        Comm::OperatorName = "amy";
    }

    // Returns the message of an EDbError, or an empty text if nothing was raised, so comparing
    // with the expected message also fails when the call succeeds. Other exceptions pass through
    // and fail the test.
    static QString Raised(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EDbError& e) {
            return e.Message();
        }
        return QString();
    }

    // Writes one row per number, repeats included, into any table that has gl_djh and a_name,
    // which is why it serves document lines as well as registered documents.
    static void AddLines(const QString& table, const QStringList& numbers, const QString& name = "bob")
    {
        for (const QString& n : numbers)
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,a_name) values (?,?)").arg(table), {n, name});
    }

    static void AddGoods(const QStringList& codes)
    {
        for (const QString& sn : codes)
            ExecSqlText("insert into jxc_goods (g_sn,g_name) values (?,?)", {sn, QString("货" + sn)});
    }

    // The key goes into both gc_cid and gc_key, and the parent's key into gc_pid. An empty sn
    // stands for a class that is still waiting for its code.
    static void AddClass(int key, int parentKey, const QString& sn)
    {
        ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid,gc_sn,gc_key) values ('类',?,?,?,?)",
                    {parentKey, key, sn, key});
    }
};

// The next code is the largest plus one: an empty table starts at 100001, and 100003, 100007,
// 100005 lead to 100008 without filling the gaps. A code that isn't a number, such as A1, makes
// the call fail instead of being passed over.
TEST_F(NumberingTest, MasterCodesAreTheLargestPlusOne)
{
    ExecSqlText("delete from jxc_dept");
    EXPECT_EQ(GetNextSn("jxc_dept", "de_sn"), "100001");
    ExecSqlText("insert into jxc_dept (de_sn,de_name) values ('100003','甲'),('100007','乙'),('100005','丙')");
    EXPECT_EQ(GetNextSn("jxc_dept", "de_sn"), "100008");
    ExecSqlText("insert into jxc_dept (de_sn,de_name) values ('A1','丁')");
    EXPECT_THROW(GetNextSn("jxc_dept", "de_sn"), EDbError);
    OpenCatalog();
    // The expected value is worked out from the catalogue itself, so the check holds whatever
    // accounts it already lists.
    EXPECT_EQ(GetNextCatalogSn("jxc_xtzt", "zt_sn"), QString::number(GetCatalogValue("select max(zt_sn) from jxc_xtzt").toLongLong() + 1));
}

// A number is the prefix, the date as yyMMdd and a five-digit serial that starts at 10001.
// CJ20072210041 is thus serial 10041 of 22 July 2020 and is followed by CJ20072210042. Other dates
// and other prefixes don't count, a time after the date is ignored, and a serial below 10000 or a
// number too short to hold one leaves the start at 10001.
TEST_F(NumberingTest, DocumentNumbersOfADate)
{
    struct TCase {
        QStringList stored;
        const char* prefix;
        const char* date;
        const char* number;
    };
    const TCase cases[] = {
        {{}, "CJ", "2020-07-22", "CJ20072210001"},
        {{"CJ20072210041", "CJ20072210007"}, "CJ", "2020-07-22", "CJ20072210042"},
        {{"CJ20072210041"}, "CJ", "2020-07-22 15:30:00", "CJ20072210042"},
        {{"CJ20072310050", "XS20072210009"}, "CJ", "2020-07-22", "CJ20072210001"},
        {{"CJ20072200123"}, "CJ", "2020-07-22", "CJ20072210001"}, // serial below 10000
        {{"CJ2007221"}, "CJ", "2020-07-22", "CJ20072210001"},     // too short to hold a serial
        {{"CJ20072299998"}, "CJ", "2020-07-22", "CJ20072299999"},
        {{"CJ20010110001"}, "CJ", "2020-1-1", "CJ20010110002"},
        {{"cj20072210041"}, "CJ", "2020-07-22", "CJ20072210042"}, // typed in lower case
    };
    for (const TCase& c : cases) {
        ExecSqlText("delete from jxc_jhsp");
        AddLines("jxc_jhsp", c.stored);
        EXPECT_EQ(GetNewDocNoForDate("jxc_jhsp", "gl_djh", c.prefix, c.date), c.number) << c.date;
    }
    ExecSqlText("delete from jxc_jhsp");
    EXPECT_EQ(GetNewDocNo("jxc_jhsp", "gl_djh", "CJ"), "CJ" + QDate::currentDate().toString("yyMMdd") + "10001");
}

// The serial may not grow to six digits, so the day is closed after 99999 while the next day
// starts afresh. A date in another order and a day that doesn't exist, 30 February, are both
// refused.
TEST_F(NumberingTest, ASerialPast99999OrABadDateIsRefused)
{
    AddLines("jxc_jhsp", {"CJ20072299999"});
    EXPECT_EQ(Raised([] { GetNewDocNoForDate("jxc_jhsp", "gl_djh", "CJ", "2020-07-22"); }),
              "CJ单据在2020-07-22的单据号已用完（流水号已到99999），请换一个日期！");
    EXPECT_EQ(GetNewDocNoForDate("jxc_jhsp", "gl_djh", "CJ", "2020-07-23"), "CJ20072310001");
    EXPECT_THROW(GetNewDocNoForDate("jxc_jhsp", "gl_djh", "CJ", "22/07/2020"), EDbError);
    EXPECT_THROW(GetNewDocNoForDate("jxc_jhsp", "gl_djh", "CJ", "2020-02-30"), EDbError);
}

// For YS, SK and FK the larger serial of the ledger and of jxc_ysyfk_dj counts: 10003 and 10007
// give 10008, 10009 and 10004 give 10010. A document registered but not yet in the ledger thus
// keeps its number to itself.
TEST_F(NumberingTest, LedgerNumbersAlsoSeeRegisteredDocuments)
{
    struct TCase {
        const char* ledger;
        const char* registered;
        const char* prefix;
        const char* number;
    };
    const TCase cases[] = {
        {"YS20072210003", "YS20072210007", "YS", "YS20072210008"},
        {"SK20072210009", "SK20072210004", "SK", "SK20072210010"},
        {"", "FK20072210002", "FK", "FK20072210003"},
        {"", "CJ20072210002", "CJ", "CJ20072210001"}, // other prefixes ignore jxc_ysyfk_dj
    };
    for (const TCase& c : cases) {
        ExecSqlText("delete from jxc_ysyfk");
        ExecSqlText("delete from jxc_ysyfk_dj");
        // An empty text in the table means that the ledger holds no row at all.
        if (*c.ledger)
            AddLines("jxc_ysyfk", {c.ledger});
        AddLines("jxc_ysyfk_dj", {c.registered});
        EXPECT_EQ(GetNewDocNoForDate("jxc_ysyfk", "gl_djh", c.prefix, "2020-07-22"), c.number) << c.prefix;
    }
}

TEST_F(NumberingTest, NumberTakenByAnotherOperator)
{
    AddLines("jxc_jhsp", {"CJ20072210001"}, "amy");
    AddLines("jxc_jhsp", {"CJ20072210002"}, "bob");
    AddLines("jxc_jhsp", {"CJ20072210003", "CJ20072210003"}, "amy");
    AddLines("jxc_jhsp", {"CJ20072210003"}, "bob");
    AddLines("jxc_jhsp", {"CJ20072210004"}, "o'neil");
    AddLines("jxc_jhsp", {"CJ20072210006"}, "amy");
    // All entered on this program's seat but the last, which amy entered on another.
    ExecSqlText("update jxc_jhsp set a_seat=case when gl_djh='CJ20072210006' then 'x' else seat() end");
    // Number 3 has rows of amy and of bob, and one foreign row is enough. Number 5 has no row, so
    // it is free, and number 6 shows that the same operator name on another seat counts as
    // somebody else.
    const std::pair<const char*, bool> cases[] = {
        {"CJ20072210001", false}, {"CJ20072210002", true}, {"CJ20072210003", true},
        {"CJ20072210004", true},  {"CJ20072210005", false}, {"CJ20072210006", true},
    };
    for (const auto& [number, taken] : cases)
        EXPECT_EQ(IsDocNoTakenByOthers("jxc_jhsp", "gl_djh", number), taken) << number;
    // The same row changes from foreign to own as soon as the operator changes, and the quote in
    // the name must not disturb the query.
    Comm::OperatorName = "o'neil";
    EXPECT_FALSE(IsDocNoTakenByOthers("jxc_jhsp", "gl_djh", "CJ20072210004"));
}

// A goods code is the class prefix followed by a serial that fills it up to eight characters, so
// 1001 starts with 10010001, and 1234567 has room for just one digit. Codes that don't begin with
// the prefix or don't go on in digits are ignored. Where only seven-digit codes exist, that length
// is continued until it is full: after 5499999 comes 54000001.
TEST_F(NumberingTest, GoodsCodesUnderAClass)
{
    struct TCase {
        QStringList stored; // in order of entry
        const char* prefix;
        const char* code;
    };
    const TCase cases[] = {
        {{}, "1001", "10010001"},
        {{"10010007", "10010003"}, "1001", "10010008"},
        {{"10020009", "ABC", "1001X"}, "1001", "10010001"},
        {{"5400012"}, "54", "5400013"},             // seven-digit codes keep their length
        {{"54000020", "5499999"}, "54", "54000021"}, // the seven-digit range is full: 8 digits
        {{"5499999"}, "54", "54000001"},
        {{}, "2", "20000001"},
        {{}, "1234567", "12345671"},
        {{"12345671"}, "1234567", "12345672"},
    };
    for (const TCase& c : cases) {
        // Removes the goods of the previous case but spares the row 00000000, which begins with
        // none of the prefixes used here.
        ExecSqlText("delete from jxc_goods where g_sn<>'00000000'");
        AddGoods(c.stored);
        EXPECT_EQ(GetNextGoodsSn(c.prefix), c.code) << c.prefix << ' ' << c.stored.join(',').toStdString();
    }
}

TEST_F(NumberingTest, AFullGoodsRangeIsRefused)
{
    // One full range has a four-digit serial and the other a single digit; neither may spill over
    // into a longer code.
    for (const QStringList& stored : {QStringList{"10019999"}, QStringList{"12345679"}}) {
        ExecSqlText("delete from jxc_goods where g_sn<>'00000000'");
        AddGoods(stored);
        const QString prefix = stored[0].startsWith("1001") ? "1001" : "1234567";
        EXPECT_EQ(Raised([&] { GetNextGoodsSn(prefix); }),
                  "类别号" + prefix + "下的商品编号已用完，请手工输入商品编号！");
    }
}

// GetNextClassSn takes the key of the class that needs a code, not that of its parent. A class
// directly under the root gets the next four-digit code; a deeper one gets its parent's code plus
// three digits from 100 on, so 1003 leads to 1003100 and then 1003101.
TEST_F(NumberingTest, ClassCodes)
{
    // Seeded: the root (key 1) and 默认类别 "1000" (key 2).
    AddClass(10, 1, "1003");
    AddClass(11, 10, "");
    EXPECT_EQ(GetNextClassSn("11"), "1003100");
    // The function only works out the code, so the test stores it itself before it asks for the
    // next sibling.
    ExecSqlText("update jxc_goodsclass set gc_sn='1003100' where gc_key=11");
    AddClass(12, 10, "");
    EXPECT_EQ(GetNextClassSn("12"), "1003101");
    AddClass(13, 1, "");
    EXPECT_EQ(GetNextClassSn("13"), "1004");

    AddClass(20, 1, "1005100100100"); // 13 characters: children have 16, theirs none
    AddClass(21, 20, "");
    EXPECT_EQ(GetNextClassSn("21"), "1005100100100100");
    ExecSqlText("update jxc_goodsclass set gc_sn='1005100100100100' where gc_key=21");
    AddClass(22, 21, "");
    EXPECT_EQ(Raised([] { GetNextClassSn("22"); }), "该类别层数已到底层，不能添加下级类别！");
}

// The limit depends on the level: three digits end at 999 under a parent, four digits at 9999
// under the root, and the two cases have messages of their own.
TEST_F(NumberingTest, AFullClassRangeIsRefused)
{
    AddClass(10, 1, "1003");
    AddClass(11, 10, "1003999");
    AddClass(12, 10, "");
    EXPECT_EQ(Raised([] { GetNextClassSn("12"); }), "类别1003的下级类别编号已用完（已到999），不能再增加下级类别！");
    AddClass(13, 1, "9999");
    AddClass(14, 1, "");
    EXPECT_EQ(Raised([] { GetNextClassSn("14"); }), "一级类别的编号已用完（已到9999），不能再增加一级类别！");
}

// Adds sales drafts to the numbering fixture and turns the header and line tables into short
// texts, so that one comparison shows who holds which number after ResolveDraftDocNo.
class DraftNumbersTest : public NumberingTest {
protected:
    // Writes a header and two lines with the same number and name. The header's date matters,
    // because a new number is drawn for that day.
    static void AddSale(const QString& number, const QString& name, int status, const QString& date = "2020-07-22")
    {
        ExecSqlText("insert into jxc_lsxsd (gl_djh,a_name,ls_status,ls_xsrq) values (?,?,?,?)",
                    {number, name, status, date});
        AddLines("jxc_lsxssp", {number, number}, name);
    }
    // Lists headers as name:number:status in order of entry, so a header that was removed shows as
    // a missing entry.
    static QString Headers()
    {
        return GetSqlValue("select group_concat(a_name||':'||gl_djh||':'||ls_status, ' ') from "
                           "(select * from jxc_lsxsd order by id)");
    }
    static QString Lines()
    {
        return GetSqlValue("select group_concat(a_name||':'||gl_djh, ' ') from (select * from jxc_lsxssp order by id)");
    }
};

// carl's line without a header already uses serial 10004, so the next free one is 10005. bob's
// draft moves there with all four of his lines while amy keeps the number, although bob's header
// was entered first.
TEST_F(DraftNumbersTest, TwoOperatorsDraftsWithOneNumber)
{
    AddLines("jxc_lsxssp", {"XS20072210004"}, "carl");
    AddSale("XS20072210001", "bob", 0);
    AddSale("XS20072210001", "amy", 0);
    AddSale("XS20072210001", "bob", 0); // bob's second header of that number goes
    ResolveDraftDocNo("XS20072210001", "XS");
    EXPECT_EQ(Headers(), "bob:XS20072210005:0 amy:XS20072210001:0");
    EXPECT_EQ(Lines(), "carl:XS20072210004 bob:XS20072210005 bob:XS20072210005 amy:XS20072210001 "
                       "amy:XS20072210001 bob:XS20072210005 bob:XS20072210005");
}

// The approved sale keeps its number, and amy's own draft header under it disappears. bob's draft
// gets a number of its own date, 23 July, which has no serial yet and so starts at 10001.
TEST_F(DraftNumbersTest, AnApprovedDocumentKeepsItsNumber)
{
    AddSale("XS20072210001", "amy", 1);
    AddSale("XS20072210001", "amy", 0);
    AddSale("XS20072210001", "bob", 0, "2020-07-23 09:15:00");
    ResolveDraftDocNo("XS20072210001", "XS");
    EXPECT_EQ(Headers(), "amy:XS20072210001:1 bob:XS20072310001:0");
}

TEST_F(DraftNumbersTest, OneHolderOrOnlyTheApproversDraftsChangeNothingElse)
{
    AddSale("XS20072210001", "amy", 0);
    // A checksum over the whole database also shows writes to tables that the test doesn't look
    // at.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    ResolveDraftDocNo("XS20072210001", "XS");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    // Approves the single sale, so the draft added next shares its number with a document of the
    // same operator. That draft header goes, and no new number is drawn.
    ExecSqlText("update jxc_lsxsd set ls_status=1");
    AddSale("XS20072210001", "amy", 0);
    ResolveDraftDocNo("XS20072210001", "XS");
    EXPECT_EQ(Headers(), "amy:XS20072210001:1");
    EXPECT_THROW(ResolveDraftDocNo("XS20072210001", "PD"), EDbError);
}

// Tries the three prefixes besides XS, whose tables the tests above use. The status and date
// columns differ from table to table, so a wrong mapping would fail or leave bob's number
// unchanged.
TEST_F(DraftNumbersTest, EveryPrefixUsesItsOwnTables)
{
    struct TCase {
        const char* prefix;
        const char* header;
        const char* lines;
        const char* status;
        const char* date;
    };
    const TCase cases[] = {
        {"CJ", "jxc_jhd", "jxc_jhsp", "j_status", "j_jhrq"},
        {"CT", "jxc_thd", "jxc_thsp", "th_status", "th_thrq"},
        {"XT", "jxc_xsthd", "jxc_xsthsp", "th_status", "th_xsrq"},
    };
    for (const TCase& c : cases) {
        const QString number = QString(c.prefix) + "20072210001";
        for (const char* name : {"amy", "bob"}) {
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,a_name,%2,%3) values (?,?,0,'2020-07-22')")
                            .arg(c.header, c.status, c.date),
                        {number, name});
            AddLines(c.lines, {number}, name);
        }
        // amy and bob hold serial 10001 at this point. One of them has to move, and bob must get
        // 10002 in the header table and in the line table alike, or his lines would lose their
        // header.
        ResolveDraftDocNo(number, c.prefix);
        EXPECT_EQ(GetSqlValue(QStringLiteral("select gl_djh from %1 where a_name='bob'").arg(c.header)),
                  QString(c.prefix) + "20072210002");
        EXPECT_EQ(GetSqlValue(QStringLiteral("select gl_djh from %1 where a_name='bob'").arg(c.lines)),
                  QString(c.prefix) + "20072210002");
    }
}

} // namespace

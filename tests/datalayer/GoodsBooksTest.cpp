/*
 * Checks that creating, recoding and deleting goods, and adding, moving and deleting goods
 * classes, leave the goods, stock, ledger and class tables in agreement. Each test seeds rows
 * through the functions under test or by raw SQL, which can also build states those functions
 * would refuse, then calls one of them and reads the result back as a joined text. Tests of a
 * refusal take a checksum of the database before the call and compare it afterwards, so a partial
 * write shows up too. Tests name classes by gc_key, while the class functions take row ids, so the
 * fixture's helpers translate between the two.
 */
#include "BooksFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/upgrade/Upgrade.h"
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QIODevice>

namespace {

// The expected text for gl_chkrq, which is compared as a string, so the format must match the
// stored one exactly.
QString Today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

class GoodsBooksTest : public TBooksFixture {
protected:
    // The average price goes into g_pjjj, g_jj and stockCost alike, so the goods row and the stock
    // row start from the same cost. The bill fields stay at their defaults; a test that needs a
    // prepared bill sets them itself.
    TNewGoods Goods(const QString& sn, double qty, double avg)
    {
        TNewGoods g;
        g.columns = {{"g_sn", sn},      {"g_name", "扳手"}, {"g_jm", "BS"},   {"g_kc", qty},  {"g_pjjj", avg},
                     {"g_jj", avg},     {"g_bz", "备注"},   {"gc_sn", "1000"}, {"gc_cid", 2},  {"dw_name", "把"},
                     {"gg_name", "大"}, {"color_name", "红"}, {"g_jy", "0"}};
        g.classId = GoodsClassOfSn("1000").id;
        g.warehouseSn = "100001";
        g.warehouseName = "主仓库";
        g.stockCost = avg;
        return g;
    }
    // The tests look only at whether the picture exists, so its bytes need not be a real image. A
    // failed ASSERT leaves this helper only, and the calling test runs on.
    void WritePicture(const QString& sn)
    {
        QDir().mkpath(AppPaths::File("picture"));
        QFile f(GoodsPicturePath(sn));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    // A class row with chosen key, parent and code.
    void AddClass(int key, int pid, const QString& sn, const QString& name)
    {
        // gc_cid gets the same value as gc_key, as in the rows AddGoodsClass writes.
        ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_sn,gc_jm) values (?,?,?,?,?,'')",
                    {name, pid, key, key, sn});
    }
    // The row id of the class with this key, as a tree names it.
    qint64 Id(int key) { return Text("select id from jxc_goodsclass where gc_key=?", {key}).toLongLong(); }
    // The move's refusal, empty when it moved.
    QString Move(int sourceKey, int targetKey, TClassMove mode)
    {
        // Ids are looked up at the moment of the move, because a move among siblings swaps keys
        // and the same key may name another row afterwards.
        return MoveGoodsClass(Id(sourceKey), Id(targetKey), mode).refusal;
    }
    // Gives key/parent key/code, for example 7/6/1001100. It searches by name because a move can
    // change the other three values, so names must be unique within a test.
    QString ClassOf(const QString& name)
    {
        return Text("select gc_key||'/'||gc_pid||'/'||gc_sn from jxc_goodsclass where gc_name=?", {name});
    }
};

TEST_F(GoodsBooksTest, NewGoodsWritesGoodsStockAndOpeningLedgerRow)
{
    ASSERT_EQ(WriteNewGoods(Goods("20000001", 3, 6.67)), TGoodsWrite::Written);
    EXPECT_DOUBLE_EQ(GoodsQty("20000001"), 3);
    EXPECT_DOUBLE_EQ(StockQty("20000001"), 3);
    // In SQLite a null operand makes the whole joined text null, so this comparison also proves
    // that none of these columns is null. The amounts are 3 x 6.67 = 20.01, the document number is
    // empty, and the opening date is the first of January five years before the current year.
    EXPECT_EQ(Text("select gl_flag||'/'||gl_djh||'/'||gl_kdrq||'/'||gl_dj||'/'||gl_sl||'/'||gl_zje||'/'||gl_kc||'/'"
                   "||gl_pjjj||'/'||gl_kczje||'/'||ck_sn||'/'||ck_name||'/'||ghs_name||'/'||a_name||'/'||gl_checker"
                   "||'/'||gl_chkrq||'/'||gl_note||'/'||g_name||'/'||color_name from jxc_goodslist where g_sn=?",
                   {"20000001"}),
              "qc//" + QString::number(QDate::currentDate().year() - 5) + "-01-01/6.67/3/20.01/3/6.67/20.01/100001/"
                  "主仓库/期初建账/admin/admin/" + Today() + "/备注/扳手/红");
    ExpectSoundBooks();
}

TEST_F(GoodsBooksTest, ZeroOpeningStockStillWritesStockAndLedgerRows)
{
    ASSERT_EQ(WriteNewGoods(Goods("G0", 0, 8)), TGoodsWrite::Written);
    EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn='G0'"), "1");
    // The sum over no rows would be null and spoil the text, so "1/0" means that one opening row
    // exists and its quantity is zero.
    EXPECT_EQ(Text("select count(*)||'/'||sum(gl_sl) from jxc_goodslist where g_sn='G0' and gl_flag='qc'"), "1/0");
    ExpectSoundBooks();
}

TEST_F(GoodsBooksTest, RefusalsWriteNothing)
{
    ASSERT_EQ(WriteNewGoods(Goods("A1", 1, 2)), TGoodsWrite::Written);
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(WriteNewGoods(Goods("A1", 1, 2)), TGoodsWrite::CodeTaken);
    EXPECT_EQ(WriteNewGoods(Goods("a1", 0, 2)), TGoodsWrite::CodeTaken) << "codes compare without case";
    // Opening stock of 5 needs a warehouse to lie in, so clearing the code alone must bring the
    // refusal.
    TNewGoods noWarehouse = Goods("B1", 5, 2);
    noWarehouse.warehouseSn.clear();
    EXPECT_EQ(WriteNewGoods(noWarehouse), TGoodsWrite::NeedsWarehouse);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    EXPECT_THROW(ExecSqlText("insert into jxc_goods (g_sn,g_name) values ('A1','x')"), EDbError)
        << "the unique index guards every other writer";
}

TEST_F(GoodsBooksTest, UpgradeMakesGoodsCodesUniqueUnlessAlreadyDoubled)
{
    // The unique index would refuse the doubled codes inserted below, so a plain one of the same
    // name takes its place first.
    auto plainIndex = [] {
        ExecSqlText("drop index ix_jxc_goods_g_sn");
        ExecSqlText("create index ix_jxc_goods_g_sn on jxc_goods (g_sn)");
    };
    // sqlite_master keeps the text of the create statement, which shows whether the index is
    // unique.
    const QString indexSql = "select sql from sqlite_master where name='ix_jxc_goods_g_sn'";
    plainIndex();
    // D1 and d1 differ only in case and still count as doubled, since codes compare without case.
    ExecSqlText("insert into jxc_goods (g_sn,g_name) values ('D1','甲'),('d1','乙')");
    upgradeDatabase();
    EXPECT_FALSE(Text(indexSql).contains("unique", Qt::CaseInsensitive)) << "doubled codes keep the plain index";
    // Once the double is gone, a further upgrade run makes the index unique: the step is tried
    // again on a later run, not given up after the first.
    ExecSqlText("delete from jxc_goods where g_name='乙'");
    upgradeDatabase();
    EXPECT_TRUE(Text(indexSql).contains("unique", Qt::CaseInsensitive));
}

TEST_F(GoodsBooksTest, PreparedBillMovesToTheNewCodeOrIsDropped)
{
    AddGoods("M1");
    AddGoods("M2");
    // Until the goods has a code, its bill lines stand under a placeholder made of -1 and the
    // operator's name, here -1admin and -1other.
    for (const char* op : {"admin", "other"})
        ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,a_name,ck_sn) values (?,'M1',2,?,'100001')",
                    {QString(QString("-1") + op), QString(op)});
    TNewGoods kept = Goods("P1", 0, 1);
    kept.billKey = "-1admin";
    kept.billOperator = "admin";
    // With keepBill set, the lines under billKey take the new goods code; without it, as for P2
    // below, they are deleted.
    kept.keepBill = true;
    ASSERT_EQ(WriteNewGoods(kept), TGoodsWrite::Written);
    EXPECT_EQ(Text("select group_concat(g_sn||':'||a_name) from jxc_plxx order by id"), "P1:admin,-1other:other");
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,a_name) values ('-1admin','M2',1,'admin')");
    TNewGoods dropped = Goods("P2", 0, 1);
    dropped.billKey = "-1admin";
    dropped.billOperator = "admin";
    ASSERT_EQ(WriteNewGoods(dropped), TGoodsWrite::Written);
    // Looking for P2 as well shows that the line was dropped, not moved to the new code.
    EXPECT_EQ(Text("select count(*) from jxc_plxx where g_sn in ('-1admin','P2')"), "0");
    EXPECT_EQ(Text("select count(*) from jxc_plxx where g_sn='-1other'"), "1") << "another operator's bill stays";
}

TEST_F(GoodsBooksTest, CodeChangeLeavesTheOldCodeNowhereAndRenamesThePicture)
{
    ASSERT_EQ(WriteNewGoods(Goods("OLD1", 2, 5)), TGoodsWrite::Written);
    Receipt({"2026-01-05", "100001", "", {{"OLD1", 10, 5}}});
    const QStringList columns = GoodsCodeColumns();
    // The loops below test only the columns the list names, so a column missing from it would go
    // unnoticed. These names are therefore checked on their own.
    for (const char* expected : {"jxc_tm.g_sn", "jxc_tempspxf.g_sn", "jxc_plxxtmp.pl_gsn", "jxc_scjgdpltmp.g_sn",
                                 "jxc_jxchz.g_sn", "jxc_planpl.pl_gsn", "jxc_khbj.g_sn", "jxc_kcsp.g_sn"})
        EXPECT_TRUE(columns.contains(expected)) << expected;
    // The first entry gets no extra row here, but the check after the change covers it too.
    for (const QString& c : columns.mid(1)) {
        const QStringList p = c.split('.');
        if (p[0] != "jxc_goodslist" && p[0] != "jxc_kcsp") // these hold the real rows already
            ExecSqlText(QString("insert into %1 (%2) values ('OLD1')").arg(p[0], p[1]));
    }
    WritePicture("OLD1");
    ChangeGoodsCode("OLD1", "NEW1");
    for (const QString& c : columns) {
        const QStringList p = c.split('.');
        EXPECT_EQ(Text(QString("select count(*) from %1 where %2='OLD1'").arg(p[0], p[1])), "0") << c.toStdString();
    }
    // Opening stock of 2 plus the receipt of 10 gives 12, now found under the new code.
    EXPECT_DOUBLE_EQ(GoodsQty("NEW1"), 12);
    EXPECT_FALSE(QFile::exists(GoodsPicturePath("OLD1")));
    EXPECT_TRUE(QFile::exists(GoodsPicturePath("NEW1")));
    ExpectSoundBooks();
}

TEST_F(GoodsBooksTest, FailedCodeChangeChangesNothing)
{
    ASSERT_EQ(WriteNewGoods(Goods("OLD1", 2, 5)), TGoodsWrite::Written);
    ASSERT_EQ(WriteNewGoods(Goods("TAKEN", 1, 5)), TGoodsWrite::Written);
    WritePicture("OLD1");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // TAKEN belongs to another goods, so the change must fail as a whole: the checksum shows that
    // no table kept the new code, and the picture must still match the old one.
    EXPECT_THROW(ChangeGoodsCode("OLD1", "TAKEN"), EDbError);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    EXPECT_TRUE(QFile::exists(GoodsPicturePath("OLD1")));
}

// A change cut before its commit (the program killed) must find the picture
// under the code that stays: nothing on disk moves before the commit.
TEST_F(GoodsBooksTest, CodeChangeMovesThePictureOnlyAfterItsCommit)
{
    ASSERT_EQ(WriteNewGoods(Goods("OLD1", 2, 5)), TGoodsWrite::Written);
    WritePicture("OLD1");
    {
        // Leaving this block without a commit stands for the killed program: the transaction is
        // undone when tx is destroyed.
        TTransaction tx;
        TGoodsCodeChange change("OLD1", "NEW1");
        EXPECT_TRUE(QFile::exists(GoodsPicturePath("OLD1")));
        EXPECT_FALSE(QFile::exists(GoodsPicturePath("NEW1")));
    }
    EXPECT_EQ(Text("select count(*) from jxc_goods where g_sn='OLD1'"), "1");
    EXPECT_TRUE(QFile::exists(GoodsPicturePath("OLD1")));
}

TEST_F(GoodsBooksTest, ClassKeysSkipTenfoldNumbers)
{
    // After 19 the next key would be 20, a multiple of ten, so 21 is given instead.
    AddClass(19, 1, "1001", "十九");
    EXPECT_EQ(NextClassKey(), 21);
    const qint64 id = AddGoodsClass(Id(19));
    EXPECT_EQ(Text("select gc_key from jxc_goodsclass where id=?", {id}), "21");
    // A first child's code is its parent's code followed by 100, so 1001 gives 1001100.
    EXPECT_EQ(ClassOf("新类别"), "21/19/1001100");
    EXPECT_EQ(Text("select gc_cid from jxc_goodsclass where gc_key=21"), "21");
    AddClass(22, 21, "1001100100100", "深");
    // This code already has 16 characters, and a child would add three more, so adding one below
    // it throws.
    AddClass(23, 22, "1001100100100100", "最深");
    EXPECT_THROW(AddGoodsClass(Id(23)), EDbError);
}

// A class is written only under a parent that is still there, and never under
// a key that a class of older books, left without its parent, still names as
// its parent: it would adopt that class.
TEST_F(GoodsBooksTest, AClassIsCreatedOnlyUnderAParentThatIsThere)
{
    AddClass(5, 1, "1001", "甲");
    // The id must be read while the row exists; it then stands for a parent that was deleted after
    // the caller had picked it.
    const qint64 gone = Id(5);
    ExecSqlText("delete from jxc_goodsclass where gc_key=5");
    AddClass(7, 8, "100", "孤");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(AddGoodsClass(gone), 0);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "nothing written";
    // The largest key is 7, but 8 is skipped because 孤 names it as its parent, which leaves 9.
    // Code 1001 is free again since class 5 was deleted.
    AddGoodsClass(Id(1));
    EXPECT_EQ(ClassOf("新类别"), "9/1/1001");
    EXPECT_EQ(ClassOf("孤"), "7/8/100");
}

// A delete takes a class with every class below it only when no goods uses
// the code of any of them, also where older books left a class whose code
// does not extend its parent's: no goods is left under a class that is gone.
TEST_F(GoodsBooksTest, ADeleteTakesOnlyClassesWhoseGoodsItTested)
{
    AddClass(5, 1, "1001", "新顶");
    // Class 6 hangs under 5 by its parent key, but its code 100 does not begin with 1001. A search
    // for goods by the code prefix of class 5 would miss G3.
    AddClass(6, 5, "100", "孤");
    AddGoods("G3");
    ExecSqlText("update jxc_goods set gc_sn='100' where g_sn='G3'");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(GoodsClassDeleteTest(Id(5)), TClassDelete::InUse);
    EXPECT_EQ(DeleteGoodsClass(Id(5)), TClassDelete::InUse);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    // The code 1000 begins with 100, yet it belongs to 默认类别, which is outside this subtree. The
    // delete must compare whole codes, or G3 would still block it.
    ExecSqlText("update jxc_goods set gc_sn='1000' where g_sn='G3'");
    EXPECT_EQ(DeleteGoodsClass(Id(5)), TClassDelete::Deleted);
    EXPECT_EQ(Text("select count(*) from jxc_goodsclass where gc_key in (5,6)"), "0");
}

// The seeded 默认类别 is never deleted, also once moved under a class that is.
TEST_F(GoodsBooksTest, ADeleteNeverTakesTheDefaultClassMovedUnderIt)
{
    AddClass(5, 1, "1001", "新顶");
    // Key 2 is the seeded default class, so the subtree of class 5 now holds a class that must
    // stay.
    ASSERT_EQ(Move(2, 5, TClassMove::Child), "");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(GoodsClassDeleteTest(Id(5)), TClassDelete::HoldsDefault);
    EXPECT_EQ(DeleteGoodsClass(Id(5)), TClassDelete::HoldsDefault);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

// Moving a class recodes the classes the tree shows under it, by their whole
// codes: a class of older books left without its parent and coded "100" takes
// neither 默认类别 (1000) nor its goods along.
TEST_F(GoodsBooksTest, AMoveRecodesOnlyTheClassesItShows)
{
    AddClass(7, 8, "100", "孤");
    AddClass(9, 7, "100100", "孤下");
    AddGoods("G1");
    ExecSqlText("update jxc_goods set gc_sn='1000' where g_sn='G1'");
    // Replacing the prefix 100 by 1001 wherever it occurs would turn 1000 into 10010. The move has
    // to find its classes by their parent keys and match goods by whole codes.
    EXPECT_EQ(Move(7, 1, TClassMove::Child), "");
    EXPECT_EQ(ClassOf("孤"), "7/1/1001");
    EXPECT_EQ(ClassOf("孤下"), "9/7/1001100");
    EXPECT_EQ(ClassOf("默认类别"), "2/1/1000");
    EXPECT_EQ(Text("select gc_sn from jxc_goods where g_sn='G1'"), "1000");
}

TEST_F(GoodsBooksTest, SiblingMoveSwapsKeysAndKeepsCodes)
{
    AddClass(5, 1, "1001", "A");
    AddClass(6, 1, "1002", "B");
    AddClass(7, 5, "1001100", "A1");
    // A and B exchange keys 5 and 6 while each keeps its own code. A1 named 5 as its parent and
    // must now name 6, or it would end up under B.
    EXPECT_EQ(Move(5, 6, TClassMove::After), "");
    EXPECT_EQ(ClassOf("B"), "5/1/1002");
    EXPECT_EQ(ClassOf("A"), "6/1/1001");
    EXPECT_EQ(ClassOf("A1"), "7/6/1001100") << "children follow their parent's new key";
    // After the first move key 6 means A and key 5 means B, so this puts A back in front of B.
    EXPECT_EQ(Move(6, 5, TClassMove::Before), "");
    EXPECT_EQ(ClassOf("A"), "5/1/1001");
    EXPECT_EQ(ClassOf("B"), "6/1/1002");
    EXPECT_EQ(ClassOf("A1"), "7/5/1001100");
}

TEST_F(GoodsBooksTest, MoveUnderAnotherClassRecodesSubtreeAndItsGoods)
{
    AddClass(5, 1, "1001", "甲");
    AddClass(6, 2, "1000100", "乙");
    AddClass(7, 6, "1000100100", "丙");
    AddGoods("G6");
    AddGoods("G7");
    ExecSqlText("update jxc_goods set gc_sn='1000100' where g_sn='G6'");
    ExecSqlText("update jxc_goods set gc_sn='1000100100' where g_sn='G7'");
    // The subtree's prefix 1000100 becomes 1001100, so 丙 goes from 1000100100 to 1001100100, and
    // the goods in both classes follow their class.
    EXPECT_EQ(Move(6, 5, TClassMove::Child), "");
    EXPECT_EQ(ClassOf("乙"), "6/5/1001100");
    EXPECT_EQ(ClassOf("丙"), "7/6/1001100100");
    EXPECT_EQ(Text("select group_concat(g_sn||':'||gc_sn) from jxc_goods where g_sn like 'G%' order by g_sn"),
              "G6:1001100,G7:1001100100");
    // Under the root 1000 and 1001 are taken, so 乙 becomes 1002 and 丙 below it 1002100.
    EXPECT_EQ(Move(6, 1, TClassMove::Child), "") << "under the root: a top-level class";
    EXPECT_EQ(ClassOf("乙"), "6/1/1002");
    EXPECT_EQ(ClassOf("丙"), "7/6/1002100");
}

TEST_F(GoodsBooksTest, SiblingMoveToAnotherParentRecodes)
{
    AddClass(5, 1, "1001", "甲");
    AddClass(6, 5, "1001100", "甲一");
    AddClass(7, 2, "1000100", "默一");
    // The target's parent becomes the new parent, and the code is the next free one there: 1001100
    // is taken, so 1001101. The key is left unchecked.
    EXPECT_EQ(Move(7, 6, TClassMove::After), "");
    EXPECT_EQ(Text("select gc_pid from jxc_goodsclass where gc_name='默一'"), "5");
    EXPECT_EQ(Text("select gc_sn from jxc_goodsclass where gc_name='默一'"), "1001101");
}

TEST_F(GoodsBooksTest, MoveRefusalsWriteNothing)
{
    AddClass(5, 1, "1001", "顶");
    AddClass(6, 5, "1001100", "顶下");
    AddClass(7, 1, "1002", "乙");
    AddClass(8, 7, "1002100", "乙下");
    // This class lies two levels below 7, so a move of 7 beside it is refused only if the whole
    // chain of parents is followed.
    AddClass(9, 8, "1002100100", "乙下下");
    // No class has key 30, so this one has no parent under which a sibling could be placed.
    AddClass(10, 30, "1005", "孤");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // In the move of 5 under 9, class 5 would get a code of 13 characters and its child 16, which
    // is too deep. The refusal names the child 顶下, not the class being moved.
    const struct {
        int s, t;
        TClassMove mode;
        const char* message;
    } cases[] = {
        {5, 5, TClassMove::Child, "移动的类别不能与目标类别相同，请选择其他类别！"},
        {5, 1, TClassMove::After, "当前类别是最高级类别，不能出现同级别的类别！"},
        {5, 6, TClassMove::Child, "不能把类别移动到它自己的下级类别中！"},
        {7, 9, TClassMove::Before, "不能把类别移动到它自己的下级类别中！"},
        {5, 9, TClassMove::Child, "类别‘顶下’ 层数移动之后超过底层，不能移动到下级类别！"},
        {5, 10, TClassMove::After, "所选类别没有上级类别，不能出现同级别的类别！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Move(c.s, c.t, c.mode), QString::fromUtf8(c.message)) << c.s << "->" << c.t;
    // One checksum after the loop covers every refused move.
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    // Without its child, class 5 fits under the same target, so it was the depth of the subtree
    // that refused the move.
    ExecSqlText("delete from jxc_goodsclass where gc_key=6");
    EXPECT_EQ(Move(5, 9, TClassMove::Child), "") << "4 + 10 characters fit";
}

TEST_F(GoodsBooksTest, DeleteRefusesPseudoAndGoodsInUse)
{
    ASSERT_EQ(WriteNewGoods(Goods("Q1", 4, 2)), TGoodsWrite::Written);
    ASSERT_EQ(WriteNewGoods(Goods("U1", 4, 2)), TGoodsWrite::Written);
    // A prepared line that names the goods in pl_gsn does not count as use: it does not block the
    // delete and goes with the goods.
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('X','Q1',1)");
    const QString no = Receipt({"2026-01-05", "100001", "", {{"U1", 1, 2}}});
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn) values ('DB2601050001','Q1')");
    EXPECT_EQ(DeleteGoods("Q1").docNo, "DB2601050001") << "lines of every document kind count";
    ExecSqlText("delete from jxc_dbsp");
    WritePicture("Q1");
    EXPECT_EQ(DeleteGoods("00000000").outcome, TGoodsDeleteResult::Pseudo);
    const TGoodsDeleteResult used = DeleteGoods("U1");
    EXPECT_EQ(used.outcome, TGoodsDeleteResult::InUse);
    EXPECT_EQ(used.docNo, no);
    // Q1 still has stock of 4 and its opening ledger row, and neither counts as use; only document
    // lines held it back.
    EXPECT_EQ(DeleteGoods("Q1").outcome, TGoodsDeleteResult::Deleted);
    for (const char* table : {"jxc_goods", "jxc_kcsp", "jxc_goodslist"})
        EXPECT_EQ(Text(QString("select count(*) from %1 where g_sn='Q1'").arg(table)), "0") << table;
    EXPECT_EQ(Text("select count(*) from jxc_plxx"), "0");
    EXPECT_FALSE(QFile::exists(GoodsPicturePath("Q1")));
    ExpectSoundBooks();
}

TEST_F(GoodsBooksTest, ClassDeleteRefusedWhileGoodsUseItsPrefix)
{
    AddClass(5, 1, "1001", "甲");
    AddClass(6, 5, "1001100", "甲一");
    AddGoods("G6");
    // The goods uses the code of the child class, and that must also block the delete of the
    // parent.
    ExecSqlText("update jxc_goods set gc_sn='1001100' where g_sn='G6'");
    EXPECT_EQ(DeleteGoodsClass(Id(5)), TClassDelete::InUse);
    ExecSqlText("delete from jxc_goods where g_sn='G6'");
    // The id is kept because the key finds no row once the class is deleted, and the second call
    // must name the same class to get Gone.
    const qint64 id = Id(5);
    EXPECT_EQ(DeleteGoodsClass(id), TClassDelete::Deleted);
    EXPECT_EQ(Text("select count(*) from jxc_goodsclass where gc_key in (5,6)"), "0");
    EXPECT_EQ(DeleteGoodsClass(id), TClassDelete::Gone);
    EXPECT_EQ(DeleteGoodsClass(Id(2)), TClassDelete::Kept);
    EXPECT_EQ(Text("select count(*) from jxc_goodsclass where gc_key=2"), "1") << "the seeded class stays";
}

TEST_F(GoodsBooksTest, BatchChangesNeverTouchThePseudoGoods)
{
    AddGoods("G1");
    const qint64 g1 = Text("select id from jxc_goods where g_sn='G1'").toLongLong();
    const qint64 pseudo = Text("select id from jxc_goods where g_sn='00000000'").toLongLong();
    // G1 goes from 0 to 1, while 00000000 stays at 1 although it is in the list. The direct call
    // that follows must not change it either.
    ToggleGoodsForbidden({g1, pseudo});
    SetGoodsForbidden(pseudo, false);
    EXPECT_EQ(Text("select group_concat(g_sn||':'||g_jy) from jxc_goods order by id"), "00000000:1,G1:1");
    ExecSqlText("update jxc_goods set g_sj=10");
    // The price is 10 x 0.9 = 9, written to goods of class 1000.
    SetPriceFromPrice("g_sj1", "g_sj", 0.9, "1000");
    EXPECT_EQ(Text("select g_sj1 from jxc_goods where g_sn='G1'"), "9");
    // A column name cannot be bound as a parameter in SQL, so a text that is no column name must
    // throw.
    EXPECT_THROW(SetPriceFromPrice("g_sj1;drop", "g_sj", 1, ""), EDbError);
}

} // namespace

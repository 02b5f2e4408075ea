/*
 * Checks the lookups that fill choice lists and supply default records, together with helpers that
 * write regions and goods classes. Rows go in with chosen flags and in a chosen order, so a result
 * shows which column sorted it, which rows were left out and where extra items were placed. The
 * unit table is refilled before every test, while the other tables are prepared by the test that
 * uses them.
 */
#include "TestHome.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

class ListsTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // The higher number goes in first, so ordering by id gives 套 before 台 and ordering by
        // dw_sn the reverse. The spaces around 套 show which lists trim their texts: the plain ones
        // do, the keyed ones keep them.
        ExecSqlText("delete from jxc_dw");
        ExecSqlText("insert into jxc_dw (dw_sn,dw_name) values ('100002',' 套 '),('100001','台')");
    }
    // Joins each text and key into one string, so a single comparison covers both and their order.
    static QStringList Texts(const TKeyedItems& items)
    {
        QStringList out;
        for (const TKeyedItem& i : items)
            out << i.text + "=" + i.key;
        return out;
    }
};

// A blank of "1" adds an empty item and a non-empty fixed text adds that text. With both,
// ComboBoxItems puts the blank first and CxComboBoxItems the fixed text, hence two expected lists
// per case.
TEST_F(ListsTest, PlainListsPutTheBlankAndFixedItemsInTheirPlaces)
{
    struct TCase {
        const char* fixed;
        const char* blank;
        QStringList plain;
        QStringList editor;
    };
    const TCase cases[] = {
        {"", "0", {"套", "台"}, {"套", "台"}},
        {"全部", "0", {"全部", "套", "台"}, {"全部", "套", "台"}},
        {"", "1", {"", "套", "台"}, {"", "套", "台"}},
        {"全部", "1", {"", "全部", "套", "台"}, {"全部", "", "套", "台"}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ComboBoxItems("jxc_dw", "dw_name", c.fixed, c.blank, "id"), c.plain) << c.fixed << c.blank;
        EXPECT_EQ(CxComboBoxItems("jxc_dw", "dw_name", c.fixed, c.blank, "id"), c.editor) << c.fixed << c.blank;
    }
    EXPECT_EQ(ComboBoxItems("jxc_dw", "dw_name", "", "0", "dw_sn"), QStringList({"台", "套"}));
}

TEST_F(ListsTest, KeyedListsAndTheirExtraItem)
{
    EXPECT_EQ(Texts(KeyedItems("jxc_dw", "dw_name", "全部", "id", "dw_sn")),
              QStringList({"全部=-1", " 套 =100002", "台=100001"}));
    EXPECT_EQ(Texts(KeyedItems("jxc_dw", "dw_name", "", "id", "dw_sn")), QStringList({" 套 =100002", "台=100001"}));
    EXPECT_EQ(Texts(KeyedItemsWhere("jxc_dw", "dw_name", "全部", "where dw_sn=?", "id", "dw_sn", {"100001"})),
              QStringList({"全部=-1", "台=100001"}));

    struct TCase {
        const char* caption;
        const char* where;
        QStringList items;
    };
    // The extra item, keyed -1, comes last and needs both a caption and a condition; if either is
    // empty the list holds just the rows.
    const TCase cases[] = {
        {"添加新单位...", "where 1=1", {" 套 =100002", "台=100001", "添加新单位...=-1"}},
        {"添加新单位...", "", {" 套 =100002", "台=100001"}},
        {"", "where 1=1", {" 套 =100002", "台=100001"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Texts(KeyedItemsWhereAllLast("jxc_dw", "dw_name", c.caption, c.where, "id", "dw_sn")), c.items)
            << c.caption << '|' << c.where;
    EXPECT_THROW(KeyedItems("jxc_nothing", "x", "", "id", "x"), EDbError);
}

TEST_F(ListsTest, AccountSetsListTheDefaultFirstAndSkipDisabledOnes)
{
    // The account sets are read through a connection of their own, ADOConnZT, which has to be
    // opened before the statements below.
    OpenCatalog();
    F_DataModule->ADOConnZT.Exec("delete from jxc_xtzt");
    // 乙 is the default and moves ahead of 甲 despite its higher id, 丙 is disabled and drops out,
    // and the others keep the order of id.
    F_DataModule->ADOConnZT.Exec("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_dbname) values "
                                 "('100001','甲',0,0,'a.db'),('100002','乙',1,0,'b.db'),('100003','丙',0,1,'c.db'),"
                                 "('100004','丁',0,0,'d.db')");
    EXPECT_EQ(Texts(AccountSetItems("jxc_xtzt", "zt_name", "id", "zt_dbname")),
              QStringList({"乙=b.db", "甲=a.db", "丁=d.db"}));
}

TEST_F(ListsTest, DefaultLookups)
{
    ExecSqlText("delete from jxc_ghsxx");
    EXPECT_EQ(GetDefaultSupplierSn(), "");
    // Each combination of the two flags occurs once. The answer is 100003, since 100004 is a
    // default too but disabled, and a disabled supplier is passed over even when that leaves none.
    ExecSqlText("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_default,ghs_forbid) values "
                "('100001','停用',0,1),('100002','普通',0,0),('100003','默认',1,0),('100004','停用默认',1,1)");
    EXPECT_EQ(GetDefaultSupplierSn(), "100003");
    EXPECT_EQ(GetDefaultSupplierName(), "默认");
    ExecSqlText("update jxc_ghsxx set ghs_default=0 where ghs_sn='100003'");
    EXPECT_EQ(GetDefaultSupplierSn(), "100002"); // the first one not disabled
    ExecSqlText("update jxc_ghsxx set ghs_forbid=1");
    EXPECT_EQ(GetDefaultSupplierSn(), "");

    ExecSqlText("delete from jxc_khxx");
    ExecSqlText("insert into jxc_khxx (kh_sn,kh_name,kh_default,kh_forbid) values "
                "('100001','零售',0,0),('100002','批发',1,0)");
    EXPECT_EQ(GetDefaultCustomerSn(), "100002");
    EXPECT_EQ(GetDefaultCustomerName(), "批发");

    ExecSqlText("delete from jxc_user");
    // An empty name and a null one are both present: the number lookup picks the row with the
    // empty name, not the null one.
    ExecSqlText("insert into jxc_user (u_sn,u_name) values ('100001','张三'),('100002',''),('100003',null)");
    EXPECT_EQ(GetDefaultUserSn(), "100002");     // the row that stands for no handler
    EXPECT_EQ(GetDefaultUserName(), "张三");     // its empty name falls through to the first employee

    ExecSqlText("delete from jxc_ckxx");
    ExecSqlText("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100001','一库',0),('100002','二库',1)");
    EXPECT_EQ(GetDefaultWarehouseSn(), "100002");
    EXPECT_EQ(GetDefaultWarehouseName(), "二库");
    ExecSqlText("update jxc_ckxx set ck_default=0");
    EXPECT_EQ(GetDefaultWarehouseName(), "一库");
}

TEST_F(ListsTest, ExistenceAndIdLookups)
{
    const QString first = GetSqlValue("select min(id) from jxc_dw");
    EXPECT_EQ(GetFirstId("jxc_dw", "dw_name", " 套 "), first);
    // The quotes belong to the name being looked up, and no unit has that name.
    EXPECT_EQ(GetFirstId("jxc_dw", "dw_name", "x' or '1'='1"), "");
    EXPECT_TRUE(HasRowWithValue("jxc_dw", "dw_sn", "100001"));
    EXPECT_FALSE(HasRowWithValue("jxc_dw", "dw_sn", "100009"));
    EXPECT_TRUE(RowExists("jxc_dw", "dw_name", "where dw_sn='100001'"));
    EXPECT_FALSE(RowExists("jxc_dw", "dw_name", "where dw_sn=?", {"100009"}));
    // The same caption gives a field for one table and nothing for another, so the table is part
    // of the lookup.
    EXPECT_EQ(GetImportFieldId("商品编号", "jxc_goods"), "g_sn");
    EXPECT_EQ(GetImportFieldId("商品编号", "jxc_khxx"), "");
}

TEST_F(ListsTest, EnsureZoneAddsANewRegionOnce)
{
    const QString count = GetSqlValue("select count(*) from jxc_zone");
    EnsureZone("");
    EnsureZone(GetSqlValue("select z_name from jxc_zone order by id limit 1"));
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_zone"), count);
    // Read before the region is added, because afterwards the maximum would already include the
    // new row.
    const QString sn = GetSqlValue("select max(z_sn)+1 from jxc_zone");
    EnsureZone("华南'片区");
    EnsureZone("华南'片区");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_zone"), QString::number(count.toInt() + 1));
    // In SQL, joining with null gives null, so this comparison also shows that all three columns
    // were filled. The code holds the pinyin initials and keeps the apostrophe.
    EXPECT_EQ(GetSqlValue("select z_sn||'|'||z_jm||'|'||z_default from jxc_zone where z_name=?", {"华南'片区"}),
              sn + "|HN'PQ|0");
}

TEST_F(ListsTest, ClassRowHelpers)
{
    ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_key) values ('办公用品',1,5)");
    TQuery& q = F_DataModule->Q("Q_GoodsClass");
    OpenQuery(q, "select * from jxc_goodsclass order by gc_key");
    // The class helpers work on the query's current row, so the cursor has to stand on the new
    // class first.
    ASSERT_TRUE(q.Locate("gc_key", {5}));
    SetClassCodes(q);
    EXPECT_EQ(GetSqlValue("select gc_sn||'|'||gc_jm||'|'||gc_cid from jxc_goodsclass where gc_key=5"), "1001|BGYP|5");
    SetClassName(q, "纸张");
    EXPECT_EQ(GetSqlValue("select gc_name||'|'||gc_jm from jxc_goodsclass where gc_key=5"), "纸张|ZZ");
    // Read from the open query without reopening it: the rename must reach the loaded row as well
    // as the table.
    EXPECT_EQ(q.FieldByName("gc_jm").AsString(), "ZZ");
}

} // namespace

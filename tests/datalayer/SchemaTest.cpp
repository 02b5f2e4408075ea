/*
 * Checks a newly created account set against fixed expectations: tables and column order, key and
 * text comparison, seed rows, and what CreateTable leaves when it builds a table again. Expected
 * columns come from kExpectedTables, while AllRows and TableRows read what the database really
 * holds. Rows turns a table into one line of text, so that a whole set of seed rows can be
 * compared at once. A change to the schema or the seeds therefore has to be matched in the tables,
 * texts and totals here.
 */
#include "SchemaTestSupport.h"
#include "TestHome.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/Product.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1Char>

namespace {

class SchemaTest : public TTestHome {
protected:
    TConnection& Conn() { return F_DataModule->ADOConn; }
    // The rows of one table as "a|b|c" over the given column expressions ("a;b;c"), by id.
    QString Rows(const QString& table, const QString& columns)
    {
        // Each semicolon becomes a joining bar, so "dw_sn;dw_name" is read as dw_sn||'|'||dw_name
        // and gives "100001|台". A null in any column makes the joined row null, and group_concat
        // then skips it, which is why nullable columns are wrapped in coalesce by the callers.
        return GetSqlValue(QStringLiteral("select group_concat(r, '/') from (select %1 as r from %2 order by id)")
                               .arg(QString(columns).replace(QLatin1Char(';'), QStringLiteral("||'|'||")), table));
    }
};

TEST_F(SchemaTest, EveryTableHasItsColumnsInOrder)
{
    QStringList expectedNames;
    for (const TExpectedTable& t : kExpectedTables) {
        expectedNames << QString::fromUtf8(t.name);
        EXPECT_EQ(ActualColumns(Conn(), t.name), ExpectedColumns(t)) << t.name;
    }
    // Catches a table dropped from or added to the expected list itself, which the comparisons in
    // the loop would not notice.
    EXPECT_EQ(expectedNames.size(), 65);
    QStringList actualNames;
    for (const auto& [table, rows] : AllRows(Conn()))
        actualNames << table;
    // AllRows is walked in name order, while the expected list has an order of its own.
    expectedNames.sort();
    EXPECT_EQ(actualNames, expectedNames);
}

TEST_F(SchemaTest, IdIsTheKeyAndTextComparesWithoutCase)
{
    EXPECT_EQ(GetSqlValue("select pk from pragma_table_info('jxc_goods') where name='id'"), "1");
    // The seed holds 'admin' in small letters, so a count of 1 shows that case is ignored.
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_admin where a_name='ADMIN'"), "1");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_goods where g_jm='yhsp'"), "1");
    // Ids are never reused, as Jet's autonumber.
    ExecSqlText("insert into jxc_dept (de_sn) values ('100006')");
    ExecSqlText("delete from jxc_dept where de_sn='100006'");
    ExecSqlText("insert into jxc_dept (de_sn) values ('100006')");
    // The five seed rows have ids 1 to 5 and the deleted row had 6. Numbering from the highest id
    // present would give 6 again.
    EXPECT_EQ(GetSqlValue("select id from jxc_dept where de_sn='100006'"), "7");
}

TEST_F(SchemaTest, SeedRowsAreThoseOfANewAccountSet)
{
    struct TCase {
        const char* table;
        const char* columns;
        const char* rows;
    };
    // Rows are parted by '/' and columns by '|', in id order. For the role, seven lengths of 32
    // run together as 32323232323232, and the nothing left after removing each '1' shows that all
    // seven texts consist of ones.
    const TCase cases[] = {
        {"jxc_admin", "a_sn;a_name;r_sn;a_pwd;a_zreoje;coalesce(a_fdmc,'null')", "100001|admin|100001||0|null"},
        {"jxc_role", "r_sn;r_name;length(cggl)||length(xsgl)||length(kcgl)||length(wlzk)||length(tjgl)||length(rcgl)"
                     "||length(qtcz);replace(cggl||xsgl||kcgl||wlzk||tjgl||rcgl||qtcz,'1','')",
         "100001|系统管理员|32323232323232|"},
        {"jxc_skin", "skin_name;a_name", "iMaginary|admin"},
        {"jxc_mryt", "mr_state;mr_rq;substr(mr_ts,1,6)",
         "0|2011-1-1|同一个操作员/0|2011-1-1|商品的自动编/0|2011-1-1|普通供货商是/0|2011-1-1|普通客户是指/"
         "0|2011-1-1|系统中默认采/0|2011-1-1|系统对商品成"},
        {"jxc_goodsclass", "gc_name;gc_pid;gc_cid;gc_sn;gc_jm;gc_key", "所有类别|0|1||SYLB|1/默认类别|1|2|1000|MRLB|2"},
        {"jxc_goods", "g_sn;g_name;g_jm;g_jy;g_zhxs;g_dzll;ghs_sn;gc_cid;gc_sn;g_bz;coalesce(g_tssp,'null')",
         "00000000|优惠商品|YHSP|1|1|1|100001|2||在销售或进货有优惠时,平衡商品总额!|null"},
        {"jxc_dw", "dw_sn;dw_name", "100001|台/100002|套"},
        {"jxc_color", "color_sn;color_name;color_jm;color_date;color_click",
         "100001|红色|FXG|2012-01-01|0/100002|蓝色|MKE B|2012-01-01|0"},
        {"jxc_ggxh", "gg_sn;gg_name", "100001|华硕/100002|捷波"},
        {"jxc_hjxx", "hj_sn;hj_name;hj_wz;hj_flag", "100001|默认货架|默认位置|1"},
        {"jxc_ghsxx", "ghs_sn;ghs_name;ghs_jm;ghs_note;ghs_lwje;ghs_default;ghs_pl;ghs_forbid;gt_name;z_name",
         "100001|普通供货商|PTGHS|普通供货商为一些零碎的,不固定的商品供货商|0|1|0|0||"},
        {"jxc_ghstype", "gt_sn;gt_name;gt_default", "100001|A级供货商|0/100002|B级供货商|0/100003|C级供货商|0"},
        {"jxc_zone", "z_sn;z_name;z_jm;z_default", "100001|省会地区|SHDQ|0/100002|地市区域|DSDQ|0/100003|其他区域|QTDQ|0"},
        {"jxc_khxx", "kh_sn;kh_name;kh_jm;kh_note;kh_lwje;kh_default;kt_sn;kt_name", "100001|普通客户|PTKH||0|1|1000|"},
        {"jxc_khtype", "kt_sn;kt_name;kt_default",
         "1000|零售客户|0/1001|一级|0/1002|二级|0/1003|三级|0/1004|四级|0/1005|五级|0"},
        {"jxc_ckxx", "ck_sn;ck_name;ck_jm;ck_fzr;ck_aname;ck_asn;ck_default;ck_note;ck_pos",
         "100001|主仓库|ZCK|小李|admin,|100001,|1|各种商品|0"},
        {"jxc_user", "u_sn;u_name;u_jm;u_cg;u_xs;u_kc;u_jy;ck_sn;ck_name;u_tctxt", "100001|默认员工|MRYG|1|1|1|0|-1|所有仓库|按销售额提成"},
        {"jxc_dept", "de_sn;de_name", "100001|默认部门/100002|生产部/100003|设备部/100004|工程部/100005|其他部门"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Rows(c.table, c.columns), QString::fromUtf8(c.rows)) << c.table;

    EXPECT_EQ(GetSqlValue("select count(*) from jxc_import"), "37");
    EXPECT_EQ(Rows("jxc_import", "i_fieldid;i_fieldname;i_tablename").section('/', 0, 0), "g_sn|商品编号|jxc_goods");
    // Counting from 0, section 36 is the last of the 37 rows, so the first and last rows and the
    // total are checked without listing them all.
    EXPECT_EQ(Rows("jxc_import", "i_fieldid;i_fieldname;i_tablename").section('/', 36), "kh_note|备注|jxc_khxx");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_import where i_tablename='jxc_ghsxx'"), "8");

    EXPECT_EQ(Rows("jxc_company", "c_sn;c_name;c_jc;c_tele;coalesce(c_lxr,'null');coalesce(c_address,'null')"),
              "100001|" + ProductCompany + "|" + ProductBrand + "|" + ProductPhone + "|null|null");
    // The company row above is compared with these same constants, so a changed constant would
    // pass there; their values are fixed here.
    EXPECT_EQ(ProductCompany, "泽川软件有限公司");
    EXPECT_EQ(ProductBrand, "泽川软件");

    // The parameter row as the settings read it: flags as True/False, texts as stored.
    TQuery& q = OpenSelect("select * from jxc_xtcs");
    ASSERT_EQ(q.RecordCount(), 1);
    QStringList values;
    // Starts at 1 to leave out the id column.
    for (int c = 1; c < q.FieldCount(); ++c)
        values << q.Fields(c).AsString();
    // Empty texts show as two bars side by side, so the position of each value still counts.
    EXPECT_EQ(values.join('|'),
              "0|1|True|True|False|True|False|False|0|0|False|False|False|2|2|False|0|False|True|False|False|False||￥|"
              "True|True|2|False|False|False|False|False|True|1|0|False|0||False|||||False|False|False|False|False|"
              "False|False|0|0|0|0|False|1|0|0|False|False|False|0|0|0|False|False|False|False|False|False|False|"
              "False|False|False|False|False|False|False|False|False|0|False|0|False");
    q.Close();

    int total = 0;
    for (const auto& [table, rows] : AllRows(Conn()))
        total += rows.size();
    // The 18 tables in cases hold 40 rows, jxc_import 37, and jxc_company and jxc_xtcs one each:
    // 40 + 37 + 2 = 79. Any row seeded in another table would raise the sum.
    EXPECT_EQ(total, 79);
}

TEST_F(SchemaTest, RecreatingATableLeavesExactlyItsSeedRows)
{
    // Sorted by name, so that the order in which indexes are created again does not matter.
    const QString indexSql = "select group_concat(name) from (select name from sqlite_master where type='index' order by name)";
    const QString indexes = GetSqlValue(indexSql);
    // Must be read before the loop, which spoils the tables one by one.
    const auto fresh = AllRows(Conn());
    for (const auto& [table, rows] : fresh) {
        // Adds a row that is no seed and then removes the first seed, if there is one, so
        // CreateTable has to both clear and refill the table. Giving just the id also requires
        // that the other columns can be left out.
        ExecSqlText(QStringLiteral("insert into %1 (id) values (1000)").arg(table));
        ExecSqlText(QStringLiteral("delete from %1 where id=1").arg(table));
        CreateTable(table);
        EXPECT_EQ(TableRows(Conn(), table), rows) << table.toStdString();
    }
    // The next row after re-creation numbers on from the seeds, not from the lost rows.
    ExecSqlText("insert into jxc_dw (dw_sn) values ('100003')");
    // Two seed rows make the next id 3; numbering that remembered the lost row 1000 would give
    // 1001.
    EXPECT_EQ(GetSqlValue("select id from jxc_dw where dw_sn='100003'"), "3");
    // SQLite drops a table's indexes along with the table, so building it again must bring them
    // back.
    EXPECT_EQ(GetSqlValue(indexSql), indexes);
    // Two empty lists would also be equal, so one known index is looked for by name.
    EXPECT_TRUE(indexes.contains("ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id")) << indexes.toStdString();
}

} // namespace

/*
 * Checks upgradeDatabase, which brings an account set to the current layout in dated steps. The
 * date in cs_employdate of jxc_xtcs marks the last step done, and only later steps run. The tests
 * make an older state by dropping tables, columns and indexes from a current database, set the
 * mark, run the upgrade and compare layout, data and mark. Where nothing may be written, they
 * compare a database checksum from before and after.
 */
#include "SchemaTestSupport.h"
#include "TestHome.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/upgrade/Upgrade.h"
#include <QByteArray>

namespace {

// Has to equal the mark of the newest step, so it must move whenever a step is added.
const QString kLastMark = QStringLiteral("2020-06-21");

class UpgradeTest : public TTestHome {
protected:
    TConnection& Conn() { return F_DataModule->ADOConn; }
    QString Mark() { return GetSqlValue("select cs_employdate from jxc_xtcs"); }
    // Updates without a where clause and therefore needs an existing row; on an empty jxc_xtcs it
    // sets nothing.
    void SetMark(const QString& mark) { ExecSqlText("update jxc_xtcs set cs_employdate=?", {mark}); }
    bool HasColumn(const QString& table, const QString& column)
    {
        return Conn().TableColumns(table).contains(column, Qt::CaseInsensitive);
    }
    // SQLite drops one column per alter statement and does not accept names as bound parameters,
    // hence the loop and the assembled text.
    void DropColumns(const QString& table, const QStringList& columns)
    {
        for (const QString& c : columns)
            ExecSqlText(QStringLiteral("alter table %1 drop column %2").arg(table, c));
    }
};

TEST_F(UpgradeTest, AnOldLayoutWithAnEmptyMarkReachesTheCurrentLayout)
{
    for (const char* t : {"jxc_bsd", "jxc_bssp", "jxc_byd", "jxc_bysp", "jxc_wxfk", "jxc_plxxtmp", "jxc_jxchz", "jxc_nj"})
        ExecSqlText(QStringLiteral("drop table %1").arg(t));
    DropColumns("jxc_skin", {"a_name"});
    DropColumns("jxc_bmlysp", {"gl_djh2", "id2", "ly_hhsl", "ly_qxsl"});
    // SQLite refuses to drop a column that an index uses, so this index has to go before ly_flag
    // does.
    ExecSqlText("drop index ix_jxc_bmlyd_ly_flag_ly_status_ly_rq_gl_djh");
    DropColumns("jxc_bmlyd", {"ly_flag"});
    DropColumns("jxc_xtcs", {"cs_djrq", "cs_hcj", "cs_zjews", "cs_wxzf", "cs_mchid", "cs_key", "cs_wxurl", "cs_wxca", "cs_jews",
                             "cs_bcqdy", "cs_cs001", "cs_cs002", "cs_cs003", "cs_dysx", "cs_cs004", "cs_cs005",
                             "cs_cs006", "cs_cs007", "cs_cs008", "cs_cs009", "cs_cs010", "cs_cs011", "cs_cs012",
                             "cs_cs013", "cs_cs014", "cs_jhzk", "cs_zdzk", "cs_cs015", "cs_cs016", "cs_cs017",
                             "cs_cs018", "cs_cs019", "cs_cs020", "cs_hbfh"});
    DropColumns("jxc_lsxsd", {"ls_zftype", "ls_transactionid"});
    DropColumns("jxc_planlb", {"jg_scsl"});
    DropColumns("jxc_planpl", {"pl_jgzsl"});
    DropColumns("jxc_user", {"ck_sn", "ck_name", "u_jy", "u_tcfs", "u_zdlr", "u_tctxt"});
    DropColumns("jxc_goodslist", {"gl_bz", "gl_fdmc"});
    DropColumns("jxc_goodsclass", {"gc_key"});
    DropColumns("jxc_tempspxf", {"rid"});
    DropColumns("jxc_ysyfk_dj", {"k_mlje"});
    DropColumns("jxc_goods", {"g_zhxs", "dw_name2", "g_sptm2", "g_tssp", "g_tsjf"});
    DropColumns("jxc_company", {"c_lxr"});
    DropColumns("jxc_tm", {"a_name"});
    DropColumns("jxc_txm", {"g_sn", "a_name"});
    // These rows are there before the columns are added again, so the upgrade has to fill them:
    // the first document must end with ly_flag 1, the second with -1.
    ExecSqlText("insert into jxc_bmlyd (gl_djh) values ('LY2401010001'),('lt2401010002')");
    ExecSqlText("insert into jxc_bmlysp (gl_djh) values ('LY2401010001')");
    ExecSqlText("update jxc_goods set dw_name='台'");
    ExecSqlText("drop index ix_jxc_goodslist_gl_kdrq");
    ExecSqlText("drop index ix_jxc_goods_g_sn_gc_sn_dw_name_gg_name_color_name");
    ExecSqlText("drop index ix_jxc_jhd_ghs_sn");
    ExecSqlText("drop index ix_jxc_lsxsd_kh_sn");
    // An empty mark stands before every step, so the whole chain runs.
    SetMark("");

    upgradeDatabase();

    EXPECT_EQ(Mark(), kLastMark);
    // Added columns come last, and a few with the older step's type word (the same in SQLite).
    for (const TExpectedTable& t : kExpectedTables) {
        QStringList actual = Conn().TableColumns(t.name), expected;
        // An expected entry is a name followed by its type; only the part before the first blank
        // is compared.
        for (const QString& c : ExpectedColumns(t))
            expected << c.section(' ', 0, 0);
        actual.sort();
        expected.sort();
        EXPECT_EQ(actual.join(' '), expected.join(' ')) << t.name;
    }
    EXPECT_EQ(GetSqlValue("select a_name from jxc_skin"), "admin");
    EXPECT_EQ(GetSqlValue("select group_concat(ly_flag) from (select ly_flag from jxc_bmlyd order by id)"), "1,-1");
    EXPECT_EQ(GetSqlValue("select id2=id and ly_hhsl=0 and gl_djh2='' from jxc_bmlysp"), "1");
    // In SQL, || gives null as soon as one operand is null, so this one comparison also proves
    // that none of the joined columns was left null.
    EXPECT_EQ(GetSqlValue("select cs_hbfh||cs_cs013||cs_jews||cs_mchid||cs_wxurl||cs_wxca from jxc_xtcs"), "￥10");
    EXPECT_EQ(GetSqlValue("select ck_sn||ck_name||u_tctxt from jxc_user"), "-1所有仓库按销售额提成");
    EXPECT_EQ(GetSqlValue("select group_concat(gc_key) from jxc_goodsclass"), "1,2");
    // The 台 in the result is the unit written to dw_name above, which the upgrade has to copy into
    // dw_name2.
    EXPECT_EQ(GetSqlValue("select g_zhxs||dw_name2||g_tssp from jxc_goods"), "1台0");
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_import"), "37");
    // The list includes the index that was removed to free ly_flag. Sorting by name gives the
    // joined text a fixed order.
    EXPECT_EQ(GetSqlValue("select group_concat(name) from (select name from sqlite_master where name in "
                          "('ix_jxc_goodslist_gl_kdrq','ix_jxc_goods_g_sn_gc_sn_dw_name_gg_name_color_name',"
                          "'ix_jxc_bmlyd_ly_flag_ly_status_ly_rq_gl_djh','ix_jxc_jhd_ghs_sn','ix_jxc_lsxsd_kh_sn') "
                          "order by name)"),
              "ix_jxc_bmlyd_ly_flag_ly_status_ly_rq_gl_djh,ix_jxc_goods_g_sn_gc_sn_dw_name_gg_name_color_name,"
              "ix_jxc_goodslist_gl_kdrq,ix_jxc_jhd_ghs_sn,ix_jxc_lsxsd_kh_sn");
}

TEST_F(UpgradeTest, AnIntermediateMarkRunsOnlyTheLaterSteps)
{
    // The rows and gaps made here are traces: each lies within reach of a certain step, so the
    // checks below can tell whether that step ran.
    ExecSqlText("insert into jxc_nj (nj_year) values ('2018')");
    ExecSqlText("update jxc_goods set g_tclb=1,g_tc=5");
    ExecSqlText("insert into jxc_ysyfk (gl_djh,u_sn) values ('XS2401010001','')");
    ExecSqlText("insert into jxc_ysyfk_dj (gl_djh,u_sn) values ('SK2401010001','')");
    ExecSqlText("delete from jxc_import where id>1");
    // The mark alone decides what runs. This column belongs to a step before the mark, so it stays
    // missing although the layout lacks it.
    DropColumns("jxc_xtcs", {"cs_djrq"});
    DropColumns("jxc_goods", {"g_tssp", "g_tsjf"});
    SetMark("2019-03-16");

    upgradeDatabase();

    EXPECT_EQ(Mark(), kLastMark);
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_nj"), "1");       // 2016-09-02: skipped
    EXPECT_EQ(GetSqlValue("select g_tc from jxc_goods"), "5");         // 2015-02-22: skipped
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_import"), "1");    // 2015-03-23 and 2018-12-28: skipped
    EXPECT_EQ(GetSqlValue("select u_sn from jxc_ysyfk_dj"), "");       // 2019-03-06: skipped
    EXPECT_EQ(GetSqlValue("select u_sn from jxc_ysyfk"), "100001");    // 2019-03-22: run
    EXPECT_FALSE(HasColumn("jxc_xtcs", "cs_djrq"));                    // 2015-02-21: skipped
    EXPECT_EQ(GetSqlValue("select g_tssp||g_tsjf from jxc_goods"), "00"); // 2020-06-21: run
}

TEST_F(UpgradeTest, ADatabaseAtTheLastMarkRunsNothing)
{
    SetMark(kLastMark);
    ExecSqlText("insert into jxc_nj (nj_year) values ('2018')");
    // Taken after the mark and the row are written, so only the upgrade itself could change it.
    const QByteArray before = DatabaseChecksum(Conn());
    upgradeDatabase();
    EXPECT_EQ(DatabaseChecksum(Conn()), before);
}

TEST_F(UpgradeTest, AFailingStepKeepsItsMarkAndRunsAgainNextTime)
{
    ExecSqlText("insert into jxc_ysyfk (gl_djh,u_sn) values ('XS2401010001','')");
    ExecSqlText("insert into jxc_ysyfk_dj (gl_djh,u_sn) values ('SK2401010001','')");
    DropColumns("jxc_goods", {"g_tssp", "g_tsjf"});
    // The step of 2019-03-06 updates the receivables ledger, then is stopped at its documents.
    ExecSqlText("create trigger block_dj before update on jxc_ysyfk_dj begin select raise(abort, 'blocked'); end");
    // This mark leaves one more step to do before the failing one, which lets the test see that a
    // completed step keeps its own mark.
    SetMark("2018-01-01");

    EXPECT_THROW(upgradeDatabase(), EDbError);
    EXPECT_EQ(Mark(), "2018-12-28");
    // raise(abort) undoes only the statement that hit the trigger. The ledger was updated earlier
    // in the same step, so an empty u_sn here means that the whole step was rolled back.
    EXPECT_EQ(GetSqlValue("select u_sn from jxc_ysyfk"), "");
    // Later steps are not tried once one has failed.
    EXPECT_FALSE(HasColumn("jxc_goods", "g_tssp"));

    ExecSqlText("drop trigger block_dj");
    // The second run starts from the kept mark, repeats the stopped step in full, ledger included,
    // and then goes on to the end.
    upgradeDatabase();
    EXPECT_EQ(Mark(), kLastMark);
    EXPECT_EQ(GetSqlValue("select u_sn||'/'||(select u_sn from jxc_ysyfk_dj) from jxc_ysyfk"), "100001/100001");
    EXPECT_TRUE(HasColumn("jxc_goods", "g_tssp"));
}

TEST_F(UpgradeTest, AMissingParameterRowIsCreatedWithTheLastMarkAndKeepsTheBooks)
{
    // Brings the set to the last mark first, so that the next run has only the missing row to deal
    // with.
    upgradeDatabase();
    ExecSqlText("insert into jxc_nj (nj_year) values ('2018')");
    ExecSqlText("insert into jxc_goods (g_sn,g_name,g_tclb,g_tc) values ('G1','商品',1,0.05)");
    // Without a row there is no mark to read. Taking that for an empty mark would run the old
    // steps again, and those reach the period closes and commission values checked below.
    ExecSqlText("delete from jxc_xtcs");

    upgradeDatabase();
    EXPECT_EQ(GetSqlValue("select count(*) from jxc_xtcs"), "1");
    EXPECT_EQ(Mark(), kLastMark);
    EXPECT_EQ(GetSqlValue("select cs_hbfh||cs_cbjs||cs_xsws||cs_xsdj from jxc_xtcs"), "￥221");
    EXPECT_EQ(GetSqlValue("select group_concat(nj_year) from jxc_nj where nj_year='2018'"), "2018")
        << "the period-close history survives";
    EXPECT_EQ(GetSqlValue("select g_tclb||'/'||g_tc from jxc_goods where g_sn='G1'"), "1/0.05")
        << "the commission columns keep their values";

    // The next run must find the new row with its mark and write nothing.
    const QByteArray once = DatabaseChecksum(Conn());
    upgradeDatabase();
    EXPECT_EQ(DatabaseChecksum(Conn()), once);
}

TEST_F(UpgradeTest, AnAccountSetWithoutParametersFailsWithoutWriting)
{
    ExecSqlText("drop table jxc_xtcs");
    const QByteArray before = DatabaseChecksum(Conn());
    try {
        upgradeDatabase();
        // FAIL leaves the test function at once, so the checksum below is compared only after the
        // expected error.
        FAIL() << "upgraded a database without its parameter table";
    } catch (const EDbError& e) {
        EXPECT_TRUE(e.Message().contains("no such table: jxc_xtcs")) << e.Message().toStdString();
    }
    EXPECT_EQ(DatabaseChecksum(Conn()), before);
}

} // namespace

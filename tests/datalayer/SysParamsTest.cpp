/*
 * Checks LoadSysParams, which reads the company, parameter, role and backup rows of the test
 * database into the global values of Comm. Each test changes rows with ExecSqlText, calls
 * LoadSysParams again and compares the Comm values, so a load has to follow every change. The
 * print templates and the cost switch also depend on Comm::OperatorRoleSn, which must be set
 * before the call.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"

namespace {

class SysParamsTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // Role 100002 has every flag on except the 16th of xsgl and the 13th of qtcz, counted from
        // 1.
        ExecSqlText("insert into jxc_role (r_sn,r_name,xsgl,qtcz) values (?,?,?,?)",
                    {"100002", "营业员", "111111111111111011", "11111111111101111"});
        Comm::OperatorName = "admin";
        Comm::OperatorRoleSn = "100001";
    }
};

TEST_F(SysParamsTest, LoadsCompanySwitchesAndDecimalsOfTheSeededSet)
{
    ExecSqlText("update jxc_company set c_lxr='张三', c_address='长江路1号'");
    ExecSqlText("update jxc_xtcs set cs_xsws=3, cs_cbjs=1, cs_zdzk=0.8, cs_mchid='m-1'");
    LoadSysParams();
    EXPECT_EQ(Comm::CompanyName, GetSqlValue("select c_name from jxc_company"));
    EXPECT_EQ(Comm::CompanyShortName, GetSqlValue("select c_jc from jxc_company"));
    EXPECT_EQ(Comm::CompanyContact, "张三");
    EXPECT_EQ(Comm::CompanyAddress, "长江路1号");
    EXPECT_EQ(Comm::PriceDecimals, 3);
    EXPECT_EQ(Comm::QtyDecimals, 1);
    EXPECT_EQ(Comm::Param_cs_cbjs, "1");
    EXPECT_EQ(Comm::Param_cs_zdzk, "0.8");
    EXPECT_EQ(Comm::Param_cs_mchid, "m-1");
    EXPECT_EQ(Comm::Param_cs_kc, "True");      // bit seeded 1
    EXPECT_EQ(Comm::Param_cs_shdj, "False");   // bit seeded 0
    EXPECT_EQ(Comm::Param_cs_xsdj, "1");       // int
    EXPECT_EQ(Comm::Param_cs_hbfh, "￥");
    EXPECT_EQ(Comm::Param_cs_jews, "0");
    EXPECT_TRUE(Comm::ShowCostPrice && Comm::ShowSalePrice && Comm::CanEditSaleCost);
}

TEST_F(SysParamsTest, TemplatesFollowTheRightsAndTheTransferPrice)
{
    struct TCase {
        const char* role;
        const char* dbdj;
        const char* cgjh;
        const char* spxs;
        const char* kcdbd;
        bool canEditSaleCost;
    };
    // With full rights only a switch of exactly 1 selects kcdbd2.fr3; 0 and 2 both give kcdbd.fr3.
    const TCase cases[] = {
        {"100001", "0", "cgjh.fr3", "spxs.fr3", "kcdbd.fr3", true},
        {"100001", "1", "cgjh.fr3", "spxs.fr3", "kcdbd2.fr3", true},
        {"100001", "2", "cgjh.fr3", "spxs.fr3", "kcdbd.fr3", true},
        // Without the cost right a transfer prints without cost, whatever the switch.
        {"100002", "0", "cgjh2.fr3", "spxs.fr3", "kcdbd2.fr3", false},
    };
    for (const TCase& c : cases) {
        Comm::OperatorRoleSn = c.role;
        ExecSqlText("update jxc_xtcs set cs_dbdj=?", {c.dbdj});
        LoadSysParams();
        EXPECT_EQ(Comm::Template_cgjh, c.cgjh) << c.role;
        EXPECT_EQ(Comm::Template_spxs, c.spxs) << c.role;
        EXPECT_EQ(Comm::Template_kcdbd, c.kcdbd) << c.dbdj;
        EXPECT_EQ(Comm::CanEditSaleCost, c.canEditSaleCost) << c.role;
    }
    // The loop ends with role 100002 active, so these values belong to a role whose 13th qtcz flag
    // is off.
    EXPECT_EQ(Comm::Template_cgth, "cgth2.fr3");
    EXPECT_EQ(Comm::Template_bmlyd, "bmlyd2.fr3");
    EXPECT_EQ(Comm::Template_bmthd, "bmthd2.fr3");
    EXPECT_EQ(Comm::Template_scrkd, "scrkd2.fr3");
    EXPECT_EQ(Comm::Template_sctkd, "sctkd2.fr3");
    EXPECT_EQ(Comm::Template_xsth, "xsth.fr3");

    // Exchanging the two flags shows that they act separately: flag 13 decides between cgjh and
    // cgjh2, flag 14 between the plain sales templates and those ending in 4.
    ExecSqlText("update jxc_role set qtcz='11111111111110111' where r_sn='100002'"); // 13 on, 14 off
    LoadSysParams();
    EXPECT_EQ(Comm::Template_cgjh, "cgjh.fr3");
    EXPECT_EQ(Comm::Template_spxs, "spxs4.fr3");
    EXPECT_EQ(Comm::Template_xsth, "xsth4.fr3");
}

TEST_F(SysParamsTest, EmptyTotalDecimalsReadAsTwo)
{
    ExecSqlText("update jxc_xtcs set cs_jews=null");
    LoadSysParams();
    // Null becomes 2, while a stored 0 stays 0, as the first test shows.
    EXPECT_EQ(Comm::Param_cs_jews, "2");
}

TEST_F(SysParamsTest, BackupSwitchesCountOnlyOne)
{
    LoadSysParams();
    EXPECT_EQ(Comm::Param_back_auto, ""); // no backup row: off
    EXPECT_EQ(Comm::Param_back_sj, 0);
    // Both columns hold switches, but back_auto comes back as a digit and back_exit as a word, so
    // they cannot be compared in the same way.
    ExecSqlText("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,4,30,'/b',0)");
    LoadSysParams();
    EXPECT_EQ(Comm::Param_back_auto, "1");
    EXPECT_EQ(Comm::Param_back_exit, "False");
    EXPECT_EQ(Comm::Param_back_sj, 4);
}

TEST_F(SysParamsTest, AMissingColumnKeepsTheLaterValues)
{
    ExecSqlText("alter table jxc_xtcs drop column cs_wxzf");
    ExecSqlText("update jxc_xtcs set cs_employ=1, cs_key='new', cs_zdzk=0.9");
    // The marker text tells a value that was never assigned from one that was assigned an empty or
    // default text.
    Comm::Param_cs_employ = "before";
    Comm::Param_cs_wxzf = "before";
    Comm::Param_cs_key = "before";
    Comm::Param_cs_zdzk = "before";
    // This role gives another template than a full-rights role, so the last check proves that the
    // template step ran for the current role.
    Comm::OperatorRoleSn = "100002";
    EXPECT_NO_THROW(LoadSysParams());
    EXPECT_EQ(Comm::Param_cs_employ, "True"); // read before the gap
    EXPECT_EQ(Comm::Param_cs_wxzf, "before");
    // The table holds new values for cs_key and cs_zdzk, yet both keep the marker: reading stops
    // at the missing column and does not go on with the next one.
    EXPECT_EQ(Comm::Param_cs_key, "before");
    EXPECT_EQ(Comm::Param_cs_zdzk, "before");
    EXPECT_EQ(Comm::Template_cgjh, "cgjh2.fr3"); // later steps still ran
}

TEST_F(SysParamsTest, MissingCompanyOrBackupTableRaises)
{
    ExecSqlText("drop table jxc_backup");
    // Unlike a missing column, a missing table is not absorbed; the error reaches the caller.
    EXPECT_THROW(LoadSysParams(), EDbError);
    ExecSqlText("drop table jxc_company");
    EXPECT_THROW(LoadSysParams(), EDbError);
}

} // namespace

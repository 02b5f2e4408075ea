/*
 * Runs the warehouse and employee windows against the test database, checking which operators a
 * warehouse is bound to, when a delete is refused and how the employee search combines its fields.
 * Add, modify and search dialogs are answered by handlers queued before the click that opens them.
 * The lists act on their current row, so a test locates the row before it modifies or deletes. Two
 * of the tests also save screenshots.
 */
#include "MasterFixture.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CheckTree.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "masterdata/TF_Ckgl.h"
#include "masterdata/TF_Ckgl_Add.h"
#include "masterdata/TF_Ckgl_Modi.h"
#include "masterdata/TF_User.h"
#include "masterdata/TF_Dept.h"
#include "masterdata/TF_User2.h"
#include "masterdata/TF_User_Add.h"
#include "masterdata/TF_User_Search.h"
#include "masterdata/TF_Zone.h"
#include <QLatin1String>
#include <QLineEdit>

namespace {

using StaffAndWarehousesTest = TMasterFixture;

// A warehouse stores its operators twice, as names and as codes. Deleting one operator must drop
// only that one from the binding on the next save.
TEST_F(StaffAndWarehousesTest, WarehouseBindingSurvivesDeletingAnOperator)
{
    AddOperator("甲", "100002", "", "", "", "");
    AddOperator("乙", "100003", "", "", "", "");
    TF_Ckgl& list = FormInstance(F_Ckgl);
    ActivateForm(list);
    Confirm<TF_Ckgl_Add>(QStringLiteral("TF_Ckgl_Add"), [](TF_Ckgl_Add& d) {
        d.tname->setText(QStringLiteral("北库"));
        for (const char* name : {"甲", "乙"})
            TCheckTree::SetChecked(d.OperatorNode(QString::fromUtf8(name)), true);
    });
    list.btn_AddClick();
    const QString code = Text("select ck_sn from jxc_ckxx where ck_name='北库'");
    // Both columns hold a list in which each entry ends with a comma, the last one included.
    EXPECT_EQ(Text("select ck_aname||'|'||ck_asn from jxc_ckxx where ck_sn=?", {code}), "甲,乙,|100002,100003,");

    // The operator is deleted directly in the table, so the warehouse row still names 甲 when the
    // modify window opens.
    ExecSqlText("delete from jxc_admin where a_name='甲'");
    ASSERT_TRUE(list.grid->Query().Locate(QStringLiteral("ck_sn"), {code}));
    // Filled inside the dialog's handler and checked after the dialog has closed. admin is asked
    // for as well, to show that an operator who was never bound is not ticked.
    QStringList ticked;
    Confirm<TF_Ckgl_Modi>(QStringLiteral("TF_Ckgl_Modi"), [&ticked](TF_Ckgl_Modi& d) {
        for (const char* name : {"admin", "乙"})
            if (TCheckTree::IsChecked(d.OperatorNode(QString::fromUtf8(name))))
                ticked << QString::fromUtf8(name);
        d.tname->setText(QStringLiteral("北库二"));
    });
    list.btn_ModiClick();
    EXPECT_EQ(ticked, QStringList{"乙"}) << "the remaining operator stays bound";
    // 甲 is no longer in the tree, so saving the ticked operators turns 100002,100003, into 100003,
    // alone.
    EXPECT_EQ(Text("select ck_asn from jxc_ckxx where ck_sn=?", {code}), "100003,");

    // No operator is ticked here, so the add must be refused and leave no row.
    Confirm<TF_Ckgl_Add>(QStringLiteral("TF_Ckgl_Add"), [](TF_Ckgl_Add& d) { d.tname->setText(QStringLiteral("南库")); });
    list.btn_AddClick();
    EXPECT_EQ(prompt->LastText(), "必须选择操作员！");
    EXPECT_EQ(Num("select count(*) from jxc_ckxx where ck_name='南库'"), 0);

    // Without a font that has Chinese glyphs the captions would not be readable in the pictures.
    ASSERT_TRUE(UseCjkFont());
    TF_Ckgl_Modi& modi = FormInstance(F_Ckgl_Modi);
    // The modify window is shown directly here and not through the list's button, so the list has
    // to stand on the right row first.
    ASSERT_TRUE(list.grid->Query().Locate(QStringLiteral("ck_sn"), {code}));
    ActivateForm(modi);
    EXPECT_TRUE(SaveScreenshot(modi, ShotDir() + QStringLiteral("warehouse-binding.png")));
    list.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(list, ShotDir() + QStringLiteral("warehouse-list.png")));
}

TEST_F(StaffAndWarehousesTest, WarehouseDeleteProbesEveryDocumentKind)
{
    AddWarehouse("100003", "三号库");
    // Warehouse 100003 appears only as the receiving side. A check that looked at ck_out alone
    // would let the delete through.
    ExecSqlText("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_status) values ('DB1','100001','100003',0)");
    TF_Ckgl& list = FormInstance(F_Ckgl);
    ActivateForm(list);
    ASSERT_TRUE(list.grid->Query().Locate(QStringLiteral("ck_sn"), {QStringLiteral("100003")}));
    list.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "该仓库中有商品，或已发生过业务，不能删除！") << "a pending transfer into it";
    list.tkey->setText(QStringLiteral("三号"));
    list.btnSearch2Click();
    // A part of the name is enough: 三号 finds 三号库.
    EXPECT_EQ(list.grid->Query().RecordCount(), 1);
}

// A search with two fields filled joins them with or, and a delete looks for the employee's code
// in the documents.
TEST_F(StaffAndWarehousesTest, EmployeeSearchNeedsAnyCriterionAndDeleteProbesByCode)
{
    ExecSqlText("insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_jy) values ('100002','张三','ZS','经理',0)");
    ExecSqlText("insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_jy) values ('100003','李四','LS','店员',0)");
    TF_User& list = FormInstance(F_User);
    ActivateForm(list);
    Confirm<TF_User_Search>(QStringLiteral("TF_User_Search"), [](TF_User_Search& d) {
        d.tname->setText(QStringLiteral("张"));
        d.tduty->setText(QStringLiteral("店员"));
    });
    ShowFormModal(FormInstance(F_User_Search));
    // 张 fits only 张三 and 店员 fits only 李四. Joining the two with and would find nobody.
    EXPECT_EQ(list.grid->Query().RecordCount(), 2) << "either criterion";

    WriteReceipt({"2026-03-01"});
    // Points the receipt at 100003, so that employee is named in a document by code.
    ExecSqlText("update jxc_jhd set u_sn='100003'");
    // Brings back the full list before the lookup, so the row is found whatever the search left in
    // it.
    list.btnAllClick();
    ASSERT_TRUE(list.grid->Query().Locate(QStringLiteral("u_sn"), {QStringLiteral("100003")}));
    list.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "该员工已发生过业务，不能删除！") << "named by code on a pending receipt";
    // After the rename the list and the table hold different names. The refusal must stay the
    // same, which it can only do if the check goes by u_sn.
    ExecSqlText("update jxc_user set u_name='李四改' where u_sn='100003'");
    list.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "该员工已发生过业务，不能删除！") << "a rename does not lift the guard";
}

} // namespace

namespace {

TEST_F(StaffAndWarehousesTest, ScreenshotsOfTheSmallerWindows)
{
    ASSERT_TRUE(UseCjkFont());
    // Gives the employee windows a row with duty, commission and phone filled in to show.
    ExecSqlText("insert into jxc_user (u_sn,u_name,u_duty,u_tc,u_tele,u_jy) values ('100002','张三','经理',5,'13800000000',0)");
    const auto shoot = [this](QWidget& w, const char* file) {
        ActivateForm(w);
        EXPECT_TRUE(SaveScreenshot(w, ShotDir() + QLatin1String(file)));
    };
    shoot(FormInstance(F_User), "employee-list.png");
    shoot(FormInstance(F_User2), "salesperson-picker.png");
    shoot(FormInstance(F_User_Add), "employee-add.png");
    shoot(FormInstance(F_Dept), "department-list.png");
    TF_Zone& zones = FormInstance(F_Zone);
    ActivateForm(zones);
    // The region list is photographed after its add button was pressed, with no dialog answer
    // queued for it.
    zones.btn_AddClick();
    EXPECT_TRUE(SaveScreenshot(zones, ShotDir() + QStringLiteral("region-list.png")));
}

} // namespace

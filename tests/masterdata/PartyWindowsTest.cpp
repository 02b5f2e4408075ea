/*
 * Drives the customer, supplier and region windows through their own click handlers and checks the
 * result in the database, the shared queries and the prompts. A test first scripts the dialog it
 * expects, because the click that opens it runs the script before returning. Where a click works
 * on an existing partner, the test first puts the window's query on that row. Opening amounts are
 * followed into the ledger tables, and several tests end by checking that the books still agree.
 * The last test saves pictures of the list and dialogs.
 */
#include "MasterFixture.h"
#include <QPushButton>
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "masterdata/TF_Ghsgl.h"
#include "masterdata/TF_Ghsgl_Add.h"
#include "masterdata/TF_Ghsgl_Jm.h"
#include "masterdata/TF_Ghsgl_Type.h"
#include "masterdata/TF_Khgl.h"
#include "masterdata/TF_Khgl_Add.h"
#include "masterdata/TF_Khgl_Modi.h"
#include "masterdata/TF_Khgl_Search.h"
#include "masterdata/TF_Khgl_Type.h"
#include "masterdata/TF_Zone.h"
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class PartyWindowsTest : public TMasterFixture {
protected:
    void SetUp() override
    {
        // The base setup registers the forms, so it must run before the list window is requested.
        TMasterFixture::SetUp();
        list = &FormInstance(F_Khgl);
        ActivateForm(*list);
    }
    // This is the query the list window works on: placing its row decides which customer the
    // modify, delete and forbid actions take.
    TQuery& Customers() { return F_DataModule->Q(QStringLiteral("Q_Khxx")); }
    void AddThroughDialog(const QString& name, double amount, const QString& zone = {})
    {
        // The values are captured by copy, so the script doesn't depend on the caller's variables.
        // It must be in place before the click below opens the dialog.
        Confirm<TF_Khgl_Add>(QStringLiteral("TF_Khgl_Add"), [=](TF_Khgl_Add& d) {
            d.tName->setText(name);
            d.tLwje->SetValue(amount);
            d.tZone->setText(zone);
        });
        list->btn_AddClick();
    }
    // Set in SetUp and never deleted here; the form registry hands out the window.
    TF_Khgl* list = nullptr;
};

TEST_F(PartyWindowsTest, AddWritesTheOpeningReceivableOnlyForAnAmount)
{
    AddThroughDialog(QStringLiteral("零元客户"), 0);
    AddThroughDialog(QStringLiteral("期初客户"), 500, QStringLiteral("新地区"));
    const QString zero = Text("select kh_sn from jxc_khxx where kh_name='零元客户'");
    const QString owing = Text("select kh_sn from jxc_khxx where kh_name='期初客户'");
    // An opening amount of 0 leaves no ledger document at all, whereas 500 gives exactly one of
    // type YS with its check flag at 1, hence the joined text YS1.
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_ghskh=?", {zero}), 0);
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where k_type='kh' and k_ghskh=?", {owing}), 1);
    EXPECT_EQ(Text("select k_djlx||k_check from jxc_ysyfk_dj where k_ghskh=?", {owing}), "YS1");
    EXPECT_DOUBLE_EQ(Num("select k_ljje from jxc_ysyfk where k_ghskh=?", {owing}), 500);
    EXPECT_TRUE(CheckLedgerInvariants().isEmpty());
    EXPECT_EQ(Text("select z_name from jxc_zone where z_name='新地区'"), "新地区") << "a typed region is added";
    EXPECT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {owing})) << "the list shows the new customer";

    // The answer must be queued before the dialog runs. With No, the second customer of the same
    // name isn't written and the count stays at 1.
    prompt->Answer(TAnswer::No);
    AddThroughDialog(QStringLiteral("期初客户"), 0);
    EXPECT_EQ(prompt->LastText(), "客户已经存在，确认重复添加吗？");
    EXPECT_EQ(Num("select count(*) from jxc_khxx where kh_name='期初客户'"), 1);
    // A name made of blanks counts as missing.
    AddThroughDialog(QStringLiteral("  "), 0);
    EXPECT_EQ(prompt->LastText(), "客户名称必须填写！");
    ExpectNoPromptProblems();
}

// Enter walks the input fields down to the note without landing on the small
// "..." buttons (which would open their lists).
TEST_F(PartyWindowsTest, EnterSkipsTheSmallListButtons)
{
    QStringList walked;
    modal->Once(QStringLiteral("TF_Khgl_Add"), [&](QDialog& d) {
        auto& dialog = static_cast<TF_Khgl_Add&>(d);
        dialog.tName->setFocus();
        // Stops at the note or at any push button. The limit of 30 keeps a focus cycle that misses
        // both from hanging the test.
        for (int i = 0; i < 30 && !qobject_cast<QPushButton*>(dialog.focusWidget()) &&
                        dialog.focusWidget()->objectName() != QLatin1String("kh_note");
             ++i) {
            PressKey(dialog.focusWidget(), Qt::Key_Return);
            // Recorded after the key press, so the last entry is the field where the walk stopped,
            // including a button it wrongly landed on.
            walked << dialog.focusWidget()->objectName();
        }
        d.reject();
        return d.result();
    });
    list->btn_AddClick();
    // An empty list would mean the script never ran or the walk never moved; it would also make
    // last() below invalid.
    ASSERT_FALSE(walked.isEmpty());
    EXPECT_FALSE(walked.contains(QStringLiteral("btnType")) || walked.contains(QStringLiteral("btnZone")))
        << walked.join(u' ').toStdString();
    EXPECT_EQ(walked.last(), QStringLiteral("kh_note")) << walked.join(u' ').toStdString();
}

TEST_F(PartyWindowsTest, ModifyShowsTheOpeningAmountEditableOnlyBeforeBusiness)
{
    AddThroughDialog(QStringLiteral("甲"), 100);
    const QString code = Text("select kh_sn from jxc_khxx where kh_name='甲'");
    ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {code}));
    bool enabled = false;
    // Capturing by reference works because the script runs inside btn_ModiClick, while the local
    // flag is still alive.
    Confirm<TF_Khgl_Modi>(QStringLiteral("TF_Khgl_Modi"), [&](TF_Khgl_Modi& d) {
        enabled = d.tLwje->isEnabled();
        d.tLwje->SetValue(250);
    });
    list->btn_ModiClick();
    EXPECT_TRUE(enabled);
    EXPECT_DOUBLE_EQ(Num("select kh_lwje from jxc_khxx where kh_sn=?", {code}), 250);

    AddGoods("G1");
    // Nothing is paid on this sale of 30, so the customer's balance rises from 250 to 280.
    Sale({"2099-02-01", "100001", code, {{"G1", 1, 30}}, 30, 0, 2});
    ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {code}));
    Confirm<TF_Khgl_Modi>(QStringLiteral("TF_Khgl_Modi"), [&](TF_Khgl_Modi& d) {
        enabled = d.tLwje->isEnabled();
        // Code can set a disabled field, so this 0 tests that saving ignores it: the balance must
        // stay at 280 while the new name is still saved.
        d.tLwje->SetValue(0);
        d.tName->setText(QStringLiteral("甲改名"));
    });
    list->btn_ModiClick();
    EXPECT_FALSE(enabled);
    EXPECT_DOUBLE_EQ(Num("select kh_lwje from jxc_khxx where kh_sn=?", {code}), 280)
        << "a disabled amount is not written back";
    // The rename must also reach the partner name copied into the goods movement rows of the sale.
    EXPECT_EQ(Text("select ghs_name from jxc_goodslist where ghs_sn=? and gl_flag='xs'", {code}), "甲改名");
    EXPECT_TRUE(CheckLedgerInvariants().isEmpty());
}

TEST_F(PartyWindowsTest, DeleteIsRefusedForPendingBusinessAndOtherwiseAsked)
{
    AddThroughDialog(QStringLiteral("待删"), 60);
    const QString code = Text("select kh_sn from jxc_khxx where kh_name='待删'");
    // Written without being posted, and with no goods lines; even so it must block the delete.
    WriteSale({"2026-03-01", "100001", code, {}, 10, 0, 2});
    ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {code}));
    list->btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "该客户已发生过业务，不能删除！") << "a pending sale is business";
    // With the pending sale gone, only the opening amount of 60 is left. That doesn't block the
    // delete, and its ledger row has to go along with the customer.
    ExecSqlText("delete from jxc_lsxsd");
    prompt->Answer(TAnswer::Yes);
    ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {code}));
    list->btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "您确定要删除当前客户吗！");
    EXPECT_EQ(Num("select count(*) from jxc_khxx where kh_sn=?", {code}), 0);
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where k_ghskh=? and k_type='kh'", {code}), 0);
    ExpectNoPromptProblems();
}

TEST_F(PartyWindowsTest, DetailedSearchNeedsEveryCriterion)
{
    AddCustomer("100002", "北方商行");
    AddCustomer("100003", "南方商行");
    ExecSqlText("update jxc_khxx set kh_lxr='王', kt_name='一级' where kh_sn='100002'");
    ExecSqlText("update jxc_khxx set kh_lxr='王', kt_name='二级' where kh_sn='100003'");
    // The rows above were written straight to the tables, so the window is activated again before
    // it is searched.
    list->FormActivate();
    const auto search = [this](const QString& name, const QString& contact, const QString& type) {
        Confirm<TF_Khgl_Search>(QStringLiteral("TF_Khgl_Search"), [=](TF_Khgl_Search& d) {
            d.tname->setText(name);
            d.tlxr->setText(contact);
            // For an empty type, findText gives either a blank entry or -1, and both leave the box
            // without a type.
            d.comType->setCurrentIndex(d.comType->findText(type));
        });
        list->btn_SearchClick();
        return Customers().RecordCount();
    };
    EXPECT_EQ(search(QStringLiteral("商行"), QStringLiteral("王"), QStringLiteral("一级")), 1);
    EXPECT_EQ(search(QStringLiteral("商行"), QStringLiteral("王"), QString()), 2);
    // The three are the two added here and the customer 100001 that the account set starts with.
    EXPECT_EQ(search(QString(), QString(), QString()), 3) << "nothing given: every customer";
    list->tkey->setText(QStringLiteral("北方"));
    list->btnSearch2Click();
    EXPECT_EQ(Customers().RecordCount(), 1) << "the quick search";
}

TEST_F(PartyWindowsTest, ForbidToggleWritesTheCustomerRow)
{
    AddCustomer("100002", "乙");
    list->FormActivate();
    ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {QStringLiteral("100002")}));
    list->MenuItem(TListAction::Forbid)->trigger();
    EXPECT_EQ(Num("select kh_forbid*1 from jxc_khxx where kh_sn='100002'"), 1);
    // The same menu item clears the flag again. The row isn't located a second time, so the first
    // toggle must leave the list on this customer.
    list->MenuItem(TListAction::Forbid)->trigger();
    EXPECT_EQ(Num("select kh_forbid*1 from jxc_khxx where kh_sn='100002'"), 0);
}

TEST_F(PartyWindowsTest, TypeListsWriteBackIntoTheirDialog)
{
    TF_Khgl_Add& add = FormInstance(F_Khgl_Add);
    ActivateForm(add);
    modal->Once(QStringLiteral("TF_Khgl_Type"), [](QDialog& d) {
        auto& types = static_cast<TF_Khgl_Type&>(d);
        types.grid->Query().Locate(QStringLiteral("kt_sn"), {QStringLiteral("1003")});
        types.btnOKClick();
        return types.result();
    });
    add.btnTypeClick();
    EXPECT_EQ(add.comType->currentText(), "三级");

    // A failed ASSERT here leaves only this lambda, not the whole test, and it needs the lambda to
    // return void.
    const auto pickLevelInModify = [this](const QString& customerSn) {
        ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {customerSn}));
        TF_Khgl_Modi& modi = FormInstance(F_Khgl_Modi);
        ActivateForm(modi);
        modal->Once(QStringLiteral("TF_Khgl_Type"), [](QDialog& d) {
            auto& types = static_cast<TF_Khgl_Type&>(d);
            types.grid->Query().Locate(QStringLiteral("kt_sn"), {QStringLiteral("1004")});
            types.btnOKClick();
            return types.result();
        });
        modi.btnTypeClick();
    };
    AddCustomer("100002", "批发商", "1001");
    list->FormActivate();
    pickLevelInModify(QStringLiteral("100002"));
    EXPECT_EQ(F_Khgl_Modi->comType->currentText(), "四级");
    // The same pick of level 1004 is made for both customers; only the customer's own kind decides
    // whether it is taken over.
    pickLevelInModify(QStringLiteral("100001"));
    EXPECT_EQ(F_Khgl_Modi->comType->currentText(), "零售客户") << "a retail customer takes no level back";

    TF_Ghsgl_Add& supplier = FormInstance(F_Ghsgl_Add);
    ActivateForm(supplier);
    EXPECT_EQ(supplier.comType->currentText(), "") << "a blank type first";
    modal->Once(QStringLiteral("TF_Ghsgl_Type"), [](QDialog& d) {
        auto& types = static_cast<TF_Ghsgl_Type&>(d);
        types.grid->Query().Locate(QStringLiteral("gt_sn"), {QStringLiteral("100002")});
        // The row is already on a type when Esc is pressed, so the blank result shows that Esc
        // drops the choice.
        PressKey(types.grid, Qt::Key_Escape);
        return types.result();
    });
    supplier.btnTypeClick();
    EXPECT_EQ(supplier.comType->currentText(), "") << "Esc writes nothing back";
    modal->Once(QStringLiteral("TF_Ghsgl_Type"), [](QDialog& d) {
        auto& types = static_cast<TF_Ghsgl_Type&>(d);
        types.grid->Query().Locate(QStringLiteral("gt_sn"), {QStringLiteral("100002")});
        // Unlike Esc, leaving by the exit button takes the current row back into the supplier
        // dialog.
        types.btn_ExitClick();
        return types.result();
    });
    supplier.btnTypeClick();
    EXPECT_EQ(supplier.comType->currentText(), "B级供货商");
}

TEST_F(PartyWindowsTest, SuppliersAddTheirOpeningPayableAndTakeAHandEditedSearchCode)
{
    TF_Ghsgl& suppliers = FormInstance(F_Ghsgl);
    ActivateForm(suppliers);
    Confirm<TF_Ghsgl_Add>(QStringLiteral("TF_Ghsgl_Add"), [](TF_Ghsgl_Add& d) {
        d.tName->setText(QStringLiteral("华东供应"));
        d.tLwje->SetValue(500);
    });
    suppliers.btn_AddClick();
    const QString code = Text("select ghs_sn from jxc_ghsxx where ghs_name='华东供应'");
    // Joining the three columns checks type, text and amount in one comparison. A supplier's
    // opening amount is booked as YF, where a customer's is YS.
    EXPECT_EQ(Text("select k_djlx||'|'||k_djtxt||'|'||k_ljje from jxc_ysyfk where k_type='ghs' and k_ghskh=?", {code}),
              "YF|期初应付款|500");
    EXPECT_DOUBLE_EQ(SupplierBalance(code), 500);

    ASSERT_TRUE(suppliers.grid->Query().Locate(QStringLiteral("ghs_sn"), {code}));
    Confirm<TF_Ghsgl_Jm>(QStringLiteral("TF_Ghsgl_Jm"), [](TF_Ghsgl_Jm& d) {
        EXPECT_EQ(d.lName->text(), "华东供应");
        // The blanks and small letters are deliberate: the stored code must come out trimmed and
        // in capitals, HDGY.
        d.tjm->setText(QStringLiteral(" hdgy "));
    });
    suppliers.EditSearchCode();
    EXPECT_EQ(Text("select ghs_jm from jxc_ghsxx where ghs_sn=?", {code}), "HDGY");
    // The value passed between the dialogs must not be left behind for the next one to pick up.
    EXPECT_TRUE(Comm::DialogValue.isEmpty());
    ExpectSoundBooks();
}

// The region list behind a partner dialog's region panel shares the data
// module's region query with that panel: the list opens on every region, its
// search box empty, whatever the dialog's region text filtered; back in the
// dialog, the panel shows the regions like that text again, whatever the
// list's own search filtered.
TEST_F(PartyWindowsTest, RegionListAndRegionPanelEachShowTheirOwnSearch)
{
    ExecSqlText("insert into jxc_zone (z_sn,z_name,z_jm,z_default) values ('100004','新区','XQ',0)");
    ExecSqlText("update jxc_khxx set z_name='新区' where kh_sn='100001'");
    // Reloads the list after the direct SQL, so the modify dialog sees the customer's new region.
    ActivateForm(*list);
    const QStringList every{"省会地区", "地市区域", "其他区域", "新区"};
    // Reads the shared region query itself, so it tells what the panel or the list shows,
    // whichever filtered it last.
    const auto shown = [] {
        const TQuery& q = F_DataModule->Q(QStringLiteral("Q_Zone"));
        QStringList names;
        for (int r = 0; r < q.RecordCount(); ++r)
            names << q.CellText(r, q.FieldIndex(QStringLiteral("z_name")));
        return names;
    };
    const struct {
        const char* dialog;
        bool typed; // the region typed, else the customer's own
    } cases[] = {{"TF_Khgl_Modi", false}, {"TF_Khgl_Add", true}, {"TF_Ghsgl_Add", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(Customers().Locate(QStringLiteral("kh_sn"), {QStringLiteral("100001")}));
        auto& dialog = static_cast<TPartyDialog&>(*FormByClass(QLatin1String(c.dialog)));
        ActivateForm(dialog);
        if (c.typed)
            dialog.tZone->setText(QStringLiteral("新区"));
        // Proves the query is narrowed to one region before the list opens; otherwise finding all
        // four later would show nothing.
        ASSERT_EQ(shown(), QStringList{"新区"});
        QStringList listed;
        // Starts as a non-empty mark, so the check for an empty search box fails if the script
        // never ran.
        QString listKey = QStringLiteral("-");
        modal->Once(QStringLiteral("TF_Zone"), [&](QDialog& d) {
            auto& zones = static_cast<TF_Zone&>(d);
            listKey = zones.tkey->text();
            listed = shown();
            zones.tkey->setText(QStringLiteral("地市"));
            // This leaves the shared query on another region, which the dialog must undo once the
            // list closes.
            EXPECT_EQ(shown(), QStringList{"地市区域"});
            d.reject();
            return d.result();
        });
        // Found by object name, so one line serves all three dialog classes through their common
        // base.
        dialog.findChild<QPushButton*>(QStringLiteral("btnZoneAdd"))->click();
        EXPECT_EQ(listed, every);
        EXPECT_TRUE(listKey.isEmpty());
        EXPECT_EQ(shown(), QStringList{"新区"}) << "the panel as its region text says";
        dialog.reject();
    }
    ExpectNoPromptProblems();
}

TEST_F(PartyWindowsTest, Screenshots)
{
    ASSERT_TRUE(UseCjkFont());
    // Adds 100002 to 100030, which with the existing customer makes 30 rows in the picture.
    for (int i = 2; i <= 30; ++i)
        AddCustomer(QString::number(100000 + i), QStringLiteral("客户%1").arg(i));
    // There is no where clause, so every customer gets the same contact, region and amount.
    ExecSqlText("update jxc_khxx set kh_lxr='张经理', kh_tele='0571-88886666', z_name='省会地区', kh_lwje=1250.5");
    list->FormActivate();
    list->resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(*list, ShotDir() + QStringLiteral("customer-list.png")));
    TF_Khgl_Add& add = FormInstance(F_Khgl_Add);
    ActivateForm(add);
    add.tName->setText(QStringLiteral("杭州新华商贸有限公司"));
    add.tZone->setText(QStringLiteral("省"));
    // Shown directly, so the picture has the region panel open whatever has the focus.
    add.cxPanelZone->show();
    EXPECT_TRUE(SaveScreenshot(add, ShotDir() + QStringLiteral("customer-add.png")));
    modal->Once(QStringLiteral("TF_Zone"), [](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, ShotDir() + QStringLiteral("region-list-from-customer-add.png")));
        d.reject();
        return d.result();
    });
    add.btnZoneAddClick();
}

} // namespace

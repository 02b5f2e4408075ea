/*
 * Drives the goods windows and their picture dialogs as an operator would and checks what reaches
 * the books and the picture folder. A test prepares rows and Comm globals, opens a window through
 * a helper, fills its fields and saves by saveValue or F5. Questions and notices pass through
 * prompt, and child dialogs through modal, so their answers must be queued before the step that
 * raises them. The outcome is read back by SQL, by files on disk, or by a database checksum taken
 * just before a save that must write nothing.
 */
#include "GoodsFixture.h"
#include "FileBytes.h"
#include "LeftInPlace.h"
#include "LinkTrap.h"
#include "MeanwhilePrompt.h"
#include "TestPictures.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsBillPanel.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsPictures.h"
#include "masterdata/TF_Cgjh_Goods_Add.h"
#include "masterdata/TF_Dwgl.h"
#include "masterdata/TF_Spxxgl_Add.h"
#include "masterdata/TF_Spxxgl_Modi.h"
#include "masterdata/TF_Spxxgl_Pic.h"
#include "masterdata/TF_Spxxgl_Pic2.h"
#include "masterdata/TF_Spxxgl_Sele.h"
#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>

namespace {

// Adds openers for the three kinds of goods window and scripted answers for the dialogs they
// raise. The openers return references to the windows, so a test can read fields and results after
// a save has closed one.
class GoodsFormTest : public TGoodsFixture {
protected:
    TF_Spxxgl_Add& OpenAdd()
    {
        TF_Spxxgl_Add& form = FormInstance(F_Spxxgl_Add);
        ActivateForm(form);
        return form;
    }
    // Opens the modify window on the goods with this code, as the catalogue does.
    TF_Spxxgl_Modi& OpenModi(const QString& code)
    {
        // The window is handed no code, so Q_Goods must stand on the wanted row before it is
        // activated. The join drops goods whose class row is gone, and Locate would then fail for
        // them.
        TQuery& goods = F_DataModule->Q("Q_Goods");
        goods.Open("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn order by a.g_sn");
        EXPECT_TRUE(goods.Locate("g_sn", {code}));
        TF_Spxxgl_Modi& form = FormInstance(F_Spxxgl_Modi);
        ActivateForm(form);
        return form;
    }
    // The line dialog answers with this quantity and OK.
    void AnswerLineDialog(double qty)
    {
        // Serves one dialog only, so it is queued again for each line. When btnOKClick refuses the
        // line the result is not Accepted, and the reject ends the dialog instead of leaving it
        // open.
        modal->Once("TF_Spxxgl_Sele", [qty](QDialog& d) {
            auto& f = static_cast<TF_Spxxgl_Sele&>(d);
            f.tsl->SetValue(qty);
            f.btnOKClick();
            if (f.result() != QDialog::Accepted)
                f.reject();
            return f.result();
        });
    }
    // The goods window of that kind as its opener shows it; the modify window on G1.
    TGoodsForm& Open(TGoodsForm::TKind kind)
    {
        // SalesAdd leaves the switch and is opened below through F_Cgjh_Goods_Add. Modi needs
        // goods G1 in the books beforehand.
        switch (kind) {
        case TGoodsForm::TKind::Add: return OpenAdd();
        case TGoodsForm::TKind::Modi: return OpenModi("G1");
        case TGoodsForm::TKind::SalesAdd: break;
        }
        TF_Cgjh_Goods_Add& form = FormInstance(F_Cgjh_Goods_Add);
        ActivateForm(form);
        return form;
    }
    // 创建类别 under the class with this code in the window's class panel,
    // named as typed in place; the new class's code.
    QString CreateClassInPanel(TGoodsForm& form, const QString& parentSn, const QString& name)
    {
        // After the menu item the new class is the tree's current item, so setText names it and
        // CurrentSn gives its code. It stays current, which lets a following click on the panel's
        // OK button take it.
        form.ShowClassPanel();
        form.tree->SelectSn(parentSn);
        PickClassMenu(form, "创建类别(&X)");
        form.tree->currentItem()->setText(0, name);
        return form.tree->CurrentSn();
    }
    void AddComponent(TGoodsForm& form, const QString& code, double qty)
    {
        // Showing the panel fills Q_Goods1, and Locate puts it on the row that PickGoods takes.
        // The dialog's answer is queued between the two because PickGoods is what raises the line
        // dialog.
        form.bill->ShowGoodsPanel("0");
        TQuery& list = F_DataModule->Q("Q_Goods1");
        ASSERT_TRUE(list.Locate("g_sn", {code})) << code.toStdString();
        AnswerLineDialog(qty);
        form.bill->PickGoods();
    }
};

// Saves one new goods with opening stock and follows the typed total through the goods row, the
// stock row and the opening ledger row.
TEST_F(GoodsFormTest, SaveWritesGoodsStockAndOpeningRowWithThePriceRules)
{
    TF_Spxxgl_Add& form = OpenAdd();
    ChooseClass(form, "1000");
    form.g_name->setText("扳手");
    form.g_kc->SetValue(3);
    // Entering the total derives the average price: 20 / 3 = 6.666…, rounded to 6.67.
    form.tcbze->SetValue(20);
    EXPECT_DOUBLE_EQ(form.g_pjjj->Value(), 6.67);
    // Read before the save, because afterwards the field already holds the next proposal.
    const QString code = form.g_sn->text();
    EXPECT_EQ(code, "20000001") << "proposed under class number 2";
    form.saveValue();
    EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join(",").toStdString();
    // The four unit prices all take the rounded 6.67, while g_hyj holds 20 and g_kc the quantity
    // 3.
    EXPECT_EQ(Text("select g_pjjj||'/'||g_jj||'/'||g_scjj||'/'||g_cbj||'/'||g_hyj||'/'||g_kc from jxc_goods where g_sn=?",
                   {code}),
              "6.67/6.67/6.67/6.67/20/3");
    EXPECT_EQ(Text("select kc_sl||'/'||kc_cbj||'/'||ck_sn from jxc_kcsp where g_sn=?", {code}), "3/6.67/100001");
    // The ledger amount is quantity times rounded price, 3 × 6.67 = 20.01, not the 20 that was
    // typed. The row is dated 1 January five years back, so a run in 2026 expects 2021-01-01.
    EXPECT_EQ(Text("select gl_flag||'/'||gl_kdrq||'/'||gl_dj||'/'||gl_zje from jxc_goodslist where g_sn=?", {code}),
              "qc/" + QString::number(QDate::currentDate().year() - 5) + "-01-01/6.67/20.01");
    EXPECT_EQ(form.g_sn->text(), "20000002") << "the window stays open and proposes the next code";
    EXPECT_EQ(form.gc_name->text(), "默认类别");
    ExpectSoundBooks();
}

// Each row sets the two switches, then chooses the class and types the name in the given order.
// With both at "1" the later step decides: name then class gives 20000001, class then name gives
// BS, the pinyin initials of 扳手. With both at "0" nothing is proposed, and with both empty the
// result is that of "0" and "1".
TEST_F(GoodsFormTest, CodeProposalsByBothParameters)
{
    struct TCase {
        const char* spbh;
        const char* pyjm;
        bool nameFirst;
        const char* code;
    } cases[] = {
        {"1", "0", false, "20000001"}, {"1", "1", true, "20000001"}, {"1", "1", false, "BS"},
        {"0", "1", false, "BS"},       {"0", "0", false, ""},        {"", "", false, "BS"},
    };
    for (const TCase& c : cases) {
        Comm::Param_cs_spbh = c.spbh;
        Comm::Param_cs_pyjm = c.pyjm;
        TF_Spxxgl_Add& form = OpenAdd();
        if (c.nameFirst) {
            form.g_name->setText("扳手");
            // setText does not emit textEdited, which Qt keeps for typing by the user, so the
            // signal is sent by hand to reach the code proposal.
            Q_EMIT form.g_name->textEdited("扳手");
            ChooseClass(form, "1000");
        } else {
            ChooseClass(form, "1000");
            form.g_name->setText("扳手");
            Q_EMIT form.g_name->textEdited("扳手");
        }
        EXPECT_EQ(form.g_sn->text(), c.code) << c.spbh << "/" << c.pyjm << "/" << c.nameFirst;
    }
}

// Goods A1 is saved first so that a taken code exists, and the checksum after it is the state each
// refusal must leave. The case "a1" shows that codes are compared without regard to case, and the
// name " " that blanks count as empty.
TEST_F(GoodsFormTest, RefusalsShowTheirMessageAndWriteNothing)
{
    TF_Spxxgl_Add& first = OpenAdd();
    ASSERT_TRUE(SaveGoods(first, "A1", "甲").isEmpty());
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    const struct {
        const char* code;
        const char* name;
        const char* message;
    } cases[] = {{"", "乙", "商品编号必须填写！"}, {"B1", " ", "商品名称必须填写！"}, {"a1", "乙", "商品编号已经存在，请重新输入！"}};
    for (const auto& c : cases) {
        TF_Spxxgl_Add& form = OpenAdd();
        EXPECT_EQ(SaveGoods(form, c.code, c.name), QStringList{c.message}) << c.code;
    }
    TF_Spxxgl_Add& form = OpenAdd();
    // SaveGoods always chooses a class, so the case without one is filled in by hand.
    form.gc_name->clear();
    form.g_sn->setText("C1");
    form.g_name->setText("丙");
    prompt->Clear();
    form.saveValue();
    EXPECT_EQ(prompt->Texts(), QStringList{"类别名称必须填写！"});
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

// Each goods window: the class it stands on, deleted in its own class panel
// (by itself or with its parent), is its class no more. The save asks for a
// class as when none was chosen and writes nothing; once another class is
// chosen, what was typed is saved under it.
TEST_F(GoodsFormTest, AClassDeletedInTheWindowsOwnPanelIsItsClassNoMore)
{
    // The modify window is opened on G1, so it must exist before the loop.
    AddGoods("G1", "旧名");
    const struct {
        TGoodsForm::TKind window;
        bool withItsParent;
    } cases[] = {{TGoodsForm::TKind::Add, false}, {TGoodsForm::TKind::SalesAdd, true}, {TGoodsForm::TKind::Modi, false}};
    for (const auto& c : cases) {
        // The window's number makes the name differ in each pass, so the query at the end of the
        // pass finds only the goods saved in it.
        const QString name = QString("幽灵商品%1").arg(int(c.window));
        SCOPED_TRACE(name.toStdString());
        TGoodsForm& form = Open(c.window);
        // Typed as a clerk types them.
        form.g_name->clear();
        TypeText(form.g_name, name);
        // Selecting everything first makes the typed keys replace the shown number instead of
        // being added to it.
        for (auto [edit, keys] : {std::pair{form.g_kc, "2"}, std::pair{form.g_jj, "10"}}) {
            edit->selectAll();
            TypeText(edit, QLatin1String(keys));
        }
        // With withItsParent the window ends up on the child 临时子 while the parent 临时 is the class
        // deleted, so the window must notice the loss of a class it did not itself delete by name.
        const QString parent = CreateClassInPanel(form, "1000", "临时");
        if (c.withItsParent)
            CreateClassInPanel(form, parent, "临时子");
        form.findChild<QPushButton*>("btnClassOK")->click();
        ASSERT_EQ(form.gc_name->text(), c.withItsParent ? "临时子" : "临时");
        form.ShowClassPanel();
        form.tree->SelectSn(parent);
        prompt->Clear();
        // Queued before the menu item, since deleting asks for confirmation at once.
        prompt->Answer(TAnswer::Yes);
        PickClassMenu(form, "删除类别(&Z)");
        ASSERT_EQ(prompt->Texts(), QStringList{"您确定要删除当前类别吗?"});
        EXPECT_TRUE(form.gc_name->text().isEmpty());

        // Taken after the deletion, which itself changes the books, so the comparison below covers
        // the refused save alone.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        prompt->Clear();
        PressKey(form.g_name, Qt::Key_F5);
        EXPECT_EQ(prompt->Texts(), QStringList{"类别名称必须填写！"});
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
        EXPECT_EQ(form.g_name->text(), name);

        ChooseClass(form, "1000");
        prompt->Clear();
        PressKey(form.g_name, Qt::Key_F5);
        EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join(",").toStdString();
        // group_concat would list a second row as well, so "1000" also proves that the goods was
        // saved once.
        EXPECT_EQ(Text("select group_concat(gc_sn) from jxc_goods where g_name=?", {name}), "1000");
    }
    EXPECT_EQ(Text("select count(*) from jxc_goods where gc_sn not in (select gc_sn from jxc_goodsclass)"), "0");
    // The goods renamed in the modify window matches this name pattern too, yet adds no third
    // value: the quantity typed there makes no stock row.
    EXPECT_EQ(Text("select group_concat(kc_sl) from jxc_kcsp a join jxc_goods b on a.g_sn=b.g_sn "
                   "where b.g_name like '幽灵商品%'"),
              "2,2") << "the opening stock typed in both add windows";
    ExpectSoundBooks();
}

// Each goods window: a class another clerk's program deletes while the window
// stands on it (while the clerk answers the duplicate-name question, after the
// window's own checks, where the window asks it) takes no goods. The save says
// so and writes nothing, neither goods nor stock, ledger row or picture; the
// window keeps what was typed and saves it once another class is chosen.
TEST_F(GoodsFormTest, AClassDeletedByAnotherProgramIsRefusedByTheSave)
{
    AddGoods("G1", "旧名");
    // G2 already bears the name typed below, which is what raises the duplicate-name question.
    AddGoods("G2", "幽灵商品");
    const QString png = HomeDir() + "/photo.png";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png, "PNG"));
    const struct {
        TGoodsForm::TKind window;
        bool asksAboutTheName;
    } cases[] = {{TGoodsForm::TKind::Add, true}, {TGoodsForm::TKind::SalesAdd, false}, {TGoodsForm::TKind::Modi, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.window));
        // Added anew in each pass because the other program deletes it each time, which also frees
        // key 40 for the next insert.
        AddClass(40, 1, "1009", "临时");
        TGoodsForm& form = Open(c.window);
        ChooseClass(form, "1009");
        form.g_name->setText("幽灵商品");
        // This box decides whether the save asks about the name, and so at which moment the class
        // can vanish.
        form.chkAlert->setChecked(c.asksAboutTheName);
        form.g_kc->SetValue(2);
        form.g_jj->SetValue(10);
        form.tpic->setText(png);
        // Kept from before the refused save, since it names the picture file that must not appear.
        const QString code = form.g_sn->text();
        QByteArray deleted;
        // The checksum is taken right after the other program's deletion, so it already includes
        // that change and any later difference comes from the save.
        const auto deleteElsewhere = [&] {
            DeleteClassElsewhere("1009");
            deleted = DatabaseChecksum(F_DataModule->ADOConn);
        };
        {
            // This prompt runs the deletion while the duplicate-name question is being answered,
            // in the middle of the save. A window that does not ask never gets there, so its class
            // is deleted just before the save. The block ends this prompt before the fixture's own
            // is used again.
            TMeanwhilePrompt clerk(deleteElsewhere);
            if (!c.asksAboutTheName)
                deleteElsewhere();
            EXPECT_FALSE(form.saveValue());
            EXPECT_EQ(clerk.notices, QStringList{"所选商品类别已不存在，请重新选择商品类别！"});
        }
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), deleted) << "nothing written";
        EXPECT_FALSE(QFile::exists(GoodsPicturePath(code)));
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_TRUE(form.gc_name->text().isEmpty());
        // The refusal also takes the dead class out of the panel's tree, so the clerk cannot
        // choose it again.
        EXPECT_FALSE(form.tree->HoldsSn("1009"));
        EXPECT_EQ(form.g_name->text(), "幽灵商品");
        EXPECT_EQ(form.tpic->text(), png);

        ChooseClass(form, "1000");
        prompt->Clear();
        // The name is still a duplicate, so the second save asks once more and needs an answer.
        if (c.asksAboutTheName)
            prompt->Answer(TAnswer::Yes);
        EXPECT_TRUE(form.saveValue());
        // One text, the question, where the window asks, and none where it does not: int(true) is
        // 1, int(false) is 0.
        EXPECT_TRUE(prompt->Texts().size() == int(c.asksAboutTheName)) << prompt->Texts().join(",").toStdString();
    }
    EXPECT_EQ(Text("select count(*) from jxc_goods where gc_sn not in (select gc_sn from jxc_goodsclass)"), "0");
    // Two new goods come from the two add windows, G1 from the modify window, and G2 is the row
    // prepared at the start. The inner query sorts, so that the joined text has a fixed order.
    EXPECT_EQ(Text("select group_concat(x) from (select g_sn||':'||gc_sn as x from jxc_goods where g_name='幽灵商品' "
                   "order by g_sn)"),
              "20000001:1000,20000002:1000,G1:1000,G2:1000");
    EXPECT_EQ(Text("select group_concat(x) from (select g_sn||':'||kc_sl as x from jxc_kcsp where g_sn like '2000000%' "
                   "order by g_sn)"),
              "20000001:2,20000002:2");
    ExpectSoundBooks();
}

// Each goods window standing on a class that another clerk's program deleted
// and replaced by a new class, which took its code, saves nothing under a
// class the clerk never chose: the save says the class is gone, the class
// field empties and what was typed stays, until a class is chosen again.
TEST_F(GoodsFormTest, AClassDeletedAndReplacedUnderItsCodeTakesNoGoods)
{
    AddGoods("G1", "旧名");
    // Parent 2 is the number of class 1000, so this class is a child of 1000, the place where the
    // replacement is created below.
    AddClass(40, 2, "1000100", "甲类");
    for (const TGoodsForm::TKind kind : {TGoodsForm::TKind::Add, TGoodsForm::TKind::SalesAdd, TGoodsForm::TKind::Modi}) {
        const QString name = QString("测试件%1").arg(int(kind));
        SCOPED_TRACE(name.toStdString());
        TGoodsForm& form = Open(kind);
        ChooseClass(form, "1000100");
        form.g_name->clear();
        TypeText(form.g_name, name);
        DeleteClassElsewhere("1000100");
        CreateClassElsewhere("1000", "乙类");
        // Without the same code on the new class this would only repeat the plain deletion case,
        // so the test stops here if the code was not taken over.
        ASSERT_EQ(Text("select gc_name from jxc_goodsclass where gc_sn='1000100'"), "乙类");
        // Taken once both outside changes are done, so only the save can make a difference.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        prompt->Clear();
        PressKey(form.g_name, Qt::Key_F5);
        EXPECT_EQ(prompt->Texts(), QStringList{"所选商品类别已不存在，请重新选择商品类别！"});
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "nothing written";
        EXPECT_TRUE(form.gc_name->text().isEmpty());
        EXPECT_EQ(form.g_name->text(), name);

        // The same code is accepted now, because choosing it again takes up the new class. What
        // the save refused was the class that had gone, not its code.
        ChooseClass(form, "1000100");
        prompt->Clear();
        PressKey(form.g_name, Qt::Key_F5);
        EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join(",").toStdString();
        EXPECT_EQ(Text("select gc_sn from jxc_goods where g_name=?", {name}), "1000100");
        // Empties the class again, since the other program deletes only an empty one and the next
        // pass starts by deleting it. From the second pass on, the old and the new class share the
        // name 乙类 as well as the code.
        ExecSqlText("update jxc_goods set gc_sn='1000' where gc_sn='1000100'");
    }
}

// Opened for a purchase, the add window hands back the new code and closes with Accepted, where
// the plain add window stays open for the next goods. HandOverValue carries the caller's mark in
// and the code out, so it is set before opening.
TEST_F(GoodsFormTest, PurchaseWindowsGetTheNewCodeBack)
{
    Comm::HandOverValue = "cgjh";
    Comm::DocContext = "cgjh";
    TF_Spxxgl_Add& form = OpenAdd();
    EXPECT_TRUE(form.g_kc->isHidden()) << "the purchase window hides the opening stock";
    ASSERT_TRUE(SaveGoods(form, "P1", "新品").isEmpty());
    EXPECT_EQ(Comm::HandOverValue, "P1");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn='P1'"), "1") << "opening stock 0 still has its stock row";
    ExpectSoundBooks();
}

// Builds a product from two components, saves it, then offers the line dialog two lines it must
// refuse: the product as its own component, and a component already present.
TEST_F(GoodsFormTest, BillLinesRefuseDuplicatesAndTheProductItself)
{
    AddGoods("M1", "钢板");
    AddGoods("M2", "螺栓");
    ExecSqlText("update jxc_goods set g_jy=0");
    TF_Spxxgl_Add& form = OpenAdd();
    form.chkTssp->setChecked(true);
    AddComponent(form, "M1", 2);
    AddComponent(form, "M2", 0.25);
    // Until the product is saved its lines stand under "-1" plus the operator's name. The save
    // moves them to the real code, which the query for P1 below confirms.
    EXPECT_EQ(Text("select group_concat(pl_gsn||':'||pl_sl) from jxc_plxx where g_sn=?", {"-1admin"}), "M1:2,M2:0.25");
    // Active is tested first so that Locate does not run on a closed query.
    EXPECT_FALSE(F_DataModule->Q("Q_Goods1").Active() && F_DataModule->Q("Q_Goods1").Locate("g_sn", {"M1"}))
        << "components already in the bill are not offered";
    form.bill->ShowGoodsPanel("0");
    // isVisible is true only inside a shown window, so without this show the check after Esc would
    // pass for the wrong reason.
    form.show();
    PressKey(form.g_name, Qt::Key_Escape);
    EXPECT_FALSE(form.bill->goodsPanel->isVisible()) << "Esc closes the goods list, not the window";
    EXPECT_TRUE(form.isVisible());
    form.hide();
    ASSERT_TRUE(SaveGoods(form, "P1", "机架").isEmpty());
    EXPECT_EQ(Text("select group_concat(pl_gsn) from jxc_plxx where g_sn='P1'"), "M1,M2");

    TF_Spxxgl_Modi& modi = OpenModi("P1");
    EXPECT_TRUE(modi.bill->isVisibleTo(&modi));
    prompt->Clear();
    AnswerLineDialog(1);
    // The line dialog takes its input from these globals, DialogValue being the component offered.
    // It is first P1, the product itself, and then M1, which the bill already holds.
    Comm::EditMode = "add";
    Comm::DialogValue = "P1";
    Comm::ModeFlag = "P1";
    TF_Spxxgl_Sele& line = FormInstance(F_Spxxgl_Sele);
    line.productSn = "P1";
    ShowFormModal(line);
    Comm::DialogValue = "M1";
    AnswerLineDialog(1);
    ShowFormModal(line);
    // These globals outlive the dialog, and the SetUp of the goods fixture does not set them.
    Comm::EditMode.clear();
    Comm::DialogValue.clear();
    // One message for each attempt, in the order they were made, and the bill still has its two
    // lines.
    EXPECT_EQ(prompt->Texts(), (QStringList{"该配料信息不能加入！", "配料信息已存在，不能加入！"}));
    EXPECT_EQ(Text("select count(*) from jxc_plxx where g_sn='P1'"), "2");
}

// Changes a goods' code while stock is posted behind the window's back. The new code must reach
// every table and the picture file, and the stock that the window read on opening must not be
// written back.
TEST_F(GoodsFormTest, ModifyChangesTheCodeEverywhereAndWritesOnlyWhatItEdits)
{
    TF_Spxxgl_Add& add = OpenAdd();
    add.g_kc->SetValue(4);
    add.g_pjjj->SetValue(5);
    add.comColor->setEditText("红");
    ASSERT_TRUE(SaveGoods(add, "OLD", "旧品").isEmpty());
    // QImage::save does not create folders, so the picture folder has to exist first.
    QDir().mkpath(AppPaths::File("picture"));
    QImage(8, 8, QImage::Format_RGB32).save(GoodsPicturePath("OLD"), "JPG");
    TF_Spxxgl_Modi& modi = OpenModi("OLD");
    // A posting by another operator after the window opened.
    Receipt({"2026-01-05", "100001", "", {{"OLD", 6, 5}}});
    modi.g_sn->setText("NEW");
    modi.comColor->setEditText("蓝");
    prompt->Clear();
    ASSERT_TRUE(modi.saveValue());
    EXPECT_TRUE(prompt->Texts().isEmpty());
    // Each entry has the form "table.column", so splitting at the dot gives the parts of a query
    // that counts what is left of the old code.
    for (const QString& c : GoodsCodeColumns()) {
        const QStringList p = c.split('.');
        EXPECT_EQ(Text(QString("select count(*) from %1 where %2='OLD'").arg(p[0], p[1])), "0") << c.toStdString();
    }
    // Opening stock 4 plus the receipt of 6. Had the window written back what it read, the result
    // would be 4.
    EXPECT_DOUBLE_EQ(GoodsQty("NEW"), 10) << "the window does not write back the stock it read";
    // The opening row was saved with 红, so a single distinct value shows that the new colour
    // reached all of the goods' ledger rows.
    EXPECT_EQ(Text("select group_concat(distinct color_name) from jxc_goodslist where g_sn='NEW'"), "蓝");
    EXPECT_TRUE(QFile::exists(GoodsPicturePath("NEW")));
    ExpectSoundBooks();
}

// A photo taken in the modify window while a new code is typed is the picture
// the goods keeps under that code; the old picture does not replace it.
TEST_F(GoodsFormTest, PhotoTakenUnderTheNewCodeSurvivesTheCodeChange)
{
    AddGoods("OLD");
    QDir().mkpath(AppPaths::File("picture"));
    QImage(8, 8, QImage::Format_RGB32).save(GoodsPicturePath("OLD"), "JPG");
    TF_Spxxgl_Modi& modi = OpenModi("OLD");
    EXPECT_EQ(modi.btnSave->text(), "保存(F5)");
    // Typed before the photo is taken, so the photo is stored while the books still hold the goods
    // under OLD.
    modi.g_sn->setText("NEW");
    modal->Once("TF_Spxxgl_Pic", [](QDialog& d) {
        auto& capture = static_cast<TF_Spxxgl_Pic&>(d);
        // The photo is 32 × 24 and the old picture 8 × 8, so the size read back tells which of
        // them was kept.
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        capture.TakeFrame(frame);
        capture.btnSaveClick();
        return capture.result();
    });
    modi.btnPic->click();
    EXPECT_FALSE(modi.Image->pixmap().isNull());
    prompt->Clear();
    ASSERT_TRUE(modi.saveValue());
    EXPECT_TRUE(prompt->Texts().isEmpty());
    EXPECT_EQ(QImage(GoodsPicturePath("NEW")).size(), QSize(32, 24));
    EXPECT_FALSE(QFile::exists(GoodsPicturePath("OLD")));
    // The whole folder is listed, so a leftover under some other name would fail too.
    EXPECT_EQ(QDir(AppPaths::File("picture")).entryList(QDir::Files), QStringList{"NEW.jpg"});
}

// A code that would take a picture file out of picture/ gets no picture and
// is refused by the goods windows.
TEST_F(GoodsFormTest, CodesThatWouldLeaveThePictureFolderGetNoPicture)
{
    const QString png = HomeDir() + "/photo.png";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png, "PNG"));
    AddGoods("G1");
    // Parent steps, both kinds of slash and a colon, each tried against the path, both storing
    // functions, the add window and the modify window.
    for (const QString code : {"../x", "a/b", "a\\b", "..", "a:b"}) {
        SCOPED_TRACE(code.toStdString());
        QString why;
        EXPECT_TRUE(GoodsPicturePath(code).isEmpty());
        EXPECT_FALSE(SaveGoodsPicture(png, code + ".jpg", &why));
        EXPECT_TRUE(why.contains(kPictureNameRefusal)) << why.toStdString();
        EXPECT_FALSE(SaveGoodsImage(QImage(4, 4, QImage::Format_RGB32), code, &why));
        EXPECT_EQ(SaveGoods(OpenAdd(), code, "扳手"), QStringList{kPictureNameRefusal});
        TF_Spxxgl_Modi& modi = OpenModi("G1");
        modi.g_sn->setText(code);
        prompt->Clear();
        EXPECT_FALSE(modi.saveValue());
        EXPECT_EQ(prompt->Texts(), QStringList{kPictureNameRefusal});
        // Closes the window with its refused code, so that the next pass opens it afresh on G1.
        modi.reject();
    }
    EXPECT_EQ(Text("select count(*) from jxc_goods"), Text("select count(*) from jxc_goods where g_sn not like '%/%' "
                                                           "and g_sn not like '%\\%' and g_sn not like '%.%'"));
    // Where the codes would have led: "../x" climbs out of picture/ to x.jpg beside it, and "a/b"
    // goes down into a subfolder.
    EXPECT_FALSE(QFile::exists(HomeDir() + "/x.jpg"));
    EXPECT_FALSE(QFile::exists(AppPaths::File("picture/a/b.jpg")));
    EXPECT_FALSE(QFile::exists(AppPaths::File("x.jpg")));
}

// A picture that cannot be stored is said, with the reason; the goods is saved.
TEST_F(GoodsFormTest, APictureThatCannotBeStoredIsReported)
{
    const QString png = HomeDir() + "/photo.png";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png, "PNG"));
    // The folder is removed first, because a file can take its name only once it is gone.
    QDir(AppPaths::File("picture")).removeRecursively();
    QFile blocker(AppPaths::File("picture")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TF_Spxxgl_Add& add = OpenAdd();
    add.tpic->setText(png);
    const QStringList shown = SaveGoods(add, "P9", "扳手");
    // Exactly one text is shown, and only its beginning is compared, since the reason follows the
    // colon. The goods row must exist all the same: a failed picture does not undo the save.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("商品已保存，但图片没有保存：图片文件夹无法建立：")) << shown[0].toStdString();
    EXPECT_EQ(Text("select count(*) from jxc_goods where g_sn='P9'"), "1");
}

TEST_F(GoodsFormTest, ModifyRefusesACodeOfAnotherGoods)
{
    AddGoods("G1");
    AddGoods("G2");
    TF_Spxxgl_Modi& modi = OpenModi("G1");
    // Lower case on purpose: G2 is taken, and "g2" must count as the same code.
    modi.g_sn->setText("g2");
    prompt->Clear();
    EXPECT_FALSE(modi.saveValue());
    EXPECT_EQ(prompt->Texts(), QStringList{"商品编号已存在！"});
    EXPECT_EQ(Text("select count(*) from jxc_goods where g_sn='G1'"), "1");
}

// The sales picker's own add window must write stock and ledger rows like the other windows and
// hand back the code. It must also leave other operators' prepared lines alone and refuse opening
// stock when there is no warehouse.
TEST_F(GoodsFormTest, SalesPickerGoodsGoThroughTheSameWriter)
{
    // Both lines belong to operator "other", one under the key with a name and one under the bare
    // "-1". Opening the window as another operator may remove neither.
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,a_name) values ('-1other','M9',1,'other'),"
                "('-1','M9',1,'other')");
    TF_Cgjh_Goods_Add& form = FormInstance(F_Cgjh_Goods_Add);
    ActivateForm(form);
    EXPECT_EQ(Text("select count(*) from jxc_plxx"), "2") << "another operator's prepared bill stays";
    EXPECT_TRUE(form.comCk->isVisibleTo(&form)) << "an opening stock needs its warehouse";
    ChooseClass(form, "1000");
    form.g_name->setText("赠品");
    form.g_kc->SetValue(5);
    form.g_jj->SetValue(3);
    form.saveValue();
    const QString code = Comm::HandOverValue;
    EXPECT_EQ(code, "20000001");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(StockQty(code), 5);
    // Quantity 5, price 3 and warehouse 100001, which the window took without the test choosing
    // one.
    EXPECT_EQ(Text("select gl_sl||'/'||gl_dj||'/'||ck_sn from jxc_goodslist where g_sn=?", {code}), "5/3/100001");
    ExpectSoundBooks();

    // With no warehouse left, the window is activated again and has none to offer. The quantity 2
    // then makes the save ask for one.
    ExecSqlText("delete from jxc_ckxx");
    Comm::HandOverValue.clear();
    ActivateForm(form);
    ChooseClass(form, "1000");
    form.g_name->setText("无仓库");
    form.g_kc->SetValue(2);
    prompt->Clear();
    EXPECT_FALSE(form.saveValue());
    EXPECT_EQ(prompt->Texts(), QStringList{"请选择期初仓库！"});
}

// The first entry of the unit box opens the unit list, and the unit confirmed there comes back as
// the box's text. CallerKey names the calling window only while the list is open.
TEST_F(GoodsFormTest, TheUnitListPicksBackIntoTheForm)
{
    TF_Spxxgl_Add& form = OpenAdd();
    ASSERT_EQ(form.ComDw->itemText(0), "增加新单位...");
    modal->Once("TF_Dwgl", [](QDialog& d) {
        auto& list = static_cast<TF_Dwgl&>(d);
        EXPECT_EQ(Comm::CallerKey, "spxxgl_add");
        EXPECT_TRUE(list.grid->Query().Locate("dw_name", {"套"}));
        list.btnOKClick();
        return list.result();
    });
    // Qt emits activated only when the user picks an entry, so setting the index would not open
    // the list. The dialog's answer is already queued above.
    Q_EMIT form.ComDw->activated(0);
    EXPECT_EQ(form.ComDw->currentText(), "套");
    EXPECT_TRUE(Comm::CallerKey.isEmpty());
}

// Stores pictures of several formats and compares the resulting files byte by byte with what Qt
// alone produces.
TEST_F(GoodsFormTest, PicturesAreStoredAsJpeg)
{
    const QString png = HomeDir() + "/photo.PNG";
    QImage image(16, 16, QImage::Format_ARGB32);
    // JPEG has no transparency, so this picture can be stored only by being converted.
    image.fill(Qt::transparent);
    ASSERT_TRUE(image.save(png, "PNG"));
    ASSERT_TRUE(SaveGoodsPicture(png, "10000001.jpg"));
    QFile stored(GoodsPicturePath("10000001"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.read(3), QByteArray("\xFF\xD8\xFF")) << "JPEG data";
    EXPECT_FALSE(QFile::exists(AppPaths::File("picture/jxc.bmp")));
    // PNG bytes under a .jpeg name are refused, and no file is left under the goods' code.
    QFile::copy(png, HomeDir() + "/photo.jpeg");
    EXPECT_FALSE(SaveGoodsPicture(HomeDir() + "/photo.jpeg", "10000002.jpg"));
    EXPECT_FALSE(QFile::exists(GoodsPicturePath("10000002")));

    // A picture of each format, as real programs write them, is stored whole:
    // a JPEG as it is, any other as Qt alone reads the whole file, on white.
    for (const TOrdinaryPicture& picture : OrdinaryPictures()) {
        SCOPED_TRACE(picture.name);
        QBuffer bytes;
        bytes.setData(picture.bytes);
        bytes.open(QIODevice::ReadOnly);
        // The format is read from the bytes, so that the file's ending agrees with its content and
        // the mismatch refused above does not occur here.
        const QByteArray format = QImageReader::imageFormat(&bytes);
        const QString chosen = HomeDir() + "/chosen." + (format == "jpeg" ? "jpg" : QString::fromLatin1(format));
        WriteBytes(chosen, picture.bytes);
        QString why;
        ASSERT_TRUE(SaveGoodsPicture(chosen, "10000003.jpg", &why)) << why.toStdString();
        QByteArray expected = picture.bytes;
        if (format != "jpeg") {
            // Rebuilds the expected file with the same steps as the store: white ground, picture
            // drawn over it, JPEG written with Qt's default settings. Different settings in the
            // store would change the bytes and fail the comparison.
            QImage opaque(QtAlone(picture.bytes).size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            // The temporary painter ends with this statement, so the image is finished before the
            // writer reads it.
            QPainter(&opaque).drawImage(0, 0, QtAlone(picture.bytes));
            QBuffer jpeg(&expected);
            expected.clear();
            jpeg.open(QIODevice::WriteOnly);
            ASSERT_TRUE(QImageWriter(&jpeg, "JPG").write(opaque));
        }
        EXPECT_EQ(FileBytes(GoodsPicturePath("10000003")), expected);
        QFile::remove(chosen);
    }
}

// A link another clerk left in the home in place of a goods' picture or of
// the picture folder is never written through: the picture is not stored, the
// reason names it, and what the link points to keeps its bytes and mode.
TEST_F(GoodsFormTest, ALinkInPlaceOfAPictureOrItsFolderIsNeverWrittenThrough)
{
    const QString png = HomeDir() + "/photo.png", jpg = HomeDir() + "/photo.jpg";
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png, "PNG"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(jpg, "JPG"));
    const struct {
        const char* name;
        std::function<bool(QString* why)> store;
    } writers[] = {
        {"a chosen jpg", [&](QString* why) { return SaveGoodsPicture(jpg, "P1.jpg", why); }},
        {"a converted png", [&](QString* why) { return SaveGoodsPicture(png, "P1.jpg", why); }},
        {"a photo", [](QString* why) { return SaveGoodsImage(QImage(4, 4, QImage::Format_RGB32), "P1", why); }},
    };
    // Every place is tried with every writer, since a chosen file, a converted one and a photo
    // could each reach the disk differently.
    for (const TLinkPlace& p : LinkPlaces(GoodsPicturePath("P1")))
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.name) + " in place of " + p.name);
            const TLinkTrap trap(p.at, p.victim);
            QString why;
            EXPECT_FALSE(w.store(&why));
            EXPECT_TRUE(why.contains(p.refusal)) << why.toStdString();
            EXPECT_TRUE(trap.Untouched()) << trap.Now();
            EXPECT_TRUE(trap.LinkStands());
            // Removes the link itself, not its target, so the next writer's trap can be set at the
            // same place.
            QFile::remove(p.at);
        }
}

// Every window showing a goods' picture reads it as the home's files are:
// the picture stored is shown, in each format; a pipe another clerk left in
// its place (which held the modify window for good) or a small file of huge
// pixels is not, and nothing waits; a picture whose bytes ask the decoder for
// far more work than its pixels (text chunks of gigabytes, scans by the ten
// thousand) is shown at once or not at all. A picture past a goods picture's
// pixels or the scans a JPEG may hold is never stored.
TEST_F(GoodsFormTest, EveryGoodsWindowShowsThePictureAsReadAndNoneWaitsOnAPipe)
{
    AddGoods("G2");
    const QString stored = GoodsPicturePath("G2");
    QDir().mkpath(AppPaths::File("picture"));
    // As the modify window, the viewer and the capture dialog show it.
    const auto shownIn = [&] {
        // Returns the pictures in fixed order: modify window, viewer, capture dialog. A window
        // showing nothing gives a null image.
        TF_Spxxgl_Modi& modi = OpenModi("G2");
        const QImage inModi = modi.Image->pixmap().toImage();
        modi.reject();
        TF_Spxxgl_Pic2& viewer = FormInstance(F_Spxxgl_Pic2);
        // The viewer is given the file name with its ending, the capture dialog further down the
        // bare goods code.
        Comm::PictureFile = "G2.jpg";
        ActivateForm(viewer);
        const QImage inViewer = viewer.Image_Pic->pixmap().toImage();
        TF_Spxxgl_Pic& capture = FormInstance(F_Spxxgl_Pic);
        Comm::PictureFile = "G2";
        ActivateForm(capture);
        const QImage inCapture = capture.Image_Pic->pixmap().toImage();
        Comm::PictureFile.clear();
        // Opening the capture dialog on an existing picture fills ReturnText, so it is emptied for
        // the next round.
        Comm::ReturnText.clear();
        return std::vector<QImage>{inModi, inViewer, inCapture};
    };
    // True only when all three windows show a picture. The two comparisons also fail when the
    // windows disagree, which the single answer would hide.
    const auto shownEverywhere = [&] {
        const std::vector<QImage> shown = shownIn();
        EXPECT_EQ(shown[0].isNull(), shown[1].isNull());
        EXPECT_EQ(shown[0].isNull(), shown[2].isNull());
        return std::none_of(shown.begin(), shown.end(), [](const QImage& image) { return image.isNull(); });
    };
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(stored, "JPG"));
    EXPECT_TRUE(shownEverywhere());
    const struct {
        const char* name;
        std::function<void()> make;
    } unshown[] = {
        {"a pipe", [&] { ThingsLeftInPlace().front().make(stored); }},
        {"a small file of 8000 × 4000 pixels", [&] {
             // The pipe of the case before still stands here, and writing would go into it instead
             // of making a file.
             QFile::remove(stored);
             WriteBytes(stored, OneColourPng(8000, 4000));
         }},
    };
    for (const auto& picture : unshown) {
        SCOPED_TRACE(picture.name);
        picture.make();
        // Run under watch, so that a window that waits on the file is reported as a failure. The
        // lambda is true when not all of the windows show a picture.
        EXPECT_EQ(RunWatched([&] { return !shownEverywhere(); }), 0);
    }
    for (const TOrdinaryPicture& picture : OrdinaryPictures()) {
        SCOPED_TRACE(picture.name);
        WriteBytes(stored, picture.bytes);
        for (const QImage& shown : shownIn())
            EXPECT_TRUE(ShownAsQtAlone(shown, picture.bytes));
    }
    // Bytes asking the decoder for far more work than their pixels: shown at once or not at all.
    for (const THostilePicture& picture : HostilePictures()) {
        SCOPED_TRACE(picture.name);
        WriteBytes(stored, picture.bytes);
        // Each picture says whether it should be shown, so both outcomes are accepted as long as
        // the windows answer in time.
        EXPECT_EQ(RunWatched([&] { return shownEverywhere() == picture.shown; }), 0);
    }
    // 8000 × 4000 is 32 million pixels, twice the limit of 1600 万 (16 million). The second file is
    // asked for with 20,000 scans and the message counts 20,010 in all, far beyond the limit of
    // 64.
    const struct {
        QByteArray bytes;
        const char* why;
    } refused[] = {
        {OneColourPng(8000, 4000), "为 8000×4000 像素，超过了商品图片的上限 1600 万像素"},
        {ManyScansJpeg(400, 20'000), "含有 20010 遍扫描，超过了 JPEG 图片的上限 64 遍"},
    };
    for (const auto& picture : refused) {
        const QString chosen = HomeDir() + "/chosen.jpg";
        WriteBytes(chosen, picture.bytes);
        QString why;
        EXPECT_FALSE(SaveGoodsPicture(chosen, "G3.jpg", &why));
        // The whole text is compared, so the message must give the chosen path and, in brackets,
        // the measured value with its limit.
        EXPECT_EQ(why, "图片文件无法读取：" + chosen + "（" + picture.why + "）");
        EXPECT_FALSE(QFile::exists(GoodsPicturePath("G3")));
    }
}

// Follows PictureFile in and ReturnText out through the capture dialog, then opens the stored
// photo in the viewer. It covers saving without a photo, saving one, opening on an existing
// picture, and a picture that is missing.
TEST_F(GoodsFormTest, CaptureDialogStoresAPhotoAndTheViewerShowsIt)
{
    TF_Spxxgl_Pic& capture = FormInstance(F_Spxxgl_Pic);
    Comm::PictureFile = "10000001";
    Comm::ReturnText.clear();
    ActivateForm(capture);
    EXPECT_FALSE(capture.btnTake->isEnabled()) << "no camera on this machine";
    capture.btnSaveClick();
    EXPECT_TRUE(Comm::ReturnText.isEmpty()) << "without a photo 保存 only closes";
    QImage frame(32, 24, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    // The save before closed the dialog, so it is activated again. TakeFrame then supplies the
    // picture that a camera would.
    ActivateForm(capture);
    capture.TakeFrame(frame);
    capture.btnSaveClick();
    EXPECT_EQ(Comm::ReturnText, GoodsPicturePath("10000001"));
    EXPECT_EQ(QImage(GoodsPicturePath("10000001")).size(), QSize(32, 24));
    // Emptied so that the path found after the next activation can only come from opening the
    // dialog, as nothing is saved this time.
    Comm::ReturnText.clear();
    ActivateForm(capture);
    EXPECT_EQ(Comm::ReturnText, GoodsPicturePath("10000001")) << "an existing picture is answered also on 退出";

    TF_Spxxgl_Pic2& viewer = FormInstance(F_Spxxgl_Pic2);
    Comm::PictureFile = "10000001.jpg";
    ActivateForm(viewer);
    EXPECT_FALSE(viewer.Image_Pic->pixmap().isNull());
    // The viewer has just shown the other photo, so the null pixmap below proves that the earlier
    // picture is cleared and does not stay on show under the wrong code.
    Comm::PictureFile = "10000002.jpg";
    prompt->Clear();
    ActivateForm(viewer);
    EXPECT_EQ(prompt->Texts(), QStringList{"图片不存在！"});
    EXPECT_TRUE(viewer.Image_Pic->pixmap().isNull());
    Comm::PictureFile.clear();
    Comm::ReturnText.clear();
}

} // namespace

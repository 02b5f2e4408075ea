/*
 * Drives the goods catalogue window through its buttons, menus, class tree and grid, and checks
 * the list, the footer, the prompts and the database rows that result. The tests start from the
 * same four goods in three classes and read the list from Q_Goods, the query the catalogue fills.
 * A dialog is answered by a callback queued before the command that opens it, because the command
 * returns only once the dialog has ended. Later tests change the classes from another program
 * while the tree still shows the old ones, and check that a command acts on the class chosen or is
 * refused.
 */
#include "GoodsFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "ShotDir.h"
#include "MeanwhilePrompt.h"
#include "WindowTestHelpers.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassPanel.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/TF_Spxxgl.h"
#include "masterdata/TF_Spxxgl_Add.h"
#include "masterdata/TF_Spxxgl_Class.h"
#include "masterdata/TF_Spxxgl_Dele.h"
#include "masterdata/TF_Spxxgl_JmModi.h"
#include "masterdata/TF_Spxxgl_Pfj.h"
#include "masterdata/TF_Spxxgl_Zdkc.h"
#include "report/ReportPreview.h"
#include "kit/CurrencyEdit.h"
#include "masterdata/TF_Spxxgl_Move.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// Selects the class of that name in a class tree and clicks it.
void ClickClassNamed(TGoodsClassTree& tree, const QString& name)
{
    // The loop does not stop at a match, so of several classes with one name the last is selected.
    // A name not in the tree leaves the current node as it was, and that node is then clicked.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == name)
            tree.setCurrentItem(*it);
    // Making an item current is not a click in Qt, so the click's handler is called by hand.
    tree.onClassClicked();
}

// Fixture with the catalogue open on A1 (stock 3), B1 (4), C1 (5) and the forbidden X1 (7). The
// footers expected in the tests follow from these: 3+5=8 for class 1000 with its subclass, 4 for
// 1001, and 12 for all classes.
class CatalogueTest : public TGoodsFixture {
protected:
    void SetUp() override
    {
        TGoodsFixture::SetUp();
        // The arguments are the class's key, its parent's key, its code and its name. Key 1 is the
        // root, and a subclass's code begins with its parent's code.
        AddClass(5, 1, "1001", "五金");
        // This code holds 1001 from its fifth digit on, so a filter that looked for 1001 anywhere
        // in the code, and not only at its start, would wrongly list C1 under 五金.
        AddClass(6, 2, "1000100100", "深类");
        Goods("A1", "扳手", "1000", 3);
        Goods("B1", "螺丝刀", "1001", 4);
        Goods("C1", "钳子", "1000100100", 5);
        Goods("X1", "停用品", "1001", 7);
        // X1 shares class 1001 with B1, so a footer that counted forbidden goods would show 11.00
        // there and not 4.00.
        ExecSqlText("update jxc_goods set g_jy=1 where g_sn='X1'");
        catalogue = &FormInstance(F_Spxxgl);
        // The activation reads the goods, so it comes after they are written.
        ActivateForm(*catalogue);
    }
    void Goods(const QString& sn, const QString& name, const QString& classSn, double qty)
    {
        AddGoods(sn, name);
        ExecSqlText("update jxc_goods set gc_sn=?,g_kc=?,g_jy=0 where g_sn=?", {classSn, qty, sn});
    }
    // Reads the codes from the query and not from the grid, in the query's row order, so the tests
    // can check sorting as well as filtering.
    QStringList Listed() const
    {
        QStringList codes;
        const TQuery& q = F_DataModule->Q("Q_Goods");
        for (int r = 0; r < q.RecordCount(); ++r)
            codes << q.CellText(r, q.FieldIndex("g_sn"));
        return codes;
    }
    // The result of SelectSn is not checked here, so the code must be one the tree already holds;
    // a class added to the table needs the tree read again first.
    void ClickClass(const QString& sn)
    {
        catalogue->tree->SelectSn(sn);
        catalogue->tree->onClassClicked();
    }
    // The assertion ends only this helper, not the test that called it. A code that the current
    // filter hides cannot be focused.
    void Focus(const QString& code) { ASSERT_TRUE(F_DataModule->Q("Q_Goods").Locate("g_sn", {code})); }
    // Replaces the selection with the rows of these codes; a code not listed is passed over. Query
    // row r is taken to be model row r. Selecting through the selection model leaves the view's
    // current index where it was, so selected rows and the focused goods are separate things.
    void SelectRows(const QStringList& codes)
    {
        QTableView& view = catalogue->grid->View();
        view.clearSelection();
        const TQuery& q = F_DataModule->Q("Q_Goods");
        for (int r = 0; r < q.RecordCount(); ++r)
            if (codes.contains(q.CellText(r, q.FieldIndex("g_sn"))))
                view.selectionModel()->select(view.model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // 增加 → the goods window's class panel → 删除类别 → 是 → 退出, Esc: the
    // class deleted in the panel of the goods window the catalogue opened.
    void DeleteClassInGoodsWindow(const QString& classSn)
    {
        // The callback is queued before btn_AddClick, which opens the window. The Yes is queued
        // inside it, just before the menu command that asks. The exit button closes only the class
        // panel, so Esc is still needed to close the window.
        modal->Once("TF_Spxxgl_Add", [this, classSn](QDialog& d) {
            auto& f = static_cast<TF_Spxxgl_Add&>(d);
            f.btnClass->click();
            EXPECT_TRUE(f.tree->SelectSn(classSn));
            prompt->Answer(TAnswer::Yes);
            PickClassMenu(f, "删除类别(&Z)");
            f.findChild<QPushButton*>("btnClassExit")->click();
            PressKey(f.g_name, Qt::Key_Escape);
            return f.result();
        });
        catalogue->btn_AddClick();
        // Proves that the class is really gone before the caller goes on to test a command against
        // the tree that still shows it.
        ASSERT_EQ(Text("select count(*) from jxc_goodsclass where gc_sn=?", {classSn}), "0");
    }
    TF_Spxxgl* catalogue = nullptr;
};

// The in-place editor a rename opened in a class tree.
QLineEdit* NameEditor(TGoodsClassTree& tree)
{
    // Gives null when no editor is open on the current node, as qobject_cast passes null through.
    // That null is how the Esc test sees that an edit has ended.
    return qobject_cast<QLineEdit*>(tree.indexWidget(tree.currentIndex()));
}

// The clerk types a name over the class's name being edited and presses a key.
void TypeName(TGoodsClassTree& tree, const QString& name, Qt::Key key)
{
    QLineEdit* editor = NameEditor(tree);
    ASSERT_NE(editor, nullptr);
    // With the old name selected, the typed text replaces it and is not added to it.
    editor->selectAll();
    TypeText(editor, name);
    PressKey(editor, key);
    QApplication::processEvents(); // the tree takes an Enter's name once the key is handled
}

TEST_F(CatalogueTest, ForbiddenAndPseudoGoodsOnlyWithDisplayForbidden)
{
    EXPECT_EQ(Listed(), (QStringList{"A1", "B1", "C1"}));
    // Ticking the box lists the forbidden goods at once, with no search in between. The built-in
    // goods 00000000 appears only then.
    catalogue->chkDisp->setChecked(true);
    EXPECT_EQ(Listed(), (QStringList{"00000000", "A1", "B1", "C1", "X1"}));
}

TEST_F(CatalogueTest, LiveSearchAndClassFilterWithTheStockFooter)
{
    // Class 1000 matches by the start of the code, so C1 in 1000100100 is listed too and the stock
    // is 3+5=8.
    ClickClass("1000");
    EXPECT_EQ(Listed(), (QStringList{"A1", "C1"})) << "the class with its subclasses";
    EXPECT_EQ(F_DataModule->Q("ADOQueryGoodsClass").FieldByName("gc_sn").AsString(), "1000");
    EXPECT_EQ(catalogue->grid->FooterText("g_kc"), "8.00");
    catalogue->tkey->setText("螺丝");
    EXPECT_EQ(Listed(), QStringList{"B1"}) << "a keyword searches every class";
    // Clicking a class clears the keyword, so the class and the keyword never filter together
    // here: 螺丝 found B1 while class 1000 was selected.
    ClickClass("1001");
    EXPECT_TRUE(catalogue->tkey->text().isEmpty());
    EXPECT_EQ(Listed(), QStringList{"B1"});
    EXPECT_EQ(catalogue->grid->FooterText("g_kc"), "4.00") << "forbidden goods never count";
    catalogue->tree->setCurrentItem(catalogue->tree->topLevelItem(0));
    catalogue->tree->onClassClicked();
    Focus("B1");
    // Narrows the list to the focused goods' class, 1001. The tree stays on its first node, which
    // is why the click below brings all three goods back.
    catalogue->ShowThisClass();
    EXPECT_EQ(Listed(), QStringList{"B1"}) << "C1's class 1000100100 holds 1001 inside, not as its prefix";
    catalogue->tree->onClassClicked();
    catalogue->grid->SortBy("g_name", false);
    EXPECT_EQ(Listed(), (QStringList{"C1", "B1", "A1"})) << "sorted in SQL by the name, descending";
    catalogue->grid->ClearSort();
    // Clearing the sort closes the query. Filtering through hcjSx does not open it again;
    // selectGoods does.
    EXPECT_FALSE(F_DataModule->Q("Q_Goods").Active()) << "no sorted column: the list stays empty until the next search";
    catalogue->hcjSx();
    EXPECT_FALSE(F_DataModule->Q("Q_Goods").Active());
    catalogue->selectGoods();
    EXPECT_EQ(Listed(), (QStringList{"A1", "B1", "C1"})) << "by code again";
}

TEST_F(CatalogueTest, EnterSearchRequeriesOnEnterAndOnClassClicks)
{
    Comm::Param_cs_hcj = "1";
    // The window is activated again after the setting changes, so that it works in the new mode.
    ActivateForm(*catalogue);
    catalogue->tkey->setText("钳");
    EXPECT_EQ(Listed(), (QStringList{"A1", "B1", "C1"})) << "nothing happens before Enter";
    catalogue->hcjSx();
    EXPECT_EQ(Listed(), QStringList{"C1"});
    // The class click replaces the keyword search: 钳 would have matched only C1, but the list now
    // holds B1.
    ClickClass("1001");
    EXPECT_EQ(Listed(), QStringList{"B1"});
    EXPECT_TRUE(F_DataModule->Q("Q_Goods").Sql().contains("like ?")) << "the class code is bound";
}

// Three deletions with three outcomes: the built-in goods and goods with a voucher are refused
// without a question, and only unused goods lead to one. That is why a single Yes is queued, and
// why the three prompt texts come in this order.
TEST_F(CatalogueTest, DeleteRefusesPseudoAndUsedGoodsAndAsksFirst)
{
    catalogue->chkDisp->setChecked(true);
    Focus("00000000");
    catalogue->btn_DeleClick();
    Receipt({"2026-01-05", "100001", "", {{"B1", 1, 2}}});
    // The receipt was written after the list was read, so the goods are read again and B1 is
    // focused anew.
    catalogue->selectGoods();
    Focus("B1");
    catalogue->btn_DeleClick();
    QDir().mkpath(AppPaths::File("picture"));
    // An empty file is enough to show that the picture goes with the goods. The temporary QFile
    // closes at the end of the statement, so no open handle is left when the file is deleted.
    QFile(GoodsPicturePath("A1")).open(QIODevice::WriteOnly);
    Focus("A1");
    prompt->Answer(TAnswer::Yes);
    catalogue->btn_DeleClick();
    const QStringList texts = prompt->Texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "该商品为系统内置商品，不能删除！");
    EXPECT_TRUE(texts[1].startsWith("该商品已发生过业务，单据号：CJ")) << texts[1].toStdString();
    EXPECT_EQ(texts[2], "您确定要删除该商品信息吗！");
    EXPECT_FALSE(Listed().contains("A1"));
    EXPECT_FALSE(QFile::exists(GoodsPicturePath("A1")));
    EXPECT_TRUE(Listed().contains("00000000"));
}

TEST_F(CatalogueTest, ForbidShowsForbiddenGoodsAndNeverTouchesThePseudoGoods)
{
    Focus("A1");
    // Forbidding also ticks the display box, so A1 stays in the list, and the built-in goods
    // becomes selectable for the batch below.
    catalogue->Forbid(true);
    EXPECT_TRUE(catalogue->chkDisp->isChecked());
    // Read as a column of its own the flag comes back as True; inside group_concat below it is a
    // plain 1 or 0.
    EXPECT_EQ(Text("select g_jy from jxc_goods where g_sn='A1'"), "True");
    SelectRows({"00000000", "A1", "B1"});
    prompt->Answer(TAnswer::Yes);
    // The batch turns each flag round: A1 goes from 1 to 0 and B1 from 0 to 1. The built-in goods
    // would become 0 by the same rule, but keeps its 1.
    catalogue->BatchForbid();
    EXPECT_EQ(Text("select group_concat(g_sn||':'||g_jy) from jxc_goods where g_sn in ('00000000','A1','B1') "
                   "order by g_sn"),
              "00000000:1,A1:0,B1:1");
}

// A paste uses the copy up even when the clerk cancels the add window, as the callback does here,
// so the menu item is enabled before the paste and disabled after it.
TEST_F(CatalogueTest, OneCopyAllowsOnePaste)
{
    Focus("B1");
    catalogue->Copy();
    catalogue->MenuShowing();
    EXPECT_TRUE(catalogue->miPaste->isEnabled());
    modal->Once("TF_Spxxgl_Add", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Add&>(d);
        EXPECT_EQ(f.g_name->text(), "螺丝刀");
        EXPECT_EQ(f.gc_name->text(), "五金");
        // The code begins with 5, the key of class 五金, and not with its code 1001.
        EXPECT_EQ(f.g_sn->text(), "50000001") << "a code under the copied goods' class number";
        return int(QDialog::Rejected);
    });
    catalogue->Paste();
    catalogue->MenuShowing();
    EXPECT_FALSE(catalogue->miPaste->isEnabled());
}

// 增加 starts the goods add window with the class selected in the tree.
TEST_F(CatalogueTest, AddStartsWithTheSelectedClass)
{
    Comm::Param_cs_spbh = "1";
    // Two different classes in turn: the second round would fail if the add window kept the class
    // it was given in the first.
    for (const char* sn : {"1001", "1000"}) {
        ClickClass(sn);
        const QString name = catalogue->tree->CurrentName();
        modal->Once("TF_Spxxgl_Add", [&](QDialog& d) {
            auto& f = static_cast<TF_Spxxgl_Add&>(d);
            EXPECT_EQ(f.gc_name->text(), name) << sn;
            EXPECT_TRUE(f.g_sn->text().startsWith(QString::number(catalogue->tree->CurrentCid()))) << sn;
            return int(QDialog::Rejected);
        });
        catalogue->btn_AddClick();
    }
}

TEST_F(CatalogueTest, ChangeClassKeepsTheCodes)
{
    SelectRows({"A1", "C1"});
    modal->Once("TF_Spxxgl_Class", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Class&>(d);
        EXPECT_EQ(f.lNum->text(), "2");
        // The first OK comes while the tree is still on the root, which gives the notice and
        // leaves the window open for a real choice. The second OK makes the change.
        f.btnOKClick();
        ClickClassNamed(*f.tree, "五金");
        f.btnOKClick();
        return f.result();
    });
    catalogue->ChangeClass();
    EXPECT_EQ(prompt->Texts(), QStringList{"请选择商品类别！"}) << "the root cannot be picked";
    // Code and key of the class are both rewritten, to 1001 and 5, while the goods' own codes stay
    // as they were.
    EXPECT_EQ(Text("select group_concat(g_sn||':'||gc_sn||':'||gc_cid) from jxc_goods where g_sn in ('A1','C1') "
                   "order by g_sn"),
              "A1:1001:5,C1:1001:5");
    // The class picked passes through this shared value, which must be empty afterwards so that a
    // later dialog does not find an old choice in it.
    EXPECT_TRUE(Comm::DialogValue.isEmpty());
}

// A class another clerk's program deletes while the class picker shows it
// takes no goods, nor does a class created meanwhile that took its code: the
// change is refused, saying why, and the goods keep their class.
TEST_F(CatalogueTest, ChangeClassRefusesAClassDeletedMeanwhile)
{
    const struct {
        const char* meanwhile;
        std::function<void()> run;
    } cases[] = {
        {"deleted", [this] { DeleteClassElsewhere("1001100"); }},
        {"deleted and replaced under its code",
         [this] {
             DeleteClassElsewhere("1001100");
             // The first subclass of 1001 gets the code 1001100, which the deletion has just
             // freed. A check by code alone would find 替代 and put the goods there, so the change
             // has to recognise that it is another class.
             CreateClassElsewhere("1001", "替代");
             ASSERT_EQ(Text("select gc_sn from jxc_goodsclass where gc_name='替代'"), "1001100");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // The class exists before the picker opens, so its tree shows it. It is then deleted
        // between the click and OK.
        AddClass(40, 5, "1001100", "临时");
        SelectRows({"A1"});
        prompt->Clear();
        modal->Once("TF_Spxxgl_Class", [&c](QDialog& d) {
            auto& f = static_cast<TF_Spxxgl_Class&>(d);
            ClickClassNamed(*f.tree, "临时");
            c.run();
            f.btnOKClick();
            return f.result();
        });
        catalogue->ChangeClass();
        EXPECT_EQ(prompt->Texts(), QStringList{"所选商品类别已不存在，请重新选择商品类别！"});
        EXPECT_EQ(Text("select gc_sn from jxc_goods where g_sn='A1'"), "1000");
        // Removes 替代 after the second case; after the first there is nothing left under this code.
        ExecSqlText("delete from jxc_goodsclass where gc_sn='1001100'");
    }
}

TEST_F(CatalogueTest, BatchDeleteReportsEachRefusal)
{
    catalogue->chkDisp->setChecked(true);
    Receipt({"2026-01-05", "100001", "", {{"B1", 1, 2}}});
    catalogue->selectGoods();
    // Four goods are selected, of which two must be refused: the built-in goods and B1, which now
    // has a voucher. A1 and C1 are deleted. X1 stays only because it was not selected.
    SelectRows({"00000000", "A1", "B1", "C1"});
    modal->Once("TF_Spxxgl_Dele", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Dele&>(d);
        EXPECT_EQ(f.lNum->text(), "4");
        f.btnOKClick();
        // The window keeps its refusals as one line for each goods, so they are read before the
        // callback ends it.
        const QStringList lines = f.tnote->toPlainText().split('\n');
        EXPECT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.value(0), "商品编号：00000000 商品名称：优惠商品  为系统内置商品，不能删除！");
        EXPECT_TRUE(lines.value(1).startsWith("商品编号：B1 商品名称：螺丝刀  已发生过业务，单据号：CJ"));
        return int(QDialog::Rejected);
    });
    prompt->Answer(TAnswer::Yes);
    catalogue->miBatchDele->trigger();
    EXPECT_EQ(prompt->Texts().last(), "成功删除：2  个商品信息。");
    EXPECT_EQ(Listed(), (QStringList{"00000000", "B1", "X1"}));
}

TEST_F(CatalogueTest, MinimumStockPricesAndSearchCodeDialogs)
{
    // The minimum stock goes to the two selected rows. The two dialogs that follow work from the
    // focused goods, hence the calls to Focus before them.
    SelectRows({"A1", "B1"});
    modal->Once("TF_Spxxgl_Zdkc", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Zdkc&>(d);
        EXPECT_EQ(f.lNum->text(), "2");
        f.tsl->SetValue(6);
        f.btnOKClick();
        return f.result();
    });
    prompt->Answer(TAnswer::Yes);
    catalogue->miZdkc->trigger();
    EXPECT_EQ(prompt->Texts().last(), "成功修改：2  个商品信息。");
    EXPECT_EQ(Text("select group_concat(g_sn||':'||g_zdkc) from jxc_goods where g_zdkc=6 order by g_sn"), "A1:6,B1:6");

    // With the same price on all goods, only the choice of class decides which of them get a new
    // one.
    ExecSqlText("update jxc_goods set g_sj=10");
    Focus("A1");
    modal->Once("TF_Spxxgl_Pfj", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Pfj&>(d);
        f.comJb->setCurrentIndex(0);
        f.comJs->setCurrentIndex(0);
        // The new price is 10 × 0.9 = 9 and lands in g_sj1. C1 gets none, although its class lies
        // under A1's class.
        f.tjgbl->SetValue(0.9);
        f.btnOKClick();
        return f.result();
    });
    catalogue->miPfj->trigger();
    EXPECT_EQ(Text("select group_concat(g_sn||':'||coalesce(g_sj1,'')) from jxc_goods where g_sn in ('A1','B1','C1') "
                   "order by g_sn"),
              "A1:9,B1:,C1:") << "only the focused goods' own class";

    Focus("B1");
    modal->Once("TF_Spxxgl_JmModi", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_JmModi&>(d);
        EXPECT_EQ(f.lName->text(), "螺丝刀");
        // The search code is tidied when stored: the blanks at both ends go, the letters become
        // capitals and $ becomes ￥.
        f.tjm->setText(" ab$ ");
        f.btnOKClick();
        return f.result();
    });
    catalogue->miJm->trigger();
    EXPECT_EQ(Text("select g_jm from jxc_goods where g_sn='B1'"), "AB￥");
}

TEST_F(CatalogueTest, PriceTagsAndTheListPrintWhatIsShown)
{
    AppPaths::PopulateHome();
    Comm::CompanyShortName = "五金店";
    QStringList printed;
    // Registered with On and not Once, since several prints follow. The texts are cleared each
    // time the preview opens, so the checks see the latest print alone.
    modal->On("TReportPreview", [&printed](QDialog& preview) {
        printed.clear();
        for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
        preview.reject();
        return preview.result();
    });
    Focus("B1");
    catalogue->PrintPriceTags(false);
    QString text = printed.join('|');
    EXPECT_TRUE(text.contains("品名：螺丝刀") && text.contains("五金店")) << text.toStdString();
    EXPECT_FALSE(text.contains("扳手"));
    // The list is narrowed to class 1000 first, so a print of all goods would show 螺丝刀 and fail.
    ClickClass("1000");
    catalogue->btn_PrinClick();
    text = printed.join('|');
    EXPECT_TRUE(text.contains("扳手") && text.contains("钳子")) << text.toStdString();
    EXPECT_FALSE(text.contains("螺丝刀")) << "the list prints the rows the grid shows";

    // The purchase price is printed only with the cost right.
    ExecSqlText("update jxc_goods set g_scjj=4321.5");
    catalogue->FormActivate(); // reads the goods again
    for (const bool costs : {true, false}) {
        // Only the right changes between the two rounds. The window is not activated again, so the
        // right has to be read at the time of printing.
        Comm::ShowCostPrice = costs;
        catalogue->btn_PrinClick();
        text = printed.join('|');
        EXPECT_TRUE(text.contains("扳手") && text.contains("售价")) << text.toStdString();
        EXPECT_EQ(text.contains("进价"), costs) << text.toStdString();
        // The price 4321.5 is printed with a thousands separator. Checking the amount as well as
        // the heading shows that the column is not merely left without its title.
        EXPECT_EQ(text.contains("4,321.5"), costs) << text.toStdString();
        EXPECT_FALSE(text.contains("frxDBDataset1")) << "every field of the template is provided";
    }
}

TEST_F(CatalogueTest, ClassesAreCreatedRenamedAndDeletedInTheTree)
{
    TGoodsClassTree& tree = *catalogue->tree;
    ASSERT_TRUE(tree.SelectSn("1001"));
    // A new class goes under the selected one and becomes the current node. Its code is the
    // parent's code with three digits added, so the first under 1001 is 1001100.
    tree.CreateClass();
    EXPECT_EQ(tree.CurrentName(), "新类别");
    EXPECT_EQ(tree.CurrentSn(), "1001100");
    // Setting the item's text has the effect of a finished edit: the name is stored without its
    // blanks, and the search code TT is made from the initials of 套筒.
    tree.currentItem()->setText(0, "  套筒  ");
    EXPECT_EQ(Text("select gc_name||'/'||gc_jm from jxc_goodsclass where gc_sn='1001100'"), "套筒/TT");
    ASSERT_TRUE(tree.SelectSn("1000100100"));
    // These rows go straight into the table, so the tree is read again before they can be
    // selected. The last code has 4 + 4×3 = 16 digits, the deepest level, below which no class can
    // be created.
    AddClass(40, 6, "1000100100100", "四级");
    AddClass(41, 40, "1000100100100100", "五级");
    tree.Reload();
    ASSERT_TRUE(tree.SelectSn("1000100100100100"));
    tree.CreateClass();
    EXPECT_EQ(prompt->Texts(), QStringList{"该类别层数已到底层，不能添加下级类别！"});
    ASSERT_TRUE(tree.SelectSn("1001"));
    // Class 1001 still holds B1 and X1, so the deletion is refused before any question is asked.
    EXPECT_FALSE(tree.DeleteCurrent());
    EXPECT_EQ(prompt->LastText(), "该类别下有商品信息，不能删除！");
    ASSERT_TRUE(tree.SelectSn("1001100"));
    // The new class 1001100 holds no goods and has no subclass, so it can go once the clerk says
    // yes.
    prompt->Answer(TAnswer::Yes);
    EXPECT_TRUE(tree.DeleteCurrent());
    EXPECT_EQ(prompt->LastText(), "您确定要删除当前类别吗?");
    EXPECT_EQ(Text("select count(*) from jxc_goodsclass where gc_sn='1001100'"), "0");
}

TEST_F(CatalogueTest, BillsOfMaterialsAreExportedWhole)
{
    // GONE is not among the goods the fixture adds. A bill with such a component must not stop the
    // export.
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,ck_sn) values ('A1','B1',2,'100001'),('A1','GONE',1,'100001')");
    const QString path = HomeDir() + "/bills.xlsx";
    prompt->Answer(TAnswer::Yes);
    modal->AnswerFile(path);
    catalogue->ExportBills();
    EXPECT_EQ(prompt->Texts().value(0), "您的操作将导出全部产品的配料，确认吗？");
    EXPECT_TRUE(QFile::exists(path));
    // The query that read the bills is closed again after the export.
    EXPECT_FALSE(F_DataModule->Q("Q_Xjyh2").Active());
}

TEST_F(CatalogueTest, ClassMoveDialogRefusesCyclesAndMovesWithItsGoods)
{
    ClickClass("1000");
    modal->Once("TF_Spxxgl_Move", [](QDialog& d) {
        auto& f = static_cast<TF_Spxxgl_Move&>(d);
        EXPECT_EQ(f.lgcname->text(), "默认类别");
        for (QTreeWidgetItemIterator it(f.tree); *it; ++it)
            if ((*it)->text(0) == "深类")
                f.tree->setCurrentItem(*it);
        // 深类 lies under the class being moved, so the first OK is refused. The window stays open
        // and takes 五金 on the second OK.
        f.tree->onClassClicked();
        f.comLb->setCurrentIndex(0);
        f.btnOKClick();
        ClickClassNamed(*f.tree, "五金");
        f.btnOKClick();
        return f.result();
    });
    catalogue->MoveClass();
    EXPECT_EQ(prompt->Texts(), (QStringList{"不能把类别移动到它自己的下级类别中！", "类别移动成功！"}));
    // The moved class becomes 1001100, the first subclass of 1001, and the codes below it keep
    // their endings. C1's class 1000100100 is 1000 plus 100100 and becomes 1001100100100.
    EXPECT_EQ(Text("select group_concat(g_sn||':'||gc_sn) from jxc_goods where g_sn in ('A1','C1') order by g_sn"),
              "A1:1001100,C1:1001100100100");
    EXPECT_TRUE(catalogue->tree->IsRoot()) << "the catalogue's tree is read again";
}

// After a class move the catalogue stands on the first node of its tree, and
// its list and footer show what a click on that node shows, whether the list
// filters the goods read or reads them for each class.
TEST_F(CatalogueTest, AfterAClassMoveTheListShowsTheFirstNode)
{
    const struct {
        const char* hcj;
        const char* target;
    } moves[] = {{"0", "五金"}, {"1", "所有类别"}};
    // The second round builds on the first: 默认类别 is moved under 五金 and then back under the root.
    // It is found by name, as its code has changed in between.
    for (const auto& m : moves) {
        SCOPED_TRACE(m.hcj);
        Comm::Param_cs_hcj = QLatin1String(m.hcj);
        ActivateForm(*catalogue);
        ClickClassNamed(*catalogue->tree, "默认类别");
        ASSERT_EQ(Listed(), (QStringList{"A1", "C1"}));
        modal->Once("TF_Spxxgl_Move", [&m](QDialog& d) {
            auto& f = static_cast<TF_Spxxgl_Move&>(d);
            f.comLb->setCurrentIndex(0);
            ClickClassNamed(*f.tree, QString::fromUtf8(m.target));
            f.btnOKClick();
            return f.result();
        });
        catalogue->MoveClass();
        ASSERT_EQ(prompt->LastText(), "类别移动成功！");
        EXPECT_TRUE(catalogue->tree->IsRoot());
        // The list and footer are recorded before the click below. If they were read only after
        // it, the click itself could hide a list left on the old class.
        const QStringList listed = Listed();
        const QString count = catalogue->grid->FooterText("g_name");
        const QString stock = catalogue->grid->FooterText("g_kc");
        EXPECT_EQ(listed, (QStringList{"A1", "B1", "C1"}));
        EXPECT_EQ(stock, "12.00");
        catalogue->tree->onClassClicked();
        EXPECT_EQ(Listed(), listed) << "as a click on the node shows";
        EXPECT_EQ(catalogue->grid->FooterText("g_name"), count);
        EXPECT_EQ(catalogue->grid->FooterText("g_kc"), stock);
    }
    if (UseCjkFont()) {
        catalogue->resize(1024, 700);
        EXPECT_TRUE(SaveScreenshot(*catalogue, ShotDir("masterdata") + "catalogue-after-class-move.png"));
    }
}

// After a class is created, renamed or deleted in the tree, the list and its
// footer show what the node then selected holds, as a click on it shows,
// whether the list filters the goods read or reads them for each class.
TEST_F(CatalogueTest, AfterAClassOperationTheListShowsTheSelectedNode)
{
    TGoodsClassTree& tree = *catalogue->tree;
    const struct {
        const char* operation;
        std::function<void()> run;
        QStringList listed;
        const char* stock;
    } operations[] = {
        {"创建类别", [this] { catalogue->miCreateClass->trigger(); }, {}, "0.00"},
        {"重命名",
         [&] {
             // The class is renamed in both modes, so the second round adds 工具 to a name that
             // already has it. The rounds find the class by code and are not affected.
             catalogue->miRenameClass->trigger();
             tree.currentItem()->setText(0, tree.CurrentName() + "工具");
         },
         {"B1"}, "4.00"},
        {"删除类别",
         [&] {
             catalogue->miCreateClass->trigger();
             tree.currentItem()->setText(0, "Tmp3");
             // The click shows the new class with an empty list before it is deleted, so the three
             // goods expected afterwards can only come from the deletion.
             tree.onClassClicked();
             ASSERT_TRUE(Listed().isEmpty());
             prompt->Answer(TAnswer::Yes);
             catalogue->miDeleteClass->trigger();
             ASSERT_EQ(prompt->LastText(), "您确定要删除当前类别吗?");
         },
         {"A1", "B1", "C1"}, "12.00"},
    };
    for (const char* hcj : {"0", "1"})
        for (const auto& o : operations) {
            SCOPED_TRACE(std::string(o.operation) + " cs_hcj " + hcj);
            Comm::Param_cs_hcj = QLatin1String(hcj);
            // Each round activates the window after the mode is set and starts from class 1001
            // with B1 listed, whatever node the round before left selected.
            ActivateForm(*catalogue);
            ClickClass("1001");
            ASSERT_EQ(Listed(), QStringList{"B1"});
            o.run();
            const QStringList listed = Listed();
            const QString count = catalogue->grid->FooterText("g_name");
            const QString stock = catalogue->grid->FooterText("g_kc");
            EXPECT_EQ(listed, o.listed);
            EXPECT_EQ(stock, o.stock);
            tree.onClassClicked();
            EXPECT_EQ(Listed(), listed) << "as a click on the node shows";
            EXPECT_EQ(catalogue->grid->FooterText("g_name"), count);
            EXPECT_EQ(catalogue->grid->FooterText("g_kc"), stock);
        }
    EXPECT_TRUE(tree.IsRoot()) << "a deleted class leaves the tree on 所有类别";
    if (UseCjkFont()) {
        catalogue->resize(1024, 700);
        EXPECT_TRUE(SaveScreenshot(*catalogue, ShotDir("masterdata") + "catalogue-after-class-delete.png"));
    }
}

// The catalogue's tree still shows a class deleted since it was read, in the
// panel of the goods window the catalogue opened or by another clerk's
// program. No command of the tree acts on it: each says the class is gone and
// writes nothing, and the tree is read again, standing on the nearest class
// that exists, the list showing what that class holds.
TEST_F(CatalogueTest, TreeCommandsOnAClassDeletedMeanwhileWriteNothing)
{
    TGoodsClassTree& tree = *catalogue->tree;
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"创建类别", [this] { catalogue->miCreateClass->trigger(); }},
        {"重命名", [this] { catalogue->miRenameClass->trigger(); }},
        {"删除类别", [this] { catalogue->miDeleteClass->trigger(); }},
        {"类别移动", [this] { catalogue->miMoveClass->trigger(); }},
    };
    const struct {
        const char* where;
        std::function<void()> deleteIt;
    } deletions[] = {
        {"in the goods window's class panel", [this] { DeleteClassInGoodsWindow("1001100"); }},
        {"by another program", [this] { DeleteClassElsewhere("1001100"); }},
    };
    // Eight rounds, four commands for each way of deleting. Each leaves class 1001100 gone, so the
    // next can add it again under the same key and code.
    for (const auto& d : deletions)
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.command) + " " + d.where);
            AddClass(40, 5, "1001100", "临时");
            ActivateForm(*catalogue);
            ClickClass("1001100");
            d.deleteIt();
            // Drops the question asked by the deletion in the goods window, so that only the
            // command's own notice is compared.
            prompt->Clear();
            // Taken after the deletion and before the command, so that any difference found later
            // is the command's own writing.
            const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
            c.run();
            // The notice is the only text, so 删除类别 must find the class gone before it asks for
            // confirmation.
            EXPECT_EQ(prompt->Texts(), QStringList{"当前类别已不存在，请重新选择类别！"});
            EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "nothing written";
            EXPECT_FALSE(tree.HoldsSn("1001100")) << "the tree is read again";
            EXPECT_EQ(tree.CurrentName(), "五金") << "standing on the nearest class";
            EXPECT_EQ(Listed(), QStringList{"B1"}) << "the list shows what 五金 holds";
            EXPECT_EQ(catalogue->grid->FooterText("g_kc"), "4.00");
        }
    if (UseCjkFont()) {
        catalogue->resize(1024, 700);
        EXPECT_TRUE(SaveScreenshot(*catalogue, ShotDir("masterdata") + "catalogue-after-class-gone.png"));
    }
}

// Deleted by another clerk's program while the clerk types the new name,
// answers the delete's question, or chooses where to move it or picks it as
// the place a class moves to:
// the write finds the class gone, says so and writes nothing, and the tree
// stands on the nearest class that exists.
TEST_F(CatalogueTest, AClassDeletedWhileItsCommandWaitsForTheClerkIsRefused)
{
    TGoodsClassTree& tree = *catalogue->tree;
    QByteArray deleted;
    // Run by each command at the moment the clerk is busy. It records the checksum straight after
    // the deletion, which is the state the database must still be in once the command has ended.
    const auto deleteIt = [&] {
        DeleteClassElsewhere("1001100");
        deleted = DatabaseChecksum(F_DataModule->ADOConn);
    };
    const struct {
        const char* command;
        const char* selected;
        std::function<void()> run;
        const char* message;
        const char* standsOn;
    } commands[] = {
        {"重命名", "1001100",
         [&] {
             catalogue->miRenameClass->trigger();
             deleteIt();
             TypeName(tree, "新名", Qt::Key_Return);
         },
         "当前类别已不存在，请重新选择类别！", "五金"},
        {"删除类别", "1001100",
         [&] {
             // The deletion happens while the question is open. This prompt collects the notices
             // itself, so prompt->Texts() stays empty and the entry gives nullptr as its message.
             TMeanwhilePrompt clerk(deleteIt);
             catalogue->miDeleteClass->trigger();
             EXPECT_EQ(clerk.notices, QStringList{"当前类别已不存在，请重新选择类别！"});
         },
         nullptr, "五金"},
        {"类别移动 of it", "1001100",
         [&] {
             modal->Once("TF_Spxxgl_Move", [&](QDialog& d) {
                 auto& f = static_cast<TF_Spxxgl_Move&>(d);
                 f.comLb->setCurrentIndex(0);
                 ClickClassNamed(*f.tree, "默认类别");
                 deleteIt();
                 f.btnOKClick();
                 return f.result();
             });
             catalogue->miMoveClass->trigger();
         },
         "当前类别已不存在，请重新选择类别！", "五金"},
        // The move's own tree stands on the nearest class, for another choice; the clerk cancels.
        {"类别移动 under it", "1000100100",
         [&] {
             modal->Once("TF_Spxxgl_Move", [&](QDialog& d) {
                 auto& f = static_cast<TF_Spxxgl_Move&>(d);
                 f.comLb->setCurrentIndex(0);
                 ClickClassNamed(*f.tree, "临时");
                 deleteIt();
                 f.btnOKClick();
                 EXPECT_EQ(f.leibie->text(), "五金");
                 EXPECT_EQ(f.tree->CurrentName(), "五金");
                 f.btnCancel->click();
                 return f.result();
             });
             catalogue->miMoveClass->trigger();
         },
         "所选类别已不存在，请重新选择类别！", "深类"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        AddClass(40, 5, "1001100", "临时");
        ActivateForm(*catalogue);
        ClickClass(c.selected);
        prompt->Clear();
        c.run();
        EXPECT_EQ(prompt->Texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), deleted) << "nothing written";
        EXPECT_FALSE(tree.HoldsSn("1001100"));
        EXPECT_EQ(tree.CurrentName(), c.standsOn);
    }
}

// Another clerk's 类别移动 renumbers the keys of the classes the catalogue
// shows (丙 moved before 甲). A delete, rename or create in the catalogue then
// acts on the class the clerk chose, not on the class that has its key now.
TEST_F(CatalogueTest, CommandsOnATreeAnotherProgramMovedActOnTheClassChosen)
{
    TGoodsClassTree& tree = *catalogue->tree;
    const struct {
        const char* command;
        const char* chosen;
        std::function<void()> run;
        const char* query;
        const char* expected;
    } commands[] = {
        {"删除类别", "甲",
         [this] {
             prompt->Answer(TAnswer::Yes);
             catalogue->miDeleteClass->trigger();
         },
         "select group_concat(gc_name) from (select gc_name from jxc_goodsclass where gc_key>=40 order by gc_key)",
         "丙,乙"},
        {"重命名", "乙",
         [&] {
             catalogue->miRenameClass->trigger();
             TypeName(tree, "乙二", Qt::Key_Return);
         },
         "select gc_sn from jxc_goodsclass where gc_name='乙二'", "1003"},
        {"创建类别", "丙", [this] { catalogue->miCreateClass->trigger(); },
         "select a.gc_sn||':'||b.gc_name from jxc_goodsclass a join jxc_goodsclass b on a.gc_pid=b.gc_key "
         "where a.gc_name='新类别'",
         "1004100:丙"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        // Starts each round from the same three classes, as the round before has deleted, renamed
        // or moved some of them.
        ExecSqlText("delete from jxc_goodsclass where gc_key>=40");
        AddClass(40, 1, "1002", "甲");
        AddClass(41, 1, "1003", "乙");
        AddClass(42, 1, "1004", "丙");
        ActivateForm(*catalogue);
        ClickClassNamed(tree, QString::fromUtf8(c.chosen));
        // Done after the clerk's click and before the command. If 丙 then holds the key 甲 had, a
        // deletion by the remembered key would leave 甲,乙 and not 丙,乙. The codes do not change: 乙二
        // is still at 1003, and the class created under 丙 gets 1004100.
        MoveClassElsewhere("1004", "1002", TClassMove::Before);
        prompt->Clear();
        c.run();
        EXPECT_EQ(Text(QString::fromUtf8(c.query)), QString::fromUtf8(c.expected));
    }
}

// Esc while a class's name is typed in place abandons the edit: the class
// keeps its name and the window stays as it was. The next Esc is the
// window's: the catalogue closes, the goods window hides its class panel.
TEST_F(CatalogueTest, EscInARenameKeepsTheOldName)
{
    TF_Spxxgl_Add& goodsWindow = FormInstance(F_Spxxgl_Add);
    ActivateForm(goodsWindow);
    const struct {
        const char* window;
        QWidget* shown;
        TGoodsClassTree* tree;
        std::function<void()> rename;
        std::function<bool()> afterSecondEsc;
    } windows[] = {
        {"catalogue", catalogue, catalogue->tree, [this] { catalogue->miRenameClass->trigger(); },
         [this] { return !catalogue->isVisible(); }},
        {"goods window's class panel", &goodsWindow, goodsWindow.tree,
         [&] {
             goodsWindow.btnClass->click();
             PickClassMenu(goodsWindow, "重命名(&Y)");
         },
         [&] { return goodsWindow.isVisible() && !goodsWindow.RzPanel_Class->isVisible(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        w.shown->show();
        // The window is made active so that its editor can take the focus and the keys typed into
        // it.
        QApplication::setActiveWindow(w.shown);
        ASSERT_TRUE(w.tree->SelectSn("1001"));
        w.rename();
        // A whole new name is typed before Esc, so a rename stored by mistake would show in the
        // table.
        TypeName(*w.tree, "错名", Qt::Key_Escape);
        EXPECT_EQ(Text("select gc_name from jxc_goodsclass where gc_sn='1001'"), "五金");
        EXPECT_EQ(w.tree->CurrentName(), "五金");
        EXPECT_EQ(NameEditor(*w.tree), nullptr) << "the edit is abandoned";
        EXPECT_TRUE(w.shown->isVisible());
        // With the editor gone, the same key sent to the tree goes on to the window.
        PressKey(w.tree, Qt::Key_Escape);
        EXPECT_TRUE(w.afterSecondEsc());
        // Read again after the second Esc, as closing the window or hiding the panel must not
        // store the abandoned name either.
        EXPECT_EQ(Text("select gc_name from jxc_goodsclass where gc_sn='1001'"), "五金");
        EXPECT_TRUE(prompt->Texts().isEmpty());
    }
}

} // namespace

#include "BooksFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/GoodsPicker.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentWindow.h"
#include "documentwindow/StockDocumentWindow.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Every goods picker of the program on the same books: the goods G1 and G2,
// gifts made of each other, in stock in the default warehouse (G1 7, G2 3
// after an issue to the default department of 4 and 5 of which 1 G1 came
// back, so 3 G1 and 5 G2 are still out), quick add on.
class TGoodsPickersTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AppPaths::PopulateHome();
        RegisterProgramForms();
        for (const char* goods : {"G1", "G2"}) {
            AddGoods(QLatin1String(goods));
            ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0,g_iszp=1 where g_sn=?"), {QLatin1String(goods)});
        }
        ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,ck_sn) values "
                                   "('G1','G2',1,'100001'),('G2','G1',1,'100001')"));
        Receipt({QStringLiteral("2026-01-02"), QStringLiteral("100001"), {}, {{"G1", 10, 2}, {"G2", 8, 3}}});
        const QString issue = DeptIssue(QStringLiteral("2026-01-03"), QStringLiteral("100001"), {{"G1", 4}, {"G2", 5}});
        DeptReturn(QStringLiteral("2026-01-04"), issue, {{"G1", 1}});
        Comm::Param_cs_tmzdsc = QStringLiteral("1");
        Comm::Param_cs_ct = QStringLiteral("0"); // purchase returns list every goods
        Comm::Param_cs_xt = QStringLiteral("0"); // so do sales returns
        Comm::ShowCostPrice = true;
        Comm::ShowSalePrice = true;
        Comm::MenuOpenFlag = QStringLiteral("0");
    }

    // The operator's staged rows, by goods: "G1 2.5, G2 2.5".
    std::string StagedRows()
    {
        return Text(QStringLiteral("select coalesce(group_concat(g_sn||' '||ts_sl,', '),'') from (select g_sn,ts_sl "
                                   "from jxc_tempspxf where a_name=? order by g_sn,id)"),
                    {Comm::OperatorName})
            .toStdString();
    }
    void Unstage(TGoodsPicker& picker)
    {
        ExecSqlText(QStringLiteral("delete from jxc_tempspxf"));
        picker.OpenStaged();
    }
    static int RowOf(TGoodsPicker& picker, const char* goods)
    {
        TQuery& list = picker.Goods();
        for (int row = 0; row < list.RecordCount(); ++row)
            if (list.CellText(row, list.FieldIndex(QStringLiteral("g_sn"))) == QLatin1String(goods))
                return row;
        return -1;
    }
    // Whether a visible label of the picker reads the text.
    static bool Shows(QWidget& picker, const QString& text)
    {
        for (const QLabel* label : picker.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text)
                return true;
        return false;
    }
    // The captions of the check boxes the picker shows, one after the other (" | " between them).
    static std::string Boxes(QWidget& picker)
    {
        QStringList shown;
        for (const QCheckBox* box : picker.findChildren<QCheckBox*>())
            if (box->isVisible())
                shown << box->text();
        return shown.join(QStringLiteral(" | ")).toStdString();
    }
    // The instructions the picker shows beside its search, one after the
    // other (" | " between them), " [添加新商品]" after them where the button follows.
    static std::string Instructions(QWidget& picker)
    {
        static const QStringList kInstructions{
            QStringLiteral("请输入商品编号或名称查询商品,双击列表或按回车键可以选择商品"),
            QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"),
            QStringLiteral("如果是新的商品项目,即商品名称不在列表中,请点"),
            QStringLiteral("请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品"),
            QStringLiteral("请输入商品编号或名称查询商品,双击列表可以直接选择商品")};
        QStringList shown;
        for (const QLabel* label : picker.findChildren<QLabel*>())
            if (label->isVisible() && kInstructions.contains(label->text()))
                shown << label->text();
        const auto* newGoods = picker.findChild<QPushButton*>(QStringLiteral("btnAdd"));
        const QString text = shown.join(QStringLiteral(" | "))
                           + (newGoods && newGoods->isVisible() ? QStringLiteral(" [添加新商品]") : QString());
        return text.toStdString();
    }
};

// The pickers as their windows open them, and what each offers: the default
// quantity (默认添加数量) to stage goods at, several rows at once, the check
// boxes that narrow its list (negative stock allowed), the instructions beside the search, and what each way of adding stages, as
// "goods quantity" rows ("" where the line dialog opens instead). 加入所选商品 on one row always opens the line dialog.
// Goods without a default quantity are staged at 1, or at what the picker's
// rows hold: the outstanding quantity of an issue line (the department
// return), the book stock (the count).
TEST_F(TGoodsPickersTest, EachPickerShowsAndStagesWhatItsRowSays)
{
    const struct {
        const char* window;
        const char* button;
        const char* picker;
        const char* lineDialog;
        bool defaultQuantity;
        bool several;
        const char* boxes; // the check boxes narrowing the list, as Boxes shows them
        const char* instructions;
        const char* severalStage; // G1 clicked, G2 Ctrl-clicked, 加入所选商品
        const char* quickStage;   // G1 double-clicked
        const char* wholeIssue = nullptr; // 整单退回 on G1: the return's lines
    } pickers[] = {
        // purchase receipts
        {"TF_Cgjh", "btnAddOld", "TF_Cgjh_Add", "TF_Cgjh_Sele", true, true, "显示当前仓库的商品 | 显示当前供货商的商品信息",
         "请输入商品编号或名称查询商品,双击列表或按回车键可以选择商品 | 可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选 | 如果是新的商品项目,即商品名称不在列表中,请点 [添加新商品]", "G1 2.5, G2 2.5", "G1 2.5"},
        // purchase returns
        {"TF_Cgth", "btnAddOld", "TF_Cgth_Add", "TF_Cgth_Sele", false, true, "",
         "可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选 | 请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品", "G1 1, G2 1", "G1 1"},
        // sales
        {"TF_Spxs", "btnAddOld", "TF_Spxs_Add", "TF_Spxs_Sele", true, true, "显示当前仓库的商品 | 显示当前客户的商品",
         "", "G1 2.5, G2 2.5", "G1 2.5"},
        // gifts of a sale
        {"TF_Spxs", "btnZpAdd", "TF_Spxs_Add2", "TF_Spxs_Sele2", false, false, "",
         "", "", "G1 1"},
        // sales returns
        {"TF_Xsth", "btnAddOld", "TF_Xsth_Add", "TF_Xsth_Sele", false, true, "",
         "", "G1 1, G2 1", "G1 1"},
        // transfers
        {"TF_Kcdb", "btnAdd", "TF_Kcdb_Add", "TF_Kcdb_Sele", true, true, "",
         "", "G1 2.5, G2 2.5", "G1 2.5"},
        // department issues
        {"TF_Bmly", "btnAdd", "TF_Bmly_Add", "TF_Bmly_Sele", false, true, "",
         "", "G1 1, G2 1", "G1 1"},
        // department returns
        {"TF_Bmth", "btnAdd", "TF_Bmth_Add", "TF_Bmth_Sele", false, true, "",
         "可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选 | 请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品", "G1 3, G2 5", "G1 3", "G1 3, G2 5"},
        // counts
        {"TF_Kcpd", "btnAdd", "TF_Kcpd_Add", "TF_Kcpd_Sele", false, true, "",
         "请输入商品编号或名称查询商品,双击列表可以直接选择商品 | 可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选", "G1 7, G2 3", "G1 7"},
        // losses and surpluses
        {"TF_Bsby", "btnAdd", "TF_Bsby_Add", "TF_Bsby_Sele", false, false, "",
         "", "", "G1 1"},
        // production receipts and returns
        {"TF_Scrk", "btnAdd", "TF_Scrk_Add", "TF_Scrk_Sele", false, true, "",
         "", "G1 1, G2 1", "G1 1"},
        // assemblies
        {"TF_Cpjg", "btnAddOld", "TF_Cpjg_Add", "TF_Cpjg_Sele", false, false, "",
         "", "", ""},
        // production plans
        {"TF_Plan", "btnAddOld", "TF_Plan_Add", "TF_Plan_Sele", false, false, "",
         "请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品", "", ""},
    };
    for (const auto& c : pickers) {
        SCOPED_TRACE(c.picker);
        const QString lineDialog = QLatin1String(c.lineDialog);
        // Whether the line dialog opened (and was left) since the last look.
        qsizetype dialogs = 0;
        const auto dialogOpened = [&] {
            const qsizetype now = modal->Shown().count(lineDialog);
            const bool opened = now > dialogs;
            dialogs = now;
            return opened;
        };
        modal->On(lineDialog, TModalScript::Reject());
        modal->Once(QLatin1String(c.picker), [&](QDialog& d) {
            auto& picker = static_cast<TGoodsPicker&>(d);
            prompt->Clear();
            TDataGrid& goods = *picker.cxGridView;
            EXPECT_EQ(Shows(picker, QStringLiteral("默认添加数量：")), c.defaultQuantity);
            auto* quantity = picker.findChild<TCurrencyEdit*>(QStringLiteral("tsl"));
            EXPECT_EQ(quantity && quantity->isVisible(), c.defaultQuantity);
            EXPECT_EQ(Instructions(picker), c.instructions);
            EXPECT_EQ(Boxes(picker), c.boxes);
            if (c.defaultQuantity) {
                quantity->selectAll();
                TypeText(quantity, QStringLiteral("2.5"));
            }
            const int g1 = RowOf(picker, "G1");
            const int g2 = RowOf(picker, "G2");
            EXPECT_TRUE(g1 >= 0 && g2 >= 0) << picker.Goods().RecordCount();

            ClickRow(goods, g1);
            picker.btnSele->click();
            EXPECT_TRUE(dialogOpened()) << "one row: the line dialog";
            EXPECT_EQ(StagedRows(), "");

            ClickRow(goods, g1);
            ClickRow(goods, g2, Qt::ControlModifier);
            EXPECT_EQ(goods.SelectedRows().size(), c.several ? 2 : 1);
            picker.btnSele->click();
            EXPECT_EQ(dialogOpened(), !*c.severalStage);
            EXPECT_EQ(StagedRows(), c.severalStage);
            Unstage(picker);

            DoubleClickRow(goods, g1);
            EXPECT_EQ(dialogOpened(), !*c.quickStage);
            EXPECT_EQ(StagedRows(), c.quickStage);
            Unstage(picker);
            EXPECT_EQ(prompt->Texts(), QStringList());

            if (c.wholeIssue) {
                ClickRow(goods, g1);
                picker.findChild<QPushButton*>(QStringLiteral("btnZdrk"))->click();
                return d.result();
            }
            picker.reject();
            return d.result();
        });
        QWidget* window = FormByClass(QLatin1String(c.window));
        ActivateForm(*window);
        if (auto* stock = dynamic_cast<TStockDocumentWindow*>(window); stock && stock->comDept)
            stock->comDept->setCurrentIndex(stock->comDept->findText(QStringLiteral("默认部门")));
        window->findChild<QPushButton*>(QLatin1String(c.button))->click();
        EXPECT_TRUE(modal->Shown().contains(QLatin1String(c.picker)));
        if (c.wholeIssue)
            EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn||' '||ly_sl,', ') from (select g_sn,ly_sl from "
                                          "jxc_bmlysp where gl_djh=? order by g_sn)"),
                           {static_cast<TStockDocumentWindow*>(window)->DocNo()})
                          .toStdString(),
                      c.wholeIssue);
    }
}

// The boxes of the purchase receipt and sales pickers are the clerk's: at the
// next opening the warehouse's box is as the clerk left it and the party's
// unticked again, and the list follows them (N1, with no stock row, left out).
TEST_F(TGoodsPickersTest, TheWarehouseBoxKeepsTheClerksTickThePartysStartsUnticked)
{
    AddGoods(QStringLiteral("N1"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0 where g_sn='N1'"));
    for (const auto& [window, picker] : {std::pair{"TF_Cgjh", "TF_Cgjh_Add"}, std::pair{"TF_Spxs", "TF_Spxs_Add"}}) {
        SCOPED_TRACE(picker);
        for (bool reopened : {false, true}) {
            modal->Once(QLatin1String(picker), [&](QDialog& d) {
                auto& p = static_cast<TDocumentPicker&>(d);
                if (reopened) {
                    EXPECT_TRUE(p.chkCk->isChecked());
                    EXPECT_FALSE(p.chkGhs->isChecked());
                    QStringList listed;
                    for (int row = 0; row < p.Goods().RecordCount(); ++row)
                        listed << p.Goods().CellText(row, p.Goods().FieldIndex(QStringLiteral("g_sn")));
                    listed.sort();
                    EXPECT_EQ(listed.join(QLatin1Char(',')), QStringLiteral("G1,G2"));
                } else {
                    for (QCheckBox* box : {p.chkCk, p.chkGhs})
                        if (!box->isChecked())
                            box->click();
                }
                d.reject();
                return d.result();
            });
            QWidget* w = FormByClass(QLatin1String(window));
            ActivateForm(*w);
            w->findChild<QPushButton*>(QStringLiteral("btnAddOld"))->click();
        }
    }
}

// The return pickers show no box, and list what the owner's settings give,
// whatever the clerk clicks: the goods bought from the supplier (cs_ct) with
// those without stock in the warehouse as negative stock (cs_kc) allows; the
// goods sold to the customer from this warehouse, with the stock there (cs_xt),
// else every goods with its total stock. The clerk clicks every box there is,
// each tab, and double-clicks every row listed; the return gets those goods only.
// K1 was bought from another supplier and sold to another customer; H1 was
// bought from the supplier and sold to the customer in the second warehouse.
TEST_F(TGoodsPickersTest, ReturnPickersListWhatTheSettingsAllowWhateverIsClicked)
{
    AddWarehouse(QStringLiteral("100002"), QStringLiteral("二号库"));
    AddSupplier(QStringLiteral("100002"), QStringLiteral("第二供货商"));
    AddCustomer(QStringLiteral("100002"), QStringLiteral("第二客户"));
    for (const char* goods : {"K1", "H1"}) {
        AddGoods(QLatin1String(goods));
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0 where g_sn=?"), {QLatin1String(goods)});
    }
    const QString day = QStringLiteral("2026-01-05");
    Receipt({day, QStringLiteral("100001"), QStringLiteral("100002"), {{"K1", 5, 2}}});
    Receipt({day, QStringLiteral("100002"), {}, {{"H1", 4, 2}}});
    Sale({day, QStringLiteral("100001"), {}, {{"G1", 1, 5}}});
    Sale({day, QStringLiteral("100002"), {}, {{"H1", 1, 5}}});
    Sale({day, QStringLiteral("100001"), QStringLiteral("100002"), {{"K1", 1, 5}}});
    const struct {
        const char* window;
        const char* picker;
        const char* lines;
        QString* onlyParty; // cs_ct, cs_xt
        const char* only;
        const char* negativeStock; // cs_kc
        const char* listed; // "goods stock", by goods
        bool asksShortage;  // the batch asks about a goods with nothing in the warehouse
        const char* shot = nullptr;
    } cases[] = {
        {"TF_Cgth", "TF_Cgth_Add", "jxc_thsp", &Comm::Param_cs_ct, "1", "1", "G1 6, G2 3, H1 0", true, "purchase-return-picker.png"},
        {"TF_Cgth", "TF_Cgth_Add", "jxc_thsp", &Comm::Param_cs_ct, "1", "0", "G1 6, G2 3", false},
        {"TF_Cgth", "TF_Cgth_Add", "jxc_thsp", &Comm::Param_cs_ct, "0", "1", "G1 6, G2 3, H1 0, K1 4", true},
        {"TF_Cgth", "TF_Cgth_Add", "jxc_thsp", &Comm::Param_cs_ct, "0", "0", "G1 6, G2 3, K1 4", false},
        {"TF_Cgth", "TF_Cgth_Add", "jxc_thsp", &Comm::Param_cs_ct, "", "1", "G1 6, G2 3, H1 0", true}, // an empty switch is on
        {"TF_Xsth", "TF_Xsth_Add", "jxc_xsthsp", &Comm::Param_cs_xt, "1", "1", "G1 6", false, "sales-return-picker.png"},
        {"TF_Xsth", "TF_Xsth_Add", "jxc_xsthsp", &Comm::Param_cs_xt, "1", "0", "G1 6", false},
        {"TF_Xsth", "TF_Xsth_Add", "jxc_xsthsp", &Comm::Param_cs_xt, "0", "1", "G1 6, G2 3, H1 3, K1 4", false},
        {"TF_Xsth", "TF_Xsth_Add", "jxc_xsthsp", &Comm::Param_cs_xt, "0", "0", "G1 6, G2 3, H1 3, K1 4", false},
        {"TF_Xsth", "TF_Xsth_Add", "jxc_xsthsp", &Comm::Param_cs_xt, "", "1", "G1 6", false},
    };
    const auto listed = [](TGoodsPicker& picker) {
        TQuery& goods = picker.Goods();
        QStringList rows;
        for (int row = 0; row < goods.RecordCount(); ++row)
            rows << goods.CellText(row, goods.FieldIndex(QStringLiteral("g_sn"))) + QLatin1Char(' ')
                        + QString::number(goods.CellText(row, goods.FieldIndex(QStringLiteral("kc_sl"))).toDouble());
        rows.sort();
        return rows.join(QStringLiteral(", ")).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.only + " cs_kc " + c.negativeStock);
        *c.onlyParty = QLatin1String(c.only);
        Comm::Param_cs_kc = QLatin1String(c.negativeStock);
        ExecSqlText(QStringLiteral("delete from %1").arg(QLatin1String(c.lines)));
        modal->Once(QLatin1String(c.picker), [&](QDialog& d) {
            auto& picker = static_cast<TGoodsPicker&>(d);
            EXPECT_EQ(Boxes(picker), "");
            for (QCheckBox* box : picker.findChildren<QCheckBox*>())
                if (box->isVisible())
                    box->click();
            if (c.shot) {
                d.resize(1024, 768);
                EXPECT_TRUE(SaveScreenshot(d, ShotDir(QStringLiteral("documentwindow")) + QLatin1String(c.shot)));
            }
            picker.cxPage->setCurrentIndex(1); // the goods of the class all goods are in
            EXPECT_EQ(listed(picker), c.listed) << "商品列表";
            picker.cxPage->setCurrentIndex(0);
            EXPECT_EQ(listed(picker), c.listed) << "商品清单";
            if (c.asksShortage)
                prompt->Answer(TAnswer::Yes);
            for (int row = 0; row < picker.Goods().RecordCount(); ++row)
                DoubleClickRow(*picker.cxGridView, row); // quick add is on
            picker.btnOK->click();
            return d.result();
        });
        QWidget* window = FormByClass(QLatin1String(c.window));
        ActivateForm(*window);
        window->findChild<QPushButton*>(QStringLiteral("btnAddOld"))->click();
        ASSERT_TRUE(modal->Shown().contains(QLatin1String(c.picker)));
        // The return's lines: every goods listed, and no other.
        QString returned = Text(QStringLiteral("select group_concat(g_sn,',') from (select g_sn from %1 where gl_djh=? "
                                               "order by g_sn)")
                                    .arg(QLatin1String(c.lines)),
                                {static_cast<TDocumentWindow*>(window)->DocNo()});
        QStringList goodsListed;
        for (const QString& row : QString::fromUtf8(c.listed).split(QStringLiteral(", ")))
            goodsListed << row.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(returned, goodsListed.join(QLatin1Char(',')));
    }
}

} // namespace

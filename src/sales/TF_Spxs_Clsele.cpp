/*
 * Lets the user choose a kit and a number of kits, and shows the kit's components below the list.
 * FormActivate reloads the kits and takes the first one; a click goes through setPlxx, which
 * copies the kit into gsn and gname and lists its components. Confirming only sets Comm::ModeFlag
 * to "ok", and the opener then reads gsn, gname and tsl. EditMode must be set before opening,
 * since it decides which price column appears.
 */
#include "TF_Spxs_Clsele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QGridLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Spxs_Clsele* F_Spxs_Clsele = nullptr;

TF_Spxs_Clsele::TF_Spxs_Clsele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Clsele"));
    setWindowTitle(QStringLiteral("商品套料选择"));
    resize(760, 560);
    auto* col = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    GuardText(tkey);
    top->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询：")), 0, 0);
    top->addWidget(tkey, 0, 1, 1, 3);
    col->addLayout(top);
    // Both grids work on queries of the data module, so F_DataModule must exist before this dialog
    // is built.
    cxGridView = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_Goods3")));
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100),
                            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100),
                            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                            Column(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 80),
                            Column(QStringLiteral("g_pjjj"), QStringLiteral("成本价"), 80)});
    col->addWidget(new QLabel(QStringLiteral("单击商品即可选中，双击确定选择")));
    col->addWidget(cxGridView, 3);
    col->addWidget(new QLabel(QStringLiteral("商品配料信息：")));
    cxGrid1View = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_Plxx")));
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1View->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 100),
                             Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 200),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100),
                             SumColumn(QStringLiteral("pl_sl"), QStringLiteral("数量"), 70),
                             SumColumn(QStringLiteral("g_kc"), QStringLiteral("当前库存"), 80)});
    col->addWidget(cxGrid1View, 2);
    auto* result = new QGridLayout;
    gsn = new QLabel;
    gsn->setObjectName(QStringLiteral("gsn"));
    gname = new QLabel;
    gname->setObjectName(QStringLiteral("gname"));
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    tsl->SetDisplayFormat(QStringLiteral("0.00;-0.00"));
    result->addWidget(new QLabel(QStringLiteral("商品编号：")), 0, 0);
    result->addWidget(gsn, 0, 1);
    result->addWidget(new QLabel(QStringLiteral("商品名称：")), 0, 2);
    result->addWidget(gname, 0, 3);
    result->addWidget(new QLabel(QStringLiteral("出库套数：")), 0, 4);
    result->addWidget(tsl, 0, 5);
    result->setColumnStretch(3, 1);
    col->addLayout(result);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("取消(Esc)"));
    // The text is trimmed so that stray spaces do not spoil the match. The filter also covers
    // g_jm, which has no column in the grid.
    connect(tkey, &QLineEdit::textChanged, this, [this](const QString& text) {
        cxGridView->SetQuickFilter(text.trimmed(), {QStringLiteral("g_name"), QStringLiteral("g_jm"),
                                                    QStringLiteral("g_sn"), QStringLiteral("gg_name")});
    });
    connect(cxGridView, &TDataGrid::RowClicked, this, [this] { setPlxx(); });
    // The row is taken over before confirming, so gsn and gname match the double-clicked kit when
    // the opener reads them.
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] {
        setPlxx();
        Confirm();
        accept();
    });
}

// The dialog is reused, so the last choice is cleared and the count goes back to 1 each time.
void TF_Spxs_Clsele::FormActivate()
{
    gsn->clear();
    gname->clear();
    tsl->SetValue(1);
    // For "bmly" the cost column can appear and the sale price stays hidden; for another mode,
    // such as "spxs", it is the reverse. The user's own right must allow the column as well.
    const bool issue = Comm::EditMode == QLatin1String("bmly");
    // Each price only to whoever may see it: the sale price for a sale, the cost for an issue.
    cxGridView->SetColumnVisible(QStringLiteral("g_sj"), !issue && Comm::ShowSalePrice);
    cxGridView->SetColumnVisible(QStringLiteral("g_pjjj"), issue && Comm::ShowCostPrice);
    OpenQuery(cxGridView->Query(), QStringLiteral("select *,g_kc as kc_sl from jxc_goods where g_jy=0 and g_tssp<>0 "
                                                  " order by g_xspl desc"));
    // With no kit to choose, the component query is closed so that the components of an earlier
    // kit do not stay listed.
    if (!cxGridView->Query().IsEmpty())
        setPlxx();
    else
        cxGrid1View->Query().Close();
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("pl_sl"));
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("g_kc"));
    tkey->setFocus();
}

// Called on opening, on a click and on a double click. With a closed or empty list it returns
// early, leaving the labels and components as they are.
void TF_Spxs_Clsele::setPlxx()
{
    TQuery& kits = cxGridView->Query();
    if (!kits.Active() || kits.IsEmpty())
        return;
    gsn->setText(kits.FieldByName(QStringLiteral("g_sn")).AsString());
    gname->setText(kits.FieldByName(QStringLiteral("g_name")).AsString());
    // The quantities are listed as stored in jxc_plxx and do not follow tsl: a component with
    // pl_sl 2 still shows 2 when 3 kits are entered. The stock shown is g_kc of the goods, whereas
    // the sales window checks shortages for its own warehouse.
    OpenQuery(cxGrid1View->Query(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.g_kc from jxc_plxx a,jxc_goods b "
                             "where a.pl_gsn=b.g_sn and a.g_sn=? order by a.id"),
              {gsn->text()});
}

// Cancelling does not come here, so ModeFlag then keeps the value the opener gave it.
void TF_Spxs_Clsele::Confirm() { Comm::ModeFlag = QStringLiteral("ok"); }

// Only the queries are closed; the labels and the count must survive, because the opener reads
// them after the dialog has gone.
void TF_Spxs_Clsele::FormClose()
{
    cxGridView->Query().Close();
    cxGrid1View->Query().Close();
}

/*
 * Keeps the price quotations of one customer: a list on the query Q_Khbj and, under it, a panel
 * that picks goods from a second query, Q_Goods1. The list reads its customer from
 * Comm::CurrentCustomerSn whenever it is opened, so a caller sets that slot before showing the
 * form. Adding and changing both end in OpenQuotation, which hands the goods code and the mode to
 * the dialog through Comm slots. Deleting needs no dialog and works on the current row's id.
 */
#include "TF_Khbj.h"
#include "TF_Khbj_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The panel has its own query, so moving through the goods leaves the current quotation where it
// is.
TQuery& Goods() { return F_DataModule->Q(QStringLiteral("Q_Goods1")); }

// Two sections split by the semicolon: the second one, for negative amounts, puts the minus before
// the currency sign.
const QString kMoney = QStringLiteral("￥,0.00;-￥,0.00");

} // namespace

TF_Khbj::TF_Khbj(QWidget* parent) : TListForm(QStringLiteral("Q_Khbj"), parent)
{
    setObjectName(QStringLiteral("TF_Khbj"));
    resize(860, 560);
    grid->SetColumns({
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 100,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("记录数：")},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 180},
        {.field = QStringLiteral("dw_name"), .caption = QStringLiteral("单位"), .width = 50},
        {.field = QStringLiteral("gg_name"), .caption = QStringLiteral("规格型号"), .width = 100},
        {.field = QStringLiteral("kb_dj"), .caption = QStringLiteral("报价"), .width = 90, .displayFormat = kMoney},
        {.field = QStringLiteral("kb_note"), .caption = QStringLiteral("备注"), .width = 140},
        {.field = QStringLiteral("kb_date"), .caption = QStringLiteral("报价日期"), .width = 90},
    });
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("报价商品：")));
    auto* showGoods = AddButton(bar, "btnShowGoods", QStringLiteral("..."));
    bar->addStretch(1);
    Column()->insertLayout(0, bar);
    // The "..." button calls the same method that overrides the Add command, so the panel is
    // opened in one place only.
    connect(showGoods, &QPushButton::clicked, this, [this] { btn_AddClick(); });
    SetCommands({{TListAction::Add, QStringLiteral("增加")},
                 {TListAction::Modi, QStringLiteral("修改")},
                 {TListAction::Dele, QStringLiteral("删除")},
                 {TListAction::Excel, QStringLiteral("导出")},
                 {TListAction::Exit, QStringLiteral("退出")}});

    panelGoods = new QGroupBox(QStringLiteral("选择商品"));
    panelGoods->setObjectName(QStringLiteral("panelGoods"));
    auto* panel = new QVBoxLayout(panelGoods);
    goodsGrid = new TDataGrid(Goods());
    goodsGrid->setObjectName(QStringLiteral("goodsGrid"));
    goodsGrid->SetColumns({
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 100},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 180},
        {.field = QStringLiteral("dw_name"), .caption = QStringLiteral("单位"), .width = 50},
        {.field = QStringLiteral("gg_name"), .caption = QStringLiteral("规格型号"), .width = 100},
        {.field = QStringLiteral("g_jj"), .caption = QStringLiteral("商品进价"), .width = 90, .displayFormat = kMoney},
        {.field = QStringLiteral("g_pjjj"), .caption = QStringLiteral("平均进价"), .width = 90, .displayFormat = kMoney},
        {.field = QStringLiteral("g_sj"), .caption = QStringLiteral("商品售价"), .width = 90, .displayFormat = kMoney},
    });
    panel->addWidget(goodsGrid);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = AddButton(row, "btnGoodsOK", QStringLiteral("确定(F5)"));
    auto* exit = AddButton(row, "btnGoodsExit", QStringLiteral("退出(Esc)"));
    panel->addLayout(row);
    // Index count-1 puts the panel just before the last item of the column: with three items it
    // becomes the third and the old last one moves to fourth.
    Column()->insertWidget(Column()->count() - 1, panelGoods);
    connect(ok, &QPushButton::clicked, this, [this] { btnGoodsOKClick(); });
    connect(goodsGrid, &TDataGrid::RowDoubleClicked, this, [this] { btnGoodsOKClick(); });
    connect(exit, &QPushButton::clicked, panelGoods, &QWidget::hide);
    // F5 is tied to the panel being visible, so that it can't confirm goods in a panel the user
    // doesn't see.
    Keys().Add(Qt::Key_F5, [ok] { ok->click(); }, [this] { return panelGoods->isVisible(); });
}

void TF_Khbj::OpenList()
{
    // The inner join leaves out a quotation whose goods code has no row in jxc_goods. a.* also
    // brings the id that deleting and changing rely on.
    Query().Open(QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name from jxc_khbj a,jxc_goods b where "
                                "a.g_sn=b.g_sn and a.kh_sn=? order by a.id"),
                 {Comm::CurrentCustomerSn});
    // The rows come from two tables, so the one that takes updates is named.
    Query().SetUpdateTable(QStringLiteral("jxc_khbj"));
}

void TF_Khbj::FormActivate()
{
    // The constructor leaves the panel shown; hiding it here makes each activation start with the
    // list alone.
    panelGoods->hide();
    TListForm::FormActivate();
    // Offers only goods that aren't forbidden (g_jy=0) and leaves out the code 00000000. FormClose
    // closes this query again.
    Goods().Open(QStringLiteral("select * from jxc_goods where g_sn<>'00000000' and g_jy=0 order by g_sn"));
}

void TF_Khbj::FormClose()
{
    TListForm::FormClose();
    Goods().Close();
}

void TF_Khbj::btn_AddClick() { panelGoods->show(); }

void TF_Khbj::OpenQuotation(const QString& goodsSn, const QString& mode)
{
    // The guard is a named local so that it lives until the modal dialog has returned: the dialog
    // reads DialogValue not only when it opens but again when it checks and stores.
    TSlotGuard handOver(Comm::DialogValue, goodsSn);
    handOver.Set(Comm::EditMode, mode);
    ShowFormModal(FormInstance(F_Khbj_Sele));
}

void TF_Khbj::btnGoodsOKClick()
{
    // Without goods there is no current row to take a code from; the panel then stays open.
    if (Goods().IsEmpty())
        return;
    panelGoods->hide();
    OpenQuotation(Goods().FieldByName(QStringLiteral("g_sn")).AsString(), QStringLiteral("add"));
}

void TF_Khbj::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    panelGoods->hide();
    // The dialog takes price, note and id from the current row of Q_Khbj, so the list has to stay
    // on this row while the dialog is open.
    OpenQuotation(Query().FieldByName(QStringLiteral("g_sn")).AsString(), QStringLiteral("modi"));
}

void TF_Khbj::btn_DeleClick()
{
    // The empty check comes first, so the question is asked only when there is a row to delete.
    if (Query().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前客户报价吗！")))
        return;
    // Deletes by the quotation's own id, so other quotations for the same goods code stay.
    ExecSqlText(QStringLiteral("delete from jxc_khbj where id=?"), {Query().FieldByName(QStringLiteral("id")).AsInteger()});
    Query().Requery();
}

/*
 * Maintains the component lines of one product's bill inside a group box. Open stores the bill key
 * and operator, and Refresh reads the matching lines into Q_Plxx. The add, search and copy buttons
 * lay a goods list from Q_Goods1 over the grid, and the purpose chosen then decides whether a pick
 * copies a whole bill or opens the line dialog. Values reach that dialog through the slots of
 * Comm. Open has to run before the commands are used, because they work on the stored key.
 */
#include "GoodsBillPanel.h"
#include "TF_Spxxgl_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

// Both queries are references into the data module, so F_DataModule must exist before the panel is
// built and outlive it.
TGoodsBillPanel::TGoodsBillPanel(const TSettings& s, QWidget* parent)
    : QGroupBox(QStringLiteral("配料信息"), parent), settings(s), lines(F_DataModule->Q(QStringLiteral("Q_Plxx"))),
      goods(F_DataModule->Q(QStringLiteral("Q_Goods1")))
{
    setObjectName(QStringLiteral("gbPl"));
    auto* col = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    btnCopy = AddButton(row, "btnCopy", QStringLiteral("从现有成品复制"));
    btnImport = AddButton(row, "btnImport", QStringLiteral("导入"));
    btnExport = AddButton(row, "btnExport", QStringLiteral("导出"));
    btnAdd = AddButton(row, "btnAddPl", QStringLiteral("添加"));
    btnModi = AddButton(row, "btnModiPl", QStringLiteral("修改"));
    btnDele = AddButton(row, "btnDelePl", QStringLiteral("删除"));
    btnClear = AddButton(row, "btnClearPl", QStringLiteral("全清"));
    btnExport->setVisible(s.withExportAndClear);
    btnClear->setVisible(s.withExportAndClear);
    // The bill import is a window of the import library, registered by class name.
    btnImport->setEnabled(FormClassExists(QStringLiteral("TF_Spxxgl_PlImport")));
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("商品编号：")));
    tbill = new QLineEdit;
    tbill->setObjectName(QStringLiteral("tbill"));
    GuardText(tbill);
    row->addWidget(tbill);
    btnSearch = AddButton(row, "btnSearchPl", QStringLiteral("..."));
    col->addLayout(row);
    grid = new TDataGrid(lines);
    grid->setObjectName(QStringLiteral("cxGridPl"));
    QList<TGridColumn> columns{{QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), true, 110},
                               {QStringLiteral("g_name"), QStringLiteral("配料名称"), true, 160},
                               {QStringLiteral("dw_name"), QStringLiteral("单位"), true, 50},
                               {QStringLiteral("gg_name"), QStringLiteral("规格型号"), true, 90},
                               {QStringLiteral("pl_sl"), QStringLiteral("数量"), true, 70}};
    if (s.withWarehouse)
        columns.append({QStringLiteral("ck_name"), QStringLiteral("所在仓库"), true, 90});

    // The footers go by index: the caption under the component number, the count under the name
    // and the sum under the quantity at 4. The optional warehouse column is appended last so that
    // these indexes hold with or without it.
    columns[0].footer = TFooterKind::Text;
    columns[0].footerText = QStringLiteral("记录数：");
    columns[1].footer = TFooterKind::Count;
    columns[4].footer = TFooterKind::Sum;
    grid->SetColumns(columns);
    grid->SetFooterVisible(true);
    col->addWidget(grid, 1);

    // This frame is a child of the group box but in none of its layouts, which lets it cover the
    // grid; ShowGoodsPanel has to place it by hand.
    goodsPanel = new QFrame(this);
    goodsPanel->setObjectName(QStringLiteral("RzPanel_Goods"));
    goodsPanel->setFrameShape(QFrame::Box);
    goodsPanel->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(goodsPanel);
    goodsGrid = new TDataGrid(goods);
    goodsGrid->setObjectName(QStringLiteral("cxGridGoods"));
    goodsGrid->SetColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), true, 100},
                           {QStringLiteral("g_name"), QStringLiteral("商品名称"), true, 160},
                           {QStringLiteral("gg_name"), QStringLiteral("规格型号"), true, 90},
                           {QStringLiteral("dw_name"), QStringLiteral("单位"), true, 50}});
    panel->addWidget(goodsGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = AddButton(buttons, "btnGoodsOK", QStringLiteral("确定(F5)"));
    QPushButton* exit = AddButton(buttons, "btnGoodsExit", QStringLiteral("退出(Esc)"));
    panel->addLayout(buttons);
    goodsPanel->hide();

    connect(btnAdd, &QPushButton::clicked, this, [this] { ShowGoodsPanel(QStringLiteral("0")); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { ShowGoodsPanel(QStringLiteral("0")); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { ShowGoodsPanel(QStringLiteral("1")); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { btnModiClick(); });
    connect(btnDele, &QPushButton::clicked, this, [this] { btnDeleClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (HasLines())
            ExportGridWithDialog(*grid, this);
    });
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btnModiClick(); });
    connect(goodsGrid, &TDataGrid::RowDoubleClicked, this, [this] { PickGoods(); });
    connect(ok, &QPushButton::clicked, this, [this] { PickGoods(); });
    connect(exit, &QPushButton::clicked, this, [this] { HideGoodsPanel(); });
    // textEdited fires for typing only, not for text set by the program. Typing opens the list for
    // adding if it is hidden; if it is already open for copying, that purpose stays and only the
    // filter changes.
    connect(tbill, &QLineEdit::textEdited, this, [this] {
        if (!goodsPanel->isVisible())
            ShowGoodsPanel(QStringLiteral("0"));
        FilterGoods();
    });
}

void TGoodsBillPanel::Open(const QString& key, const QString& op)
{
    billKey = key;
    operatorName = op;
    Refresh();
}

void TGoodsBillPanel::Refresh()
{
    // Each variant ends the select list and supplies the from clause, so it must directly follow
    // the last column; the warehouse one starts with a comma for its extra column. The left joins
    // keep a line whose goods or warehouse record is absent.
    const QString warehouse = settings.withWarehouse
        ? QStringLiteral(",c.ck_name from jxc_plxx a left join jxc_goods b on a.pl_gsn=b.g_sn "
                         "left join jxc_ckxx c on a.ck_sn=c.ck_sn")
        : QStringLiteral(" from jxc_plxx a left join jxc_goods b on a.pl_gsn=b.g_sn");
    // Parameters are bound in the order of the question marks. With an operator the condition
    // reads "a.g_sn=? and a.a_name=?" and takes the key, then the operator; with an empty operator
    // only the key is bound and the lines of all operators appear.
    QVariantList params{billKey};
    QString where = QStringLiteral(" where a.g_sn=?");
    if (!operatorName.isEmpty()) {
        where += QStringLiteral(" and a.a_name=?");
        params << operatorName;
    }
    lines.Open(QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name") + warehouse + where
                   + QStringLiteral(" order by a.id"),
               params);
}

void TGoodsBillPanel::Close()
{
    lines.Close();
    goods.Close();
    goodsPanel->hide();
}

// Active is asked first, so a closed query counts as having no lines.
bool TGoodsBillPanel::HasLines() const { return lines.Active() && !lines.IsEmpty(); }

void TGoodsBillPanel::ShowGoodsPanel(const QString& p)
{
    purpose = p;
    const QString common = QStringLiteral("select g_sn,g_name,gg_name,dw_name,g_jm from jxc_goods where g_sn<>'00000000' "
                                          "and g_jy=0 ");
    // Purpose "1" offers goods with g_tssp set as copy sources; any other value offers goods not
    // yet on this bill. The null test in the subquery matters: if it returned A and null, "B not
    // in (A, null)" would be unknown in SQL, and no goods would be listed at all.
    if (purpose == QLatin1String("1"))
        goods.Open(common + QStringLiteral("and g_tssp<>0 order by g_sn"));
    else
        goods.Open(common + QStringLiteral("and g_sn not in (select pl_gsn from jxc_plxx where g_sn=? and "
                                           "pl_gsn is not null) order by g_sn"),
                   {billKey});
    // Computed on each opening because the group box may have been resized. At 600 by 400 the
    // frame is 580 by 350 at (10, 40), which leaves the button row free and a margin of 10 at the
    // sides and bottom.
    goodsPanel->setGeometry(10, 40, width() - 20, height() - 50);
    goodsPanel->show();
    goodsPanel->raise();
    // Text already standing in the search edit applies to the newly opened list too.
    FilterGoods();
}

void TGoodsBillPanel::FilterGoods()
{
    goodsGrid->SetQuickFilter(tbill->text().trimmed(),
                              {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")});
}

void TGoodsBillPanel::HideGoodsPanel()
{
    purpose = QStringLiteral("0");
    goodsPanel->hide();
}

void TGoodsBillPanel::PickGoods()
{
    // The double click and the OK button both come here, also when the filter or the query leaves
    // no row to pick.
    if (!goods.Active() || goods.IsEmpty())
        return;
    goodsPanel->hide();
    const QString chosen = goods.FieldByName(QStringLiteral("g_sn")).AsString();
    if (purpose == QLatin1String("1")) {
        // The picked product is the source and the open bill the target; the lines are then reread
        // to show the copies.
        CopyBill(chosen, billKey, settings.withWarehouse);
        Refresh();
        purpose = QStringLiteral("0");
        return;
    }
    OpenLineDialog(QStringLiteral("add"), chosen);
}

void TGoodsBillPanel::OpenLineDialog(const QString& mode, const QString& componentSn)
{
    // The guards need names: an unnamed one would be destroyed at the end of its statement and
    // clear its slot before the dialog opens. They last until the modal call has returned.
    const TSlotGuard edit(Comm::EditMode, mode);
    const TSlotGuard value(Comm::DialogValue, componentSn);
    Comm::ModeFlag = billKey; // the window holds its bill key there while it is open
    TF_Spxxgl_Sele& dialog = FormInstance(F_Spxxgl_Sele);
    // The dialog instance is reused, so productSn is assigned on every opening; without a callback
    // it becomes empty instead of keeping the value of an earlier use.
    dialog.productSn = productSn ? productSn() : QString();
    ShowFormModal(dialog);
}

void TGoodsBillPanel::btnImportClick()
{
    Comm::ModeFlag = billKey;
    ShowFormModal(QStringLiteral("TF_Spxxgl_PlImport"));
    // The lines are reread whatever the import window returned.
    Refresh();
}

void TGoodsBillPanel::btnModiClick()
{
    if (HasLines())
        OpenLineDialog(QStringLiteral("modi"), lines.FieldByName(QStringLiteral("pl_gsn")).AsString());
}

void TGoodsBillPanel::btnDeleClick()
{
    // The order spares the user a question when there is no line to delete.
    if (!HasLines() || !AskYesNo(QStringLiteral("您确定要删除当前选中的配料吗！")))
        return;
    // The line's own id is used, so just this row goes and not others with the same component
    // number.
    DeleteBillLine(lines.FieldByName(QStringLiteral("id")).AsInteger());
    Refresh();
}

void TGoodsBillPanel::btnClearClick()
{
    if (!HasLines() || !AskYesNo(QStringLiteral("您的操作将删除当前产品的全部配料，确认吗？")))
        return;
    // Key and operator are the same pair that Refresh selects by, so with an operator set the
    // clearing is asked for that operator's lines.
    ClearBill(billKey, operatorName);
    Refresh();
}

/*
 * Lists stock rows whose quantity and ledger balance disagree, and leads from there to the windows
 * that repair them. The grid, the search and Listed share one named query of the data module:
 * btnSearch1Click refills it, the grid shows it, and the synchronisation and export buttons test
 * it before they act. FormActivate resets the filters and runs the search, so the list is fresh at
 * each activation.
 */
#include "TF_kccx_Hd.h"
#include "TF_Kccx_Js.h"
#include "TF_Kccx_Tb.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QVBoxLayout>

namespace {

// The constructor binds the grid to this query, so F_DataModule must exist before the window is
// created. Opening Q_GhsDjFk for another purpose would replace the rows shown here.
TQuery& CheckList() { return F_DataModule->Q(QStringLiteral("Q_GhsDjFk")); }

TGridColumn Col(const char* field, const char* caption, int width = 80, bool visible = true)
{
    return TGridColumn{QLatin1String(field), QString::fromUtf8(caption), visible, width};
}

} // namespace

TF_kccx_Hd::TF_kccx_Hd(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_kccx_Hd"));
    setWindowTitle(QStringLiteral("库存核对"));
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, "btn_Cxjs", QStringLiteral("重新计算")), &QPushButton::clicked, this,
            [this] { btn_CxjsClick(); });
    connect(AddButton(buttons, "btnKchd", QStringLiteral("库存同步")), &QPushButton::clicked, this,
            [this] { btnKchdClick(); });
    connect(AddButton(buttons, "btn_Export", QStringLiteral("导出")), &QPushButton::clicked, this,
            [this] { btn_ExportClick(); });
    connect(AddButton(buttons, "btn_Exit", QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(new QLabel(QStringLiteral("说明：")));
    for (const char* text : {"下表中列出的是库存数量与进销存统计表中的结存数量不符的信息。",
                             "出现库存数量不符的信息时，可以通过重新计算功能，重新计算进销存统计表的结存数量。",
                             "重新计算后库存数量仍然不符时，可以使用库存同步功能进行库存调整。"})
        column->addWidget(new QLabel(QString::fromUtf8(text)));
    auto* bar = new QHBoxLayout;
    tKey = new QLineEdit;
    tKey->setObjectName(QStringLiteral("tKey"));
    GuardText(tKey);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    bar->addWidget(new QLabel(QStringLiteral("请输入商品名称或编号或规格颜色或仓库名称：")));
    bar->addWidget(tKey, 1);
    bar->addWidget(new QLabel(QStringLiteral("当前仓库：")));
    bar->addWidget(comCk);
    connect(AddButton(bar, "btnSearch1", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            [this] { btnSearch1Click(); });
    column->addLayout(bar);
    cxGrid1 = new TDataGrid(CheckList());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetAutoWidth(true);
    // The record count stands under the first column; the two quantity columns carry sums, which
    // btnSearch1Click has recomputed after each search.
    TGridColumn number = Col("g_sn", "商品编号", 90);
    number.footer = TFooterKind::Count;
    number.footerText = QStringLiteral("记录数：");
    TGridColumn stock = Col("kc_sl", "当前库存");
    stock.footer = TFooterKind::Sum;
    TGridColumn balance = Col("gl_kc", "结存数量");
    balance.footer = TFooterKind::Sum;
    // The last four columns are hidden. Listed reads ck_sn and gl_kczje from the query itself, so
    // it does not depend on a column showing them.
    cxGrid1->SetColumns({number, Col("g_name", "商品名称", 150), Col("dw_name", "单位", 50), Col("gg_name", "规格型号"),
                         Col("color_name", "颜色", 60), Col("ck_name", "所在仓库"), stock, balance,
                         Col("g_jm", "g_jm", 60, false), Col("g_pjjj", "g_pjjj", 60, false),
                         Col("ck_sn", "ck_sn", 60, false), Col("gl_kczje", "gl_kczje", 60, false)});
    column->addWidget(cxGrid1, 1);
    resize(900, 560);
}

void TF_kccx_Hd::FormActivate()
{
    // The quantity columns and their sums read as the stock query's do, in
    // the decimals set now.
    for (const QString field : {QStringLiteral("kc_sl"), QStringLiteral("gl_kc")})
        SetQtyColumnFormat(*cxGrid1, field);
    // The key and the warehouse box must be set before the search, because btnSearch1Click reads
    // both.
    tKey->clear();
    FillWarehouseCombo(comCk);
    btnSearch1Click();
}

void TF_kccx_Hd::btnSearch1Click()
{
    // The warehouse goes in by the key behind the chosen entry, not by its shown name. The values
    // travel beside the statement as parameters.
    const TSqlText sql = StockCheckSql(tKey->text(), GetCxComboKey(comCk, comCk->currentIndex()));
    OpenQuery(CheckList(), sql.sql, sql.params);
    cxGrid1->UpdateSummaries();
}

// Unlike the synchronisation and the export, the recalculation opens whatever the list holds, even
// when it is empty.
void TF_kccx_Hd::btn_CxjsClick() { ShowFormModal(FormInstance(F_Kccx_Js)); }

void TF_kccx_Hd::btnKchdClick()
{
    // Active is tested first, so IsEmpty is not asked of a closed query. With no differences
    // listed the synchronisation window stays shut.
    if (CheckList().Active() && !CheckList().IsEmpty())
        ShowFormModal(FormInstance(F_Kccx_Tb));
}

void TF_kccx_Hd::btn_ExportClick()
{
    if (CheckList().Active() && !CheckList().IsEmpty())
        ExportGridWithDialog(*cxGrid1, this);
}

// Walks the rows by number in the query's order and returns one entry per row; a closed query
// gives an empty list. A number cell that does not convert counts as 0.
std::vector<TStockDifference> TF_kccx_Hd::Listed() const
{
    std::vector<TStockDifference> list;
    TQuery& q = CheckList();
    if (!q.Active())
        return list;
    for (int r = 0; r < q.RecordCount(); ++r) {
        auto text = [&](const char* f) { return q.CellText(r, q.FieldIndex(QLatin1String(f))); };
        auto number = [&](const char* f) { return q.CellValue(r, q.FieldIndex(QLatin1String(f))).toDouble(); };
        // Filled by position: goods, warehouse, warehouse name, stock quantity, balance quantity,
        // balance amount. The order must follow the members of TStockDifference, as two swapped
        // numbers would still compile.
        list.push_back({text("g_sn"), text("ck_sn"), text("ck_name"), number("kc_sl"), number("gl_kc"),
                        number("gl_kczje")});
    }
    return list;
}

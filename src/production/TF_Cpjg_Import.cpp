/*
 * Finds production plan lines and carries a chosen plan over into the assembly window. Search()
 * reads the date range and the key text, opens the plan line query and then refreshes the
 * materials of the current line; moving to another line refreshes them again. The grids and the
 * methods share the queries that Plans() and Materials() fetch from the data module, so the
 * current row of the upper grid is what ShowMaterials() and Import() act on. Import() passes on
 * the plan number, fills the assembly window from the answer and closes this one.
 */
#include "TF_Cpjg_Import.h"
#include "PlanBook.h"
#include "TF_Cpjg.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Cpjg_Import* F_Cpjg_Import = nullptr;

TF_Cpjg_Import::TF_Cpjg_Import(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjg_Import"));
    setWindowTitle(QStringLiteral("生产计划单导入"));
    resize(1000, 680);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    dates = new TDateRangeBar(QStringLiteral("开单日期："));
    dates->SetWholeMonth(true);
    // The date bar starts the same Search() as the button, Enter in tKey and F2, so a change to
    // the search belongs there and not in a handler.
    dates->SetSearch([this] { Search(); });
    bar->addWidget(dates);
    bar->addWidget(new QLabel(QStringLiteral("单号或产品信息：")));
    tKey = new QLineEdit;
    tKey->setObjectName(QStringLiteral("tKey"));
    GuardText(tKey);
    bar->addWidget(tKey, 1);
    btnSearch1 = AddButton(bar, "btnSearch1", QStringLiteral("查询(F2)"));
    col->addLayout(bar);
    cxGrid13View = new TDataGrid(Plans());
    cxGrid13View->setObjectName(QStringLiteral("cxGrid13"));
    cxGrid13View->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("计划单号"), 110),
                              Column(QStringLiteral("jg_ddh"), QStringLiteral("订单号"), 90),
                              Column(QStringLiteral("g_sn"), QStringLiteral("产品编号"), 80),
                              Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 120),
                              Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
                              SumColumn(QStringLiteral("jg_sl"), QStringLiteral("计划数"), 70),
                              SumColumn(QStringLiteral("jg_scsl"), QStringLiteral("已加工数"), 70),
                              Column(QStringLiteral("jg_jhrq"), QStringLiteral("交货日期"), 80),
                              Column(QStringLiteral("jg_rq"), QStringLiteral("开单日期"), 80),
                              Column(QStringLiteral("de_name"), QStringLiteral("部门名称"), 70),
                              Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60),
                              Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60),
                              Column(QStringLiteral("jg_note"), QStringLiteral("备注"), 90)});
    cxGrid13View->SetAutoWidth(true);
    col->addWidget(cxGrid13View, 3);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("产品配料信息：")));
    lg_name1 = new QLabel;
    lg_name1->setObjectName(QStringLiteral("lg_name1"));
    caption->addWidget(lg_name1, 1);
    col->addLayout(caption);
    cxGrid14View = new TDataGrid(Materials());
    cxGrid14View->setObjectName(QStringLiteral("cxGrid14"));
    cxGrid14View->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 90),
                              Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 130),
                              Column(QStringLiteral("pl_sl"), QStringLiteral("单位配料"), 70),
                              SumColumn(QStringLiteral("pl_zsl"), QStringLiteral("配料总数量"), 80),
                              SumColumn(QStringLiteral("pl_jgzsl"), QStringLiteral("已加工数"), 70),
                              SumColumn(QStringLiteral("g_kc"), QStringLiteral("当前库存"), 70),
                              Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
                              Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70),
                              Column(QStringLiteral("g_bz"), QStringLiteral("备注"), 90)});
    cxGrid14View->SetAutoWidth(true);
    col->addWidget(cxGrid14View, 2);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btn_ChaKan = AddButton(row, "btn_ChaKan", QStringLiteral("单据导入"));
    btn_Export = AddButton(row, "btn_Export", QStringLiteral("导出"));
    btn_Exit = AddButton(row, "btn_Exit", QStringLiteral("退出"));
    col->addLayout(row);
    connect(btnSearch1, &QPushButton::clicked, this, [this] { Search(); });
    connect(tKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    // Search() also calls ShowMaterials() directly, so the lower grid does not depend on this
    // signal when a search finds no rows.
    connect(cxGrid13View, &TDataGrid::CurrentRowChanged, this, [this] { ShowMaterials(); });
    connect(btn_ChaKan, &QPushButton::clicked, this, [this] { Import(); });
    connect(btn_Export, &QPushButton::clicked, this, [this] {
        if (!Plans().IsEmpty())
            ExportGridWithDialog(*cxGrid13View, this);
    });
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    Keys().Add(Qt::Key_F2, [this] { Search(); });
}

// Fetches the query by name on each call instead of keeping a pointer. The constructor hands it to
// the grid, and later calls open, read and close it, so the grid and the methods must go on using
// the same name.
TQuery& TF_Cpjg_Import::Plans() { return F_DataModule->Q(QStringLiteral("Q_Plan3")); }
TQuery& TF_Cpjg_Import::Materials() { return F_DataModule->Q(QStringLiteral("Q_Plan4")); }

void TF_Cpjg_Import::FormActivate()
{
    // The range and the key are reset before Search(), which reads both; a key left from the last
    // visit would otherwise narrow the first list.
    dates->SetRange(WholeMonthRange(TDateRangeBar::Today()));
    tKey->clear();
    Search();
    for (const char* qty : {"jg_sl", "jg_scsl"})
        SetQtyColumnFormat(*cxGrid13View, QLatin1String(qty));
    for (const char* qty : {"pl_sl", "pl_zsl", "pl_jgzsl", "g_kc"})
        SetQtyColumnFormat(*cxGrid14View, QLatin1String(qty));
}

void TF_Cpjg_Import::Search()
{
    const TDateRange range = dates->Range();
    // Blanks around the key are cut, so a key made up of spaces searches like an empty one.
    const TSqlText sql = ApprovedPlanLinesSql(range.from, range.to, tKey->text().trimmed());
    OpenQuery(Plans(), sql.sql, sql.params);
    ShowMaterials();
}

void TF_Cpjg_Import::ShowMaterials()
{
    // Cleared first, so that the early return below does not leave the name of a product from the
    // former list.
    lg_name1->clear();
    // Active() is tested before IsEmpty(), so a closed query is not asked for its rows. Without a
    // current plan line the materials are closed as well, or the lower grid would go on showing
    // those of the former line.
    if (!Plans().Active() || Plans().IsEmpty()) {
        Materials().Close();
        return;
    }
    lg_name1->setText(Plans().FieldByName(QStringLiteral("g_name")).AsString());
    // The plan number alone would not single out the selected line's product. With plan P holding
    // products A and B, selecting B passes (P, B).
    const TSqlText sql = PlanMaterialLinesSql(Plans().FieldByName(QStringLiteral("gl_djh")).AsString(),
                                              Plans().FieldByName(QStringLiteral("g_sn")).AsString());
    OpenQuery(Materials(), sql.sql, sql.params);
}

void TF_Cpjg_Import::Import()
{
    if (!Plans().Active() || Plans().IsEmpty())
        return;
    // The product of the selected line is not passed on: the line serves to pick its plan.
    const QString plan = Plans().FieldByName(QStringLiteral("gl_djh")).AsString();
    if (!AskYesNo(QStringLiteral("您的操作将单据“") + plan + QStringLiteral("”导入到产品加工单中，\r\n\r\n确认吗？")))
        return;
    TF_Cpjg& window = FormInstance(F_Cpjg);
    // The import is dated with the assembly window's document date, not with a date of the plan,
    // which is why that window is fetched first.
    const TStockSaved imported = ImportPlanIntoAssembly(plan, window.DocDate());
    // The assembly window's fields are filled after this check, so a refusal leaves them as they
    // were and this window open on the same selection.
    if (!imported.refusal.isEmpty()) {
        ShowMsg(imported.refusal);
        return;
    }
    const TPlanParties parties = PlanParties(plan);
    // A name the window's lists do not hold leaves its field empty, and the save asks for it.
    window.comDept->setCurrentIndex(window.comDept->findText(parties.deptName));
    window.comUser->setCurrentIndex(window.comUser->findText(parties.userName));
    // The new number goes into the header before the lines are opened for DocNo() and the buttons
    // are set.
    window.gldjh->setText(imported.number);
    window.openGridViewData(window.DocNo());
    window.setButtons();
    accept();
}

void TF_Cpjg_Import::FormClose()
{
    // The queries come from the data module and are not owned here, so they are closed rather than
    // deleted. FormActivate() opens them again through Search().
    Plans().Close();
    Materials().Close();
}

#include "TF_Cpjg_Import.h"
#include "TF_Cpjg.h"
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "documentwindow/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryViewTab.h"
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Cpjg_Import* F_Cpjg_Import = nullptr;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

const TQueryTabSpec& PlansTab()
{
    static const TQueryTabSpec spec{
        "cxTab1", S("生产计划单"), S("开单日期："), "tdate1", "tdate2", S("单号或产品信息："), "tKey", QString(), "", {},
        {{"rPlan", S("计划单"), QStringLiteral("Q_Plan3"),
          {CountColumn(QStringLiteral("gl_djh"), S("计划单号"), 110), Column(QStringLiteral("jg_ddh"), S("订单号"), 80),
           Column(QStringLiteral("g_sn"), S("产品编号"), 80), Column(QStringLiteral("g_name"), S("产品名称"), 120),
           Column(QStringLiteral("dw_name"), S("单位"), 50), SumColumn(QStringLiteral("jg_sl"), S("计划数"), 70),
           SumColumn(QStringLiteral("jg_scsl"), S("已加工数"), 70), Column(QStringLiteral("jg_jhrq"), S("交货日期"), 80),
           Column(QStringLiteral("jg_rq"), S("开单日期"), 80), Column(QStringLiteral("de_name"), S("部门名称"), 80),
           Column(QStringLiteral("u_name"), S("经办人"), 60), Column(QStringLiteral("a_name"), S("操作员"), 60),
           Column(QStringLiteral("jg_note"), S("备注"), 100)},
          [](const TViewFilters& f) {
              TSqlText t;
              t.Add(QStringLiteral("select a.*,b.jg_rq,b.jg_jhrq,b.de_sn,b.jg_note,b.jg_ddh,d.u_name,c.de_name,e.g_name,"
                                   "e.dw_name,e.gg_name,e.color_name from jxc_planlb a join jxc_plan b on a.gl_djh=b.gl_djh "
                                   "join jxc_dept c on b.de_sn=c.de_sn join jxc_user d on b.u_sn=d.u_sn join jxc_goods e on "
                                   "a.g_sn=e.g_sn where b.jg_status=1"));
              t.Add(DateRangeClause(QStringLiteral("b.jg_rq"), f.from, f.to));
              t.Add(KeywordClause({QStringLiteral("b.gl_djh"), QStringLiteral("b.jg_ddh"), QStringLiteral("e.g_sn"),
                                   QStringLiteral("e.g_name"), QStringLiteral("e.g_jm")},
                                  f.keyword));
              return t.Add(QStringLiteral(" order by a.gl_djh desc,a.g_sn"));
          },
          QString(), QString(), QStringLiteral("Q_Plan4"),
          {CountColumn(QStringLiteral("pl_gsn"), S("配料编号"), 80), Column(QStringLiteral("g_name"), S("配料名称"), 120),
           Column(QStringLiteral("pl_sl"), S("单位配料"), 70), SumColumn(QStringLiteral("pl_zsl"), S("配料总数量"), 80),
           SumColumn(QStringLiteral("pl_jgzsl"), S("已加工数"), 70), SumColumn(QStringLiteral("g_kc"), S("当前库存"), 70),
           Column(QStringLiteral("dw_name"), S("单位"), 50), Column(QStringLiteral("gg_name"), S("规格型号"), 80),
           Column(QStringLiteral("pl_note"), S("备注"), 100)},
          [](const TViewFilters&, TQuery& m) {
              // The materials listed with their stock in their own warehouse, also without a stock row.
              return TSqlText{QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.kc_sl as g_kc,b.g_bz "
                                             "from jxc_planpl a join jxc_goods b on a.pl_gsn=b.g_sn left join jxc_kcsp c on "
                                             "a.ck_sn=c.ck_sn and a.pl_gsn=c.g_sn where a.gl_djh=? and a.g_sn=? "
                                             "order by a.id"),
                              {m.FieldByName(QStringLiteral("gl_djh")).Value(), m.FieldByName(QStringLiteral("g_sn")).Value()}};
          },
          [](TQuery& m) -> QString { return S("产品配料信息：") + m.FieldByName(QStringLiteral("g_name")).AsString(); }}}};
    return spec;
}

// The first day of the month to its last.
TDateRange WholeMonth(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

} // namespace

TF_Cpjg_Import::TF_Cpjg_Import(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjg_Import"));
    setWindowTitle(QStringLiteral("生产计划单导入"));
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    plans = new TQueryViewTab(PlansTab(), *this);
    col->addWidget(plans);
    plans->findChild<QPushButton*>(QStringLiteral("btn_Prin"))->hide();
    plans->radios.front()->hide();
    btn_ChaKan = new QPushButton(QStringLiteral("单据导出"));
    btn_ChaKan->setObjectName(QStringLiteral("btn_ChaKan"));
    plans->ButtonRow()->insertWidget(0, btn_ChaKan);
    connect(btn_ChaKan, &QPushButton::clicked, this, [this] { Import(); });
    Keys().Add(Qt::Key_F2, [this] { plans->Search(); });
}

void TF_Cpjg_Import::FormActivate()
{
    plans->Reset(0);
    plans->dates->SetRange(WholeMonth(TDateRangeBar::Today()));
    plans->Search();
    for (TDataGrid* grid : {plans->grids.front(), plans->detailGrids.front()})
        for (const char* qty : {"jg_sl", "jg_scsl", "pl_sl", "pl_zsl", "pl_jgzsl", "g_kc"})
            if (grid->ColumnIndex(QLatin1String(qty)) >= 0)
                SetQtyColumnFormat(*grid, QLatin1String(qty));
}

void TF_Cpjg_Import::Import()
{
    TQuery& list = plans->Result();
    if (list.IsEmpty())
        return;
    const QString plan = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    if (!AskYesNo(QStringLiteral("您的操作将单据“") + plan + QStringLiteral("”导入到产品加工单中，\r\n\r\n确认吗？")))
        return;
    TF_Cpjg& window = FormInstance(F_Cpjg);
    TQuery& names = OpenSelect(QStringLiteral("select c.de_name,d.u_name from jxc_plan a join jxc_dept c on a.de_sn=c.de_sn "
                                              "join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                               {plan});
    window.comDept->setCurrentIndex(window.comDept->findText(names.Fields(0).AsString()));
    window.comUser->setCurrentIndex(window.comUser->findText(names.Fields(1).AsString()));
    names.Close();
    const QString number = ImportPlanIntoAssembly(plan, window.DocNo(), window.DocDate());
    if (number.isEmpty()) {
        ShowMsg(QStringLiteral("单据") + plan + QStringLiteral("不是已审核的计划单，不能导入！"));
        return;
    }
    window.gldjh->setText(number);
    window.openGridViewData(number);
    window.setButtons();
    accept();
}

void TF_Cpjg_Import::FormClose() { plans->CloseQueries(); }

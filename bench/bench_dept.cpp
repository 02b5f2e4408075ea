#include "BenchRows.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "datalayer/Comm.h"
#include "datalayer/Connection.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockPostings.h"
#include "datalayer/Transaction.h"
#include "documentwindow/StockPicker.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/KeyedCombo.h"
#include "kit/WindowRegistry.h"
#include "stock/DeptAwaitingTab.h"
#include "stock/DeptFilterBar.h"
#include "stock/DeptIssueLinesTab.h"
#include "stock/StockForms.h"
#include "stock/TF_Bmly.h"
#include "stock/TF_Bmth.h"
#include "stock/TF_Bmth_Add.h"
#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <functional>

// Department issues and returns on the shared generator's books (a stock
// ledger of 1,000,000 rows, 5 warehouses), grown to 50,000 goods held in the
// main warehouse, and 20,000 approved issues of 10 lines (200,000 issue
// lines) to 5 departments, of which nine lines in ten were written off or
// returned.

namespace {

constexpr int kGoods = 50000;
constexpr int kIssues = 20000;
constexpr int kLinesPerIssue = 10;
constexpr int kDepartments = 5;
constexpr int kLines = 1000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }
QString DepartmentSn(int i) { return QString::number(200001 + i % kDepartments); }

class TDeptBench {
public:
    TDeptBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        InsertRows(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn,g_jy,"
                                  "dw_name,gg_name) values (?,?,?,5,9,0,0,0,0,'1000',0,'个','')"),
                   TRealisticBooks::kGoods, kGoods, [](int g) {
                       return QVariantList{GoodsSn(g), QString(QStringLiteral("商品") + QString::number(g)), GoodsSn(g)};
                   });
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
        ExecSqlText(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g_sn,?,0,5,0 "
                                   "from jxc_goods where g_sn not in (select g_sn from jxc_kcsp where ck_sn=?)"),
                    {TRealisticBooks::kMainWarehouse, TRealisticBooks::kMainWarehouse});
        InsertRows(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,?)"), 0, kDepartments, [](int d) {
            return QVariantList{DepartmentSn(d), QString(QStringLiteral("车间") + QString::number(d))};
        });
        InsertRows(QStringLiteral("insert into jxc_bmlyd (gl_djh,ck_sn,de_sn,ly_rq,ly_zje,ly_checker,ly_chkrq,ly_status,u_sn,"
                                  "ly_note,ly_flag,a_name) values (?,?,?,?,50,'admin',?,1,'100001','',1,'admin')"),
                   0, kIssues, [](int i) {
                       return QVariantList{QString(QStringLiteral("LYH") + QString::number(i)), TRealisticBooks::kMainWarehouse,
                                           DepartmentSn(i), HistoryDate(i), HistoryDate(i)};
                   });
        InsertRows(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_hhsl,ly_qxsl,ly_dj,ly_zje,ly_flag,gl_djh2,"
                                  "t_ph,a_name) values (?,?,2,0,?,5,10,1,'','','admin')"),
                   0, kIssues * kLinesPerIssue, [](int i) {
                       return QVariantList{QString(QStringLiteral("LYH") + QString::number(i / kLinesPerIssue)),
                                           GoodsSn(i * 7 % kGoods), i % 10 == 0 ? 0 : 2};
                   });
        ExecSqlText(QStringLiteral("update jxc_bmlysp set id2=id where gl_djh like 'LYH%'"));
        tx.Commit();
        RegisterStockForms();
        issueWindow = &FormInstance(F_Bmly);
        returnWindow = &FormInstance(F_Bmth);
        for (QDialog* w : {static_cast<QDialog*>(issueWindow), static_cast<QDialog*>(returnWindow)}) {
            w->resize(1024, 768);
            ActivateForm(*w);
        }
        returnWindow->comDept->setCurrentIndex(IndexOfKey(returnWindow->comDept, DepartmentSn(0)));
    }

    // A pending issue of 1,000 lines out of the main warehouse.
    QString WriteIssue()
    {
        const QString number = QStringLiteral("LY") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))
            + QString::number(++serial);
        TTransaction tx;
        ExecSqlText(QStringLiteral("insert into jxc_bmlyd (gl_djh,ck_sn,de_sn,ly_rq,ly_zje,ly_checker,ly_chkrq,ly_status,"
                                   "u_sn,ly_note,ly_flag,a_name) values (?,?,?,?,5000,'','',0,'100001','',1,'admin')"),
                    {number, TRealisticBooks::kMainWarehouse, DepartmentSn(0), TRealisticBooks::Today()});
        InsertRows(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,gl_djh2,t_ph,a_name) "
                                  "values (?,?,1,5,5,1,'','','admin')"),
                   0, kLines, [&number](int i) { return QVariantList{number, GoodsSn(i * 13 % kGoods)}; });
        tx.Commit();
        return number;
    }

    TYesPrompt prompt;
    TF_Bmly* issueWindow = nullptr;
    TF_Bmth* returnWindow = nullptr;
    int serial = 10000;
};

TDeptBench& Bench()
{
    static TDeptBench bench;
    return bench;
}

void BM_Approve1000LineIssue(benchmark::State& state)
{
    TDeptBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = b.WriteIssue();
        state.ResumeTiming();
        if (!ApproveStockDocument(DeptIssueKind(), number))
            state.SkipWithError("not approved");
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve1000LineIssue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReturnPickerListsADepartmentsOutstandingLines(benchmark::State& state)
{
    Bench();
    TF_Bmth_Add& picker = FormInstance(F_Bmth_Add);
    picker.resize(1024, 768);
    Comm::DocContext = QStringLiteral("bmth");
    for (auto _ : state) {
        picker.FormActivate();
        picker.cxGridView->grab();
    }
    state.counters["rows"] = double(picker.Goods().RecordCount());
}
BENCHMARK(BM_ReturnPickerListsADepartmentsOutstandingLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AwaitingIssuesAllTime(benchmark::State& state)
{
    TDeptAwaitingTab& tab = *Bench().returnWindow->awaitingTab;
    for (auto _ : state) {
        tab.filters->dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        tab.Search();
        tab.grab();
    }
    state.counters["rows"] = double(tab.Issues().RecordCount());
}
BENCHMARK(BM_AwaitingIssuesAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IssueLinesAllTime(benchmark::State& state)
{
    TDeptIssueLinesTab& tab = *Bench().issueWindow->linesTab;
    for (auto _ : state) {
        tab.filters->dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        tab.Search();
        tab.grab();
    }
    state.counters["rows"] = double(tab.Lines().RecordCount());
}
BENCHMARK(BM_IssueLinesAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}

/*
 * Times the approval of a department issue, the filling of the return picker, and the
 * awaiting-issues and issue-lines tabs over all time. One TDeptBench, built on the first call of
 * Bench(), fills the tables in a single transaction and then opens the issue and return windows.
 * The benchmarks share those books and windows and the Comm globals, so what one leaves behind is
 * still there for the next. The timed loops sit in the shared Measure helpers, which get a window,
 * a tab or a callback from here.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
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
// Takes a department index or an issue index: the remainder maps both to 200001 to 200005. Issue 7
// goes to 200003, and each department gets 4,000 of the 20,000 issues.
QString DepartmentSn(int i) { return QString::number(200001 + i % kDepartments); }

class TDeptBench {
public:
    TDeptBench()
    {
        RealisticBooks();
        // The address of a member is handed out, so this object must stay in place while windows
        // are in use; the static in Bench() sees to that.
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        GrowStockGoods(kGoods);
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
        // The insert leaves id to the database, so id2 can only be copied from it afterwards.
        ExecSqlText(QStringLiteral("update jxc_bmlysp set id2=id where gl_djh like 'LYH%'"));
        tx.Commit();
        RegisterStockForms();
        issueWindow = &FormInstance(F_Bmly);
        returnWindow = &FormInstance(F_Bmth);
        OpenAtOperatorSize(*issueWindow);
        OpenAtOperatorSize(*returnWindow);
        // The same department WriteIssue uses; it stays selected for the picker benchmark.
        returnWindow->comDept->setCurrentIndex(IndexOfKey(returnWindow->comDept, DepartmentSn(0)));
    }

    // A pending issue of 1,000 lines out of the main warehouse.
    QString WriteIssue()
    {
        const QString number = NextDocumentNumber(QStringLiteral("LY"), serial);
        // Status 0 and an empty checker set this issue apart from the approved history. The header
        // total of 5,000 is 1,000 lines of 1 at price 5, written as a literal, so it has to change
        // along with kLines.
        WritePendingDocument(number,
                             QStringLiteral("insert into jxc_bmlyd (gl_djh,ck_sn,de_sn,ly_rq,ly_zje,ly_checker,ly_chkrq,"
                                            "ly_status,u_sn,ly_note,ly_flag,a_name) "
                                            "values (?,?,?,?,5000,'','',0,'100001','',1,'admin')"),
                             {TRealisticBooks::kMainWarehouse, DepartmentSn(0), TRealisticBooks::Today()},
                             QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,gl_djh2,t_ph,"
                                            "a_name) values (?,?,1,5,5,1,'','','admin')"),
                             kLines, kGoods);
        return number;
    }

    TYesPrompt prompt;
    TF_Bmly* issueWindow = nullptr;
    TF_Bmth* returnWindow = nullptr;
    int serial = 10000;
};

// Every benchmark calls this before its timed loop, so the costly build is not measured, and a
// filtered run of a single benchmark still finds its books.
TDeptBench& Bench()
{
    static TDeptBench bench;
    return bench;
}

void BM_Approve1000LineIssue(benchmark::State& state)
{
    TDeptBench& b = Bench();
    // A callback instead of a fixed number lets the helper ask for another pending issue for each
    // approval.
    MeasureApproval(state, DeptIssueKind(), [&b] { return b.WriteIssue(); });
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve1000LineIssue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReturnPickerListsADepartmentsOutstandingLines(benchmark::State& state)
{
    // Called only for its effect: it builds the books and selects the department if no earlier
    // benchmark has.
    Bench();
    Comm::DocContext = QStringLiteral("bmth");
    MeasurePickerList(state, FormInstance(F_Bmth_Add));
}
BENCHMARK(BM_ReturnPickerListsADepartmentsOutstandingLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AwaitingIssuesAllTime(benchmark::State& state)
{
    TDeptAwaitingTab& tab = *Bench().returnWindow->awaitingTab;
    // The explicit auto& return type passes on a reference; plain auto would return a copy.
    MeasureTabAllTime(state, tab, [&tab]() -> auto& { return tab.Issues(); });
}
BENCHMARK(BM_AwaitingIssuesAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IssueLinesAllTime(benchmark::State& state)
{
    TDeptIssueLinesTab& tab = *Bench().issueWindow->linesTab;
    MeasureTabAllTime(state, tab, [&tab]() -> auto& { return tab.Lines(); });
}
BENCHMARK(BM_IssueLinesAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must not outlive the QApplication, so the forms go before app leaves scope.
    DestroyForms();
    return 0;
}

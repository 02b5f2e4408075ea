/*
 * Prints nearly every shipped report template against a small set of test books and fails when a
 * template reads something its print path did not supply, or prints no row. The fixture copies the
 * templates into the test's report directory and answers each preview dialog itself, filing the
 * unresolved reads under the template's name in a shared map. The main test writes the documents
 * first, prints the document forms, then drives the list windows, and last compares the map with
 * the shipped directory. A second test reads the prepared text of the department return slips
 * instead.
 */
#include "BooksFixture.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documents/DocumentQueries.h"
#include "documentwindow/DocumentQueryTab.h"
#include "documentwindow/StockQueryTab.h"
#include "imports/TF_Tmdy.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "masterdata/TF_Ckgl.h"
#include "masterdata/TF_Ghsgl.h"
#include "masterdata/TF_Khgl.h"
#include "masterdata/TF_Spxxgl.h"
#include "masterdata/TF_User.h"
#include "payment/TF_Wxcx.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "reports/TF_Cktj.h"
#include "reports/TF_Cktktj.h"
#include "reports/TF_Fhcb.h"
#include "reports/TF_Fhdzd.h"
#include "reports/TF_Jxchz.h"
#include "reports/TF_Jxcmx.h"
#include "reports/TF_Kcbj.h"
#include "reports/TF_Rkthtj.h"
#include "reports/TF_Rktj.h"
#include "reports/TF_Shdzd.h"
#include "reports/TF_Xsmltj.h"
#include "reports/TF_Ywyxstj.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Xsth.h"
#include "stock/DeptFilterBar.h"
#include "stock/DeptIssueLinesTab.h"
#include "stock/TF_Bmly.h"
#include "stock/TF_Bmth.h"
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <set>

namespace {

// Templates this test does not drive, by the window that prints them: each
// window's own tests render them against its lists (stock, production,
// receivable and payable windows). One printed here while still listed fails,
// so a template cannot be checked in two places without notice.
const std::set<QString> kCheckedByTheirWindowsTests = {
    // department issues and returns (pending lists), losses and surpluses, transfers, counts (stock windows)
    "bmlydsh", "bmthdsh",
    "bsbydjb", "bsbydsh", "bsbyhzb", "bsbymxb", "kcdbdjb", "kcdbdsh", "kcdbhzb", "kcdbmxb", "kcpddjb", "kcpddsh",
    "kcpdhzb", "kcpdmxb",
    // production, assembly and plan windows
    "scrkdjb", "scrkdsh", "scrkhzb", "scrkmxb", "sctkdjb", "sctkdsh", "sctkhzb", "sctkmxb", "cpjgclb", "cpjgcpb",
    "cpjgdjb", "cpjgdsh", "cpjggzhzb", "cpjggzmxb", "cpjghzb", "cpjgpldjb", "cpjgplhzb", "cpjgscb", "plandjb",
    "plandsh", "planhzb", "planpldjb", "planplhzb",
    // receivables and payables
    "yskdjb", "yskhzb", "yskmxb", "ysksk", "yfkdjb", "yfkhzb", "yfkmxb", "fkdjb", "ysyffkd", "ysyfskd", "ysyfyfk",
    "ysyfysk",
    // current stock and the stock check
    "kccx", "kcbjb",
};

// The program's own windows on the shipped templates, with a row of data for
// every print; each preview notes what its template read that its print path
// did not provide.
class ShippedTemplatesTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        RegisterProgramForms();
        // The date range bars take 10 March 2021 as today, the day after the newest document the
        // tests write, so results do not depend on the day of the run.
        TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 10); });
        const QString shipped = AppPaths::ShippedResources() + "/report/";
        QDir().mkpath(AppPaths::File("report"));
        for (const QString& f : QDir(shipped).entryList({"*.fr3"}, QDir::Files)) {
            // QFile::copy refuses to overwrite, so a template already in the report directory has
            // to go first or the old one would be tested.
            QFile::remove(AppPaths::File("report/" + f));
            QFile::copy(shipped + f, AppPaths::File("report/" + f));
        }
        AddGoods("0101", "大米");
        AddWarehouse("100002", "分仓");
        AddSupplier("300001", "粮油批发");
        AddCustomer("200001", "城西便利店");
        LoginAs("admin", "100001");
        LoadSysParams();
        // Set after LoadSysParams, so these three hold "0" whatever the load put in them.
        Comm::Param_cs_cs010 = Comm::Param_cs_cs011 = Comm::Param_cs_cs005 = "0";
        // Runs in place of a user whenever a preview opens. The key is whatever follows the first
        // " - " in the window title, and it must equal the template's base name, because the last
        // loop of the main test looks it up that way. Rejecting the dialog lets the print call
        // return.
        modal->On("TReportPreview", [this](QDialog& d) {
            auto& preview = static_cast<TReportPreview&>(d);
            Note(preview.windowTitle().section(" - ", 1), preview.Prepared());
            preview.reject();
            return preview.result();
        });
    }
    void TearDown() override
    {
        // The source is set through a static call and would outlive this fixture, so an empty
        // function is put back for the tests that follow.
        TDateRangeBar::SetTodaySource({});
        TBooksFixture::TearDown();
    }

    // Indexing the map creates the entry even when nothing is missing, so an entry means "printed"
    // and an empty list means "printed with all it needs". Repeated prints of one template add up:
    // bsby is printed for a BS and a BY document, and one bad or rowless print is enough to fail
    // it.
    void Note(const QString& name, const TPreparedReport& prepared)
    {
        QStringList& missing = rendered[name];
        missing << prepared.unresolved;
        missing.removeDuplicates();
        if (prepared.table.rows.empty())
            missing << "(no row printed)";
    }

    // T is deduced from the window pointer passed in, so callers get the window's own type and can
    // reach its members directly. The flag is reset before each activation, so each window opens
    // under the same value.
    template <class T> T& Open(T*& instance)
    {
        T& w = FormInstance(instance);
        Comm::MenuOpenFlag = "0";
        ActivateForm(w);
        return w;
    }

    // Every view of a document window's query tab and its pending list.
    template <class T> void PrintDocumentLists(T*& instance)
    {
        T& w = Open(instance);
        // The pending list gets its rows from the documents the main test writes with the Write
        // functions; without them the print would be noted as having no row.
        w.pendingTab->Search();
        w.pendingTab->PrintList();
        w.queryTab->SetRange(QDate(2021, 1, 1), QDate(2021, 12, 31));
        for (TQueryView view : {TQueryView::Documents, TQueryView::Summary, TQueryView::Detail}) {
            // The view is chosen before the search and the search is run before the print, once
            // per view, so each template gets the rows of its own view.
            w.queryTab->ShowView(view);
            w.queryTab->Search();
            w.queryTab->PrintView();
        }
        w.reject();
    }

    // Every view of a stock document window's query tab, and what its window adds.
    template <class T> void PrintStockLists(T*& instance, const std::function<void(T&)>& more = {})
    {
        T& w = Open(instance);
        // Pages count from zero, so this brings up the third one before its query tab is used.
        w.cxPage->setCurrentIndex(2);
        TStockQueryTab& query = *w.queryTab;
        query.dates->SetRange({QDate(2021, 1, 1), QDate(2021, 12, 31)});
        // A window need not offer all four views: a button may be null or hidden, and is then
        // skipped. isVisibleTo asks whether the button would show if the tab did, so the answer
        // does not depend on the window being on screen.
        for (QRadioButton* view : {query.rDjb, query.rHzb, query.rMxb, query.rBmb})
            if (view && view->isVisibleTo(&query)) {
                view->click();
                query.PrintView();
            }
        if (more)
            more(w);
        w.reject();
    }

    // Works for any window with a dates bar, a Search method and btn_PrinClick. The range covers
    // the whole of 2021, and so the March documents.
    template <class T> void PrintList(T*& instance)
    {
        T& w = Open(instance);
        w.dates->SetRange({QDate(2021, 1, 1), QDate(2021, 12, 31)});
        w.Search();
        w.btn_PrinClick();
    }

    template <class T> void ClickPrint(T*& instance, const char* button = "btn_Prin")
    {
        T& w = Open(instance);
        // The button is found by its object name, which must exist in the window. A disabled
        // button ignores click(), in which case no preview opens and the template shows up at the
        // end as not printed.
        w.template findChild<QPushButton*>(button)->click();
        w.reject();
    }

    // A production plan of one product and one material (no window writes them yet).
    static QString Plan(const QString& date)
    {
        // The number is always PL21030810001, whatever date is passed, so this suits one call per
        // test. The three rows are tied together by it: the plan, its product line and its
        // material line, with goods 0101 serving as both product and material.
        const QString no = "PL210308" + QString::number(10001);
        ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_jhrq,jg_status,u_sn) values (?,'DD001',?,?,0,'100001')",
                    {no, date, date});
        ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_zcb) values (?,'0101',3,15)", {no});
        ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,ck_sn) values (?,'0101','0101',1,'100001')", {no});
        return no;
    }

    // Template base name to the fields it could not resolve, filled by Note and read once all
    // printing is done.
    std::map<QString, QStringList> rendered;
};

TEST_F(ShippedTemplatesTest, EveryShippedTemplateReadsOnlyWhatItsPrintPathProvides)
{
    // Goods in use, below their minimum stock; posted documents of every kind,
    // and a pending one of each trade kind.
    ExecSqlText("update jxc_goods set g_jy=0,g_zdkc=1000");
    const std::vector<TLine> line{{"0101", 10, 3.17}};
    // Puts 40 pieces in the warehouse before the documents below take any out.
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 40, 3.17}}});
    // Entries of a braced list are evaluated left to right, so the documents are written in the
    // order shown, with dates running from 2 to 8 March. The key is the kind, the value the number
    // the helper returned.
    const std::map<QString, QString> documents = {
        {"CJ", Receipt({"2021-03-02", "100001", "300001", line})},
        {"CT", PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 1, 3.17}}})},
        {"XS", Sale({"2021-03-03", "100001", "200001", {{"0101", 2, 9}}})},
        {"XT", SalesReturn({"2021-03-03", "100001", "200001", {{"0101", 1, 9}}})},
        {"DB", Transfer("2021-03-04", "100001", "100002", {{"0101", 1, 3.17}})},
        {"PD", StockCount("2021-03-04", "100001", {{"0101", 40, 3.17}})},
        {"BS", Loss("2021-03-05", "100001", {{"0101", 1, 3.17}})},
        {"BY", Surplus("2021-03-05", "100001", {{"0101", 1, 3.17}})},
        {"SC", ProductionReceipt("2021-03-06", "100001", line)},
        {"ST", ProductionReturn("2021-03-06", "100001", {{"0101", 1, 3.17}})},
        {"LY", DeptIssue("2021-03-07", "100001", {{"0101", 2, 3.17}})},
        {"JG", Assembly("2021-03-08", "100001", {"0101", 2, 0}, {{"0101", 1, 0, -1, "100001"}})},
        {"PL", Plan("2021-03-08")},
    };
    // Kept out of the map because it needs the number of the LY issue, and returns 1 of the 2
    // pieces issued there.
    const QString lt = DeptReturn("2021-03-07", documents.at("LY"), {{"0101", 1, 3.17}});
    WriteReceipt({"2021-03-09", "100001", "300001", line});
    WritePurchaseReturn({"2021-03-09", "100001", "300001", line});
    WriteSale({"2021-03-09", "100001", "200001", line});
    WriteSalesReturn({"2021-03-09", "100001", "200001", line});

    // The document templates through the document print, each form of a kind.
    const std::vector<std::pair<QString, QStringList>> forms = {
        {documents.at("CJ"), {"cgjh", "cgjh2"}},  {documents.at("CT"), {"cgth", "cgth2"}},
        {documents.at("XS"), {"spxs", "spxs4"}},  {documents.at("XT"), {"xsth", "xsth4"}},
        {documents.at("DB"), {"kcdbd", "kcdbd2"}}, {documents.at("PD"), {"kcpdd", "kcpdd2"}},
        {documents.at("BS"), {"bsby", "bsby2"}},  {documents.at("BY"), {"bsby", "bsby2"}},
        {documents.at("SC"), {"scrkd", "scrkd2"}}, {documents.at("ST"), {"sctkd", "sctkd2"}},
        {documents.at("LY"), {"bmlyd", "bmlyd2"}}, {lt, {"bmthd", "bmthd2"}},
        {documents.at("JG"), {"cpjgd", "cpjgd2"}}, {documents.at("PL"), {"plan"}},
    };
    for (const auto& [number, templates] : forms)
        for (const QString& name : templates) {
            TReport report;
            TDocumentPrint job{number};
            job.templateFile = name + ".fr3";
            job.offerFormats = false;
            // A production return (ST) asks for rows of kind SC and a department return (LT) for
            // kind LY; the other numbers leave the kind empty.
            job.rowKind = number.startsWith("ST") ? "SC" : number.startsWith("LT") ? "LY" : QString();
            // An expectation rather than an assertion, so one failing form does not stop the rest.
            // The unresolved fields are noted by the preview handler during this call.
            EXPECT_TRUE(PrintDocumentReport(report, job)) << name.toStdString();
        }

    // The list templates through the windows that print them.
    PrintDocumentLists(F_Cgjh);
    PrintDocumentLists(F_Cgth);
    PrintDocumentLists(F_Spxs);
    PrintDocumentLists(F_Xsth);
    // The window type is spelled out because a lambda cannot be matched to the std::function
    // parameter by deduction. The extra step runs while the window is still open, after its query
    // views have been printed.
    PrintStockLists<TF_Bmly>(F_Bmly, [](TF_Bmly& w) {
        w.cxPage->setCurrentIndex(3);
        w.linesTab->filters->dates->SetRange({QDate(2021, 1, 1), QDate(2021, 12, 31)});
        w.linesTab->Search();
        w.linesTab->PrintList();
    });
    PrintStockLists(F_Bmth);
    PrintList(F_Rktj);
    PrintList(F_Rkthtj);
    PrintList(F_Cktj);
    PrintList(F_Cktktj);
    PrintList(F_Shdzd);
    PrintList(F_Fhdzd);
    PrintList(F_Jxcmx);
    PrintList(F_Jxchz);
    // The casts give both windows one common type, so a single loop can drive them. Each prints
    // two views, which PrintList does not do.
    for (TQueryWindow* w : {static_cast<TQueryWindow*>(&FormInstance(F_Xsmltj)), static_cast<TQueryWindow*>(&FormInstance(F_Fhcb))}) {
        ActivateForm(*w);
        w->dates->SetRange({QDate(2021, 1, 1), QDate(2021, 12, 31)});
        for (QRadioButton* view : {w->rDjb, w->rHzb}) {
            view->click();
            w->btn_PrinClick();
        }
    }
    TF_Ywyxstj& staff = Open(F_Ywyxstj);
    staff.dates1->SetRange({QDate(2021, 1, 1), QDate(2021, 12, 31)});
    // The three inner tabs share the dates1 range but are searched and printed one by one. The
    // outer page is then switched for the print behind btn_Prin2Click.
    for (QWidget* view : {staff.cxTab21, staff.cxTab22, staff.cxTab23}) {
        staff.cxPage2->setCurrentWidget(view);
        staff.btnSearch1Click();
        staff.btn_PrinClick();
    }
    staff.cxPage->setCurrentWidget(staff.cxTab2);
    staff.btn_Prin2Click();
    staff.reject();
    ClickPrint(F_Kcbj, "btn_Prin3");
    ClickPrint(F_Khgl);
    ClickPrint(F_Ghsgl);
    ClickPrint(F_User);
    ClickPrint(F_Ckgl);
    TF_Spxxgl& goods = Open(F_Spxxgl);
    // Running true first leaves ShowCostPrice false for the prints that follow.
    for (const bool costs : {true, false}) { // spxx, and spxx2 without the cost right
        Comm::ShowCostPrice = costs;
        goods.miPrintList->trigger();
    }
    goods.PrintPriceTags(true);
    goods.reject();
    // Written before the window searches, with a time of 3 March 2021 that lies inside the range
    // PrintList sets.
    ExecSqlText("insert into jxc_wxfk (gl_djh,out_trade_no,total_fee,service,wx_flag,wx_time,a_name) "
                "values ('XS2103030001','T1',9,'unified.trade.micropay','1','2021-03-03 10:00:00','admin')");
    PrintList(F_Wxcx);
    TF_Tmdy& labels = Open(F_Tmdy);
    ExecSqlText("update jxc_goods set g_sptm='6901234567892'");
    labels.tgsn->setText("0101");
    labels.tsl->setText("2");
    labels.btnAddClick();
    // Must succeed before Prepare, so a failure ends the test here. Labels are prepared directly
    // without a preview, which is why their result is noted by hand under "txm".
    ASSERT_TRUE(labels.PrepareLabels());
    Note("txm", labels.frxReport1.Prepare());

    // Walks the shipped directory itself, so a newly added template fails until it is either
    // printed above or put on the list of exceptions. For example, cgjh2.fr3 is looked up as
    // "cgjh2".
    for (const QString& file : QDir(AppPaths::ShippedResources() + "/report").entryList({"*.fr3"}, QDir::Files)) {
        const QString name = QFileInfo(file).completeBaseName();
        const auto it = rendered.find(name);
        if (kCheckedByTheirWindowsTests.count(name)) {
            EXPECT_TRUE(it == rendered.end()) << name.toStdString() << " is printed now: drive it here, take it off the list";
            continue;
        }
        if (it == rendered.end())
            ADD_FAILURE() << name.toStdString() << " is printed by no path this test drives";
        else
            EXPECT_TRUE(it->second.isEmpty())
                << name.toStdString() << " reads what its data does not provide: " << it->second.join(' ').toStdString();
    }
}

// A department return's slip names the department the goods came back from.
TEST_F(ShippedTemplatesTest, TheDepartmentReturnSlipSaysReturningDepartment)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 40, 3.17}}});
    const QString issue = DeptIssue("2021-03-07", "100001", {{"0101", 2, 3.17}});
    // The return refers to the issue by number, so the receipt, the issue and the return have to
    // be written in this order.
    const QString number = DeptReturn("2021-03-07", issue, {{"0101", 1, 3.17}});
    QStringList texts;
    // Registered under the same dialog name as in SetUp, but collects the text of each object on
    // each page instead of calling Note.
    modal->On("TReportPreview", [&texts](QDialog& d) {
        auto& preview = static_cast<TReportPreview&>(d);
        for (const TPreparedPage& page : preview.Prepared().pages)
            for (const TPreparedObject& object : page.objects)
                texts << object.text;
        preview.reject();
        return preview.result();
    });
    for (const QString name : {"bmthd", "bmthd2"}) {
        // Cleared for each form, so text from bmthd cannot make bmthd2 pass.
        texts.clear();
        TReport report;
        TDocumentPrint job{number};
        job.templateFile = name + ".fr3";
        job.offerFormats = false;
        job.rowKind = "LY";
        ASSERT_TRUE(PrintDocumentReport(report, job));
        // The list is searched for a whole entry, not a part of one, so label and department name
        // must stand together in a single printed object.
        EXPECT_TRUE(texts.contains("退回部门：默认部门")) << name.toStdString() << ": " << texts.join(" | ").toStdString();
    }
}

} // namespace

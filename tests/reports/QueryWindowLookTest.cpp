/*
 * Posts a month of purchase, sales, transfer and department documents, then opens the query
 * windows one after another and saves pictures of them. One lambda does the work for each shot: it
 * shrinks the window, checks that its layout could fit, and writes the file. Pickers, tabs and the
 * query dialog are put into the wanted state just before their shot, so the order of statements
 * decides what each picture shows.
 */
#include "ReportsFixture.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Screenshot.h"
#include "ShotDir.h"
#include "querywindow/PartyPickerPanel.h"
#include "reports/TF_Cktj.h"
#include "reports/TF_Cktktj.h"
#include "reports/TF_Djcx.h"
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
#include "reports/TF_Ywyxstj_Cx.h"
#include <QLatin1String>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStringLiteral>
#include <QTabWidget>

namespace {

class QueryWindowLookTest : public TReportsFixture {};

// Every query window with a month of trade, on a 1024×768 screen; the files are for a person to look at.
TEST_F(QueryWindowLookTest, EveryWindowWithDataFitsTheSmallScreen)
{
    // Fatal, because the captions are Chinese and both the measured widths and the pictures depend
    // on a font that has the glyphs.
    ASSERT_TRUE(UseCjkFont());
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 120, 5.5}, {"0102", 80, 3.2}}});
    PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 6, 5.5}}});
    Sale({"2021-03-03 09:12:00", "100001", "200001", {{"0101", 14, 9.8}, {"0102", 5, 6}}});
    SalesReturn({"2021-03-04", "100001", "200001", {{"0101", 1, 9.8}}});
    Transfer("2021-03-05", "100001", "100002", {{"0102", 10, 3.2}});
    // The number is kept because the department return below refers to the issue it takes goods
    // back from.
    const QString issue = DeptIssue("2021-03-06", "100001", {{"0102", 3, 0}});
    DeptReturn("2021-03-07", issue, {{"0102", 1, 0}});
    ProductionReceipt("2021-03-08", "100001", {{"0102", 20, 3}});
    // A minimum of 200 puts both goods in the low-stock list: 0101 ends at 120 - 6 - 14 + 1 = 101,
    // and 0102 at 80 - 5 - 3 + 1 + 20 = 93, the transfer changing no total.
    ExecSqlText("update jxc_goods set g_zdkc=200,g_jy=0");
    const auto shoot = [](QWidget& w, const char* file) {
        // Only ever shrinks: a window of 1200×700 becomes 1024×700, a smaller one keeps its size.
        w.resize(w.size().boundedTo(QSize(1024, 740)));
        // The layout's own minimum is measured because a resize cannot force a window below it.
        // The window must have a layout. The checks are not fatal, so the picture of a window that
        // is too large is still saved.
        const QSize least = w.layout()->minimumSize();
        EXPECT_LE(least.width(), 1024) << file;
        EXPECT_LE(least.height(), 740) << file;
        EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("reports")) + QLatin1String(file))) << file;
    };
    shoot(Open(F_Rktj), "rktj.png");
    shoot(Open(F_Rkthtj), "rkthtj.png");
    TF_Cktj& outbound = Open(F_Cktj);
    shoot(outbound, "cktj.png");
    outbound.btnGhsSele->click();
    shoot(outbound, "cktj-picker.png");
    shoot(Open(F_Cktktj), "cktktj.png");
    shoot(Open(F_Shdzd), "shdzd.png");
    shoot(Open(F_Fhdzd), "fhdzd.png");
    shoot(Open(F_Jxcmx), "jxcmx.png");
    shoot(Open(F_Djcx), "djcx.png");
    shoot(Open(F_Kcbj), "kcbj.png");
    shoot(Open(F_Jxchz), "jxchz.png");
    // Both read the shared result query: each is opened right before its shots.
    for (TQueryWindow* w : {static_cast<TQueryWindow*>(&FormInstance(F_Xsmltj)), static_cast<TQueryWindow*>(&FormInstance(F_Fhcb))}) {
        // Both windows already exist once the loop's list is built, so it is this activation that
        // has to come right before the shots.
        ActivateForm(*w);
        const QString name = w == F_Xsmltj ? "xsmltj" : "fhcb";
        shoot(*w, (name + ".png").toUtf8().constData());
        w->rHzb->click();
        shoot(*w, (name + "-summary.png").toUtf8().constData());
    }
    TF_Ywyxstj& staff = Open(F_Ywyxstj);
    const std::pair<QWidget*, const char*> views[] = {
        {staff.cxTab21, "ywyxstj-documents.png"}, {staff.cxTab22, "ywyxstj-goods.png"}, {staff.cxTab23, "ywyxstj-lines.png"}};
    for (const auto& [view, file] : views) {
        staff.cxPage2->setCurrentWidget(view);
        shoot(staff, file);
    }
    // Must be registered before btn_Search1Click opens the dialog. Rejecting at the end closes it
    // without confirming a query.
    modal->On("TF_Ywyxstj_Cx", [&shoot](QDialog& d) {
        auto& dialog = static_cast<TF_Ywyxstj_Cx&>(d);
        shoot(dialog, "ywyxstj-query.png");
        dialog.btnSearch->click();
        shoot(dialog, "ywyxstj-query-customers.png");
        return QDialog::Rejected;
    });
    staff.cxPage2->setCurrentWidget(staff.cxTab21);
    staff.btn_Search1Click();
    staff.cxPage->setCurrentWidget(staff.cxTab2);
    shoot(staff, "ywyxstj-performance.png");
}

} // namespace

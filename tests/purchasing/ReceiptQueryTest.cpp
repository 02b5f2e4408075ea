/*
 * Drives the query tab of the receipt window and compares its date boxes, grids, goods label and
 * printout with documents written just before. Each test first posts receipts or returns through
 * the fixture, then takes the tab from QueryTab(), which opens the window and turns it to the
 * query page. Expected counts are worked out from the same documents and dates, so the tests hold
 * on whatever day they run.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/DataGrid.h"
#include "purchasing/TF_Cgjh.h"
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A date relative to today in the text form used for documents: 0 is today and -1 is yesterday.
QString Day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

class TReceiptQueryTest : public TReceiptTest {
protected:
    // Turns the window to its third page (index 2) before handing out the tab, so a test works
    // with the page that is current. The tab belongs to the window and must not be deleted by the
    // caller.
    TDocumentQueryTab& QueryTab()
    {
        TF_Cgjh& w = Window();
        w.cxPage->setCurrentIndex(2);
        return *w.queryTab;
    }
};

TEST_F(TReceiptQueryTest, DateMenuSetsItsRangeAndQueries)
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    Receipt({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1, 10}}});
    Receipt({Day(-1), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1, 10}}});
    Receipt({QStringLiteral("2001-05-06"), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1, 10}}});
    TDocumentQueryTab& tab = QueryTab();
    struct TCase {
        QString item;
        QDate from, to;
    };
    // Both ends of a range are included. The seven-day entry therefore spans eight dates, from
    // today minus 7 to today, and last month ends on the day before monthStart, whatever the
    // length of that month.
    const std::vector<TCase> cases{{QStringLiteral("今天(&T)"), today, today},
                                   {QStringLiteral("昨天(&U)"), today.addDays(-1), today.addDays(-1)},
                                   {QStringLiteral("前天(&V)"), today.addDays(-2), today.addDays(-2)},
                                   {QStringLiteral("最近七天(&W)"), today.addDays(-7), today},
                                   {QStringLiteral("最近一月(&X)"), monthStart.addMonths(-1), today},
                                   {QStringLiteral("本月(&Y)"), monthStart, today},
                                   {QStringLiteral("上月(&Z)"), monthStart.addMonths(-1), monthStart.addDays(-1)},
                                   {QStringLiteral("所有时间(&A)"), QDate(2000, 1, 1), QDate(9999, 12, 31)}};
    QMenu* menu = tab.findChild<QMenu*>(QStringLiteral("dateMenu"));
    // Stops here on a mismatch, because the loop reads the menu and the cases with the same index.
    ASSERT_EQ(menu->actions().size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        QAction* item = menu->actions()[int(i)];
        EXPECT_EQ(item->text(), cases[i].item);
        item->trigger();
        EXPECT_EQ(tab.tdate1->date(), cases[i].from) << cases[i].item.toStdString();
        EXPECT_EQ(tab.tdate2->date(), cases[i].to) << cases[i].item.toStdString();
        int expected = 0;
        // ISO dates sort as text in date order, so a string comparison is enough and each match
        // adds 1. Today's range gives 1, the day before yesterday 0 and the widest range 3. For
        // this month the count depends on the day: on the 1st, yesterday falls outside.
        for (const QString& d : {Day(0), Day(-1), QStringLiteral("2001-05-06")})
            expected += d >= cases[i].from.toString(Qt::ISODate) && d <= cases[i].to.toString(Qt::ISODate);
        EXPECT_EQ(tab.cxGrid1View->Query().RecordCount(), expected) << cases[i].item.toStdString();
    }
}

TEST_F(TReceiptQueryTest, SummaryDetailListsReceiptsAndReturnsOfTheGoods)
{
    Receipt({Day(0),
             QStringLiteral("100001"),
             {},
             {{QStringLiteral("10010001"), 5, 10}, {QStringLiteral("10010002"), 1, 25}}});
    PurchaseReturn({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 2, 10}}});
    TDocumentQueryTab& tab = QueryTab();
    tab.ShowView(TQueryView::Summary);
    TQuery& summary = tab.cxGrid21View->Query();
    ASSERT_EQ(summary.RecordCount(), 2);
    // Puts the cursor on the goods that was both received and returned; the detail filled below is
    // expected to be that of this row.
    ASSERT_TRUE(summary.Locate(QStringLiteral("g_sn"), {QStringLiteral("10010001")}));
    // The return of 2 is not taken off, so the sum is 5 and not 3.
    EXPECT_EQ(summary.FieldByName(QStringLiteral("sl")).AsFloat(), 5) << "the summary sums receipts only";
    tab.setGoodsList();
    EXPECT_EQ(tab.cxGrid22View->Query().RecordCount(), 2) << "its detail also lists the return";
    tab.ShowView(TQueryView::Detail);
    EXPECT_EQ(tab.cxGrid35View->Query().RecordCount(), 2) << "the receipt's two posted lines";
}

TEST_F(TReceiptQueryTest, AnEmptySummaryNamesNoGoodsOverItsEmptyDetail)
{
    Receipt({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 5, 10}}});
    TDocumentQueryTab& tab = QueryTab();
    tab.ShowView(TQueryView::Summary);
    // The name has to be there first, or the check for an empty label at the end would prove
    // nothing.
    ASSERT_EQ(tab.gname->text(), QStringLiteral("螺丝刀"));
    // The only receipt is dated today, so these two days of 2001 match nothing.
    tab.SetRange(QDate(2001, 1, 1), QDate(2001, 1, 2));
    EXPECT_EQ(tab.cxGrid21View->Query().RecordCount(), 0);
    EXPECT_EQ(tab.gname->text(), QString()) << "no goods name left over an empty list";
}

TEST_F(TReceiptQueryTest, DocumentListPrintsTheRowsShown)
{
    AppPaths::PopulateHome();
    const QString first = Receipt({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 5, 10}}});
    const QString second = Receipt({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010002"), 1, 25}}});
    TDocumentQueryTab& tab = QueryTab();
    // Filters on the document number, which leaves the second receipt in the grid and hides the
    // first.
    tab.cxGrid1View->SetQuickFilter(second, {QStringLiteral("djh")});
    const QString pdf = HomeDir() + QStringLiteral("/list.pdf");
    QString text;
    modal->Once(QStringLiteral("TReportPreview"), [&](QDialog& preview) {
        // The file name is queued before the click, since the click does not return until the file
        // dialog it opens has been answered.
        modal->AnswerFile(pdf);
        preview.findChild<QToolButton*>(QStringLiteral("btnPdf"))->click();
        QProcess p;
        // The final "-" sends the extracted text to standard output. If the tool cannot run, the
        // text stays empty and the check for the second number fails, so the check for the missing
        // first number cannot pass unnoticed.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished();
        text = QString::fromUtf8(p.readAllStandardOutput());
        return QDialog::Rejected;
    });
    tab.btnPrint->click();
    EXPECT_TRUE(text.contains(second)) << text.toStdString();
    EXPECT_FALSE(text.contains(first)) << "only the rows the grid shows";
}

} // namespace

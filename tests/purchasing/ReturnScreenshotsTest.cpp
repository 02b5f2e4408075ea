/*
 * Walks through the purchase return window and the receipt's line import, saves a picture of each
 * stage and checks that the layouts fit a 1024 by 768 screen. The documents are written first so
 * that the pages have rows to show. Dialogs are handled by scripts registered before the click
 * that opens them; each script takes its picture and rejects the dialog.
 */
#include "ReturnFixture.h"
#include "WindowTestHelpers.h"
#include "ShotDir.h"
#include "datalayer/sql/Comm.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Import.h"
#include "purchasing/TF_Cgth.h"
#include "purchasing/TF_ModiDateJh.h"
#include <QDate>
#include <QLatin1String>
#include <QPushButton>
#include <QTabWidget>
#include "TestFiles.h"

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString Shot(const char* name) { return ShotDir(QStringLiteral("purchasing")) + QLatin1String(name); }

TEST_F(TReturnTest, ReturnScreenshots)
{
    // The captions are Chinese, so without a suitable font the pictures and the measured widths
    // would mean nothing.
    ASSERT_TRUE(UseCjkFont());
    Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 9, 10}, {QStringLiteral("10010002"), 4, 25}}});
    PurchaseReturn({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 2, 10}}});
    TDoc pending{Today()};
    pending.lines = {{QStringLiteral("10010002"), 1, 25}};
    WritePurchaseReturn(pending);
    TF_Cgth& w = ReturnWindow();
    w.resize(1024, 768);
    AddLine(w, QStringLiteral("10010001"), 3, 10);
    AddLine(w, QStringLiteral("10010002"), 1, 25);
    EXPECT_TRUE(SaveScreenshot(w, Shot("return-entry.png")));
    // The barcode panel must not cover the grid of lines.
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    modal->Once(QStringLiteral("TF_Cgth_Add"), [](QDialog& d) {
        d.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(d, Shot("return-picker.png")));
        // A minimum above 1024 would mean that the contents force the dialog wider than the
        // screen, whatever size was asked for.
        EXPECT_LE(d.minimumSizeHint().width(), 1024);
        return QDialog::Rejected;
    });
    w.btnAddOld->click();
    w.cxPage->setCurrentIndex(1);
    EXPECT_TRUE(SaveScreenshot(w, Shot("return-pending.png")));
    modal->Once(QStringLiteral("TF_ModiDateJh"), [](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, Shot("header-change.png")));
        return QDialog::Rejected;
    });
    w.pendingTab->btn_Date->click();
    w.cxPage->setCurrentIndex(2);
    EXPECT_TRUE(SaveScreenshot(w, Shot("return-query.png")));
    // The minimum size is measured again with each of the three pages current, so that a page that
    // needs more room is named in the failure.
    for (int tab = 0; tab < 3; ++tab) {
        w.cxPage->setCurrentIndex(tab);
        EXPECT_LE(w.minimumSizeHint().width(), 1024) << "tab " << tab;
        EXPECT_LE(w.minimumSizeHint().height(), 768) << "tab " << tab;
    }
    w.cxPage->setCurrentIndex(0);

    TF_Cgjh& receipt = Window();
    modal->Once(QStringLiteral("TF_Cgjh_Import"), [](QDialog& d) {
        // The cast relies on the class name that the script was registered under. Reading the
        // workbook and pressing Next takes the dialog past its first step, so the picture shows
        // the lines from the file.
        auto& import = static_cast<TF_Cgjh_Import&>(d);
        import.resize(1024, 768);
        import.ReadFile(TestFiles(QStringLiteral("purchasing/fixtures/receipt-lines.xlsx")));
        import.btnNext->click();
        EXPECT_TRUE(SaveScreenshot(d, Shot("lines-import.png")));
        EXPECT_LE(d.minimumSizeHint().width(), 1024);
        return QDialog::Rejected;
    });
    receipt.btnInOut->click();
}

} // namespace

#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "kit/WindowRegistry.h"
#include "sales/TF_ModiDateXs.h"
#include "sales/TF_Spxs.h"
#include <QComboBox>
#include <QLatin1String>
#include <QPushButton>
#include <QTabWidget>

namespace {

using TSalesHeaderChangeTest = TSalesTest;

// A pending sale moved to a warehouse short of its goods: with negative stock
// refused the shortage is shown, and with it allowed a No keeps everything;
// either way the dialog stays open for another choice.
TEST_F(TSalesHeaderChangeTest, AShortWarehouseKeepsTheDialogOpenAndChangesNothing)
{
    AddWarehouse("100002", "二号库");
    Receipt({"2026-01-02", "100002", {}, {{"20010001", 1, 1}}});
    const QString sale = WriteSale({"2026-02-02", "100001", "", {{"20010001", 5, 2}}});
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(1);
    for (const char* setting : {"0", "1"}) {
        SCOPED_TRACE(setting);
        Comm::Param_cs_kc = QLatin1String(setting);
        if (Comm::Param_cs_kc == QLatin1String("1"))
            prompt->Answer(TAnswer::No);
        bool stayedOpen = false;
        modal->Once(QStringLiteral("TF_ModiDateXs"), [&stayedOpen](QDialog& d) {
            auto& dialog = static_cast<TF_ModiDateXs&>(d);
            dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号库"));
            dialog.btnOK->click();
            stayedOpen = dialog.result() != QDialog::Accepted;
            dialog.reject();
            return d.result();
        });
        const int shown = int(prompt->Shown().size());
        w.pendingTab->btn_Date->click();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(int(prompt->Shown().size()), shown + 1);
        EXPECT_TRUE(prompt->LastText().contains(QStringLiteral("“20010001”"))) << prompt->LastText().toStdString();
        EXPECT_EQ(Text("select ck_sn from jxc_lsxsd where gl_djh=?", {sale}), "100001");
    }
}

} // namespace

/*
 * Checks the dialog that edits one line of an open receipt: how quantity, price and amount follow
 * one another, and what reaches jxc_jhsp and the amount due. Scan adds the line and btnModi opens
 * it, so the checks on the open dialog sit in the handler queued before that click.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Sele.h"
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

using TReceiptLineTest = TReceiptTest;

TEST_F(TReceiptLineTest, ChangingTheOpenLineRecomputesRoundsAndRefusesZero)
{
    // Quantities run from 1 to 12, so the stock is 1 + 2 + ... + 12 = 78, and there are two
    // purchases more than the history shows.
    for (int i = 0; i < 12; ++i)
        Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1.0 + i, 9}}});
    Window();
    Scan(QStringLiteral("10010001"));
    TF_Cgjh_Sele& line = FormInstance(F_Cgjh_Sele);
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [&](QDialog& d) {
        EXPECT_EQ(line.gsn->text(), QStringLiteral("10010001"));
        EXPECT_EQ(line.gkc->text(), QStringLiteral("78")) << "stock of the receipt's warehouse";
        EXPECT_EQ(line.history->Query().RecordCount(), 10) << "the last ten approved purchases";
        EXPECT_EQ(line.tzje->Value(), 10);
        PressKey(line.tsl, Qt::Key_Minus);
        EXPECT_EQ(line.tsl->Value(), 1) << "a quantity is never typed negative";
        line.tsl->SetValue(0);
        line.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("数量不能为0！"));
        line.tsl->SetValue(3);
        line.tgpjjj->SetValue(3.33);
        EXPECT_NEAR(line.tzje->Value(), 9.99, 1e-9);
        line.tzje->SetValue(12);
        // Setting a value from code does not raise Qt's textEdited, so it is emitted by hand; 12 /
        // 3 then gives 4.
        emit line.tzje->textEdited(line.tzje->text());
        EXPECT_EQ(line.tgpjjj->Value(), 4) << "the price derived from the amount typed";
        line.tnote->setText(QStringLiteral("加急(50%)"));
        line.btnOK->click();
        return d.result();
    });
    F_Cgjh->btnModi->click();
    EXPECT_EQ(Text(QStringLiteral("select jh_dj||'/'||jh_sl||'/'||jh_zje||'/'||t_ph from jxc_jhsp where gl_djh=?"),
                   {Number()}),
              QStringLiteral("4/3/12/加急（50％）"));
    EXPECT_EQ(Due(), 12);
}

} // namespace

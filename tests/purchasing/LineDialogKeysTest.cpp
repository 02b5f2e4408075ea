/*
 * Drives the line dialogs of the purchase receipt and purchase return windows by keystroke and
 * compares the fields shown with the rows stored. Each test queues a script under a dialog's name,
 * then clicks the button that opens it. The script works inside the open dialog and hands back its
 * result, and only after the click returns are the database and the window's total read.
 */
#include "ReturnFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentLineDialog.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include <QDate>
#include <QPushButton>
#include <functional>

namespace {

class TLineDialogKeysTest : public TReturnTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the receipt needs its database. The 4 pieces received
        // here cover the 3 that the return case enters later.
        TReturnTest::SetUp();
        Receipt({QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("100001"), {},
                 {{QStringLiteral("10010001"), 4, 10}}});
    }
};

// The clerk types the figures and presses F5 without leaving the field: the
// line stores what was typed and the amount shown for it. A pasted negative
// quantity is refused by its value, the minus key never reaching the field.
TEST_F(TLineDialogKeysTest, TypedFiguresAndF5StoreTheAmountShown)
{
    // One row per document kind. The window is held as a function, so it is fetched when its case
    // runs and not while the table is being built.
    struct TCase {
        const char* dialog;
        std::function<TDocumentWindow&()> window;
        const char* negativeRefusal;
    };
    const TCase cases[] = {
        {"TF_Cgjh_Sele", [this]() -> TDocumentWindow& { return Window(); }, "数量不能为负数！"},
        {"TF_Cgth_Sele", [this]() -> TDocumentWindow& { return ReturnWindow(); }, "退货数量不能为0或负数！"},
    };
    for (const TCase& c : cases) {
        TDocumentWindow& w = c.window();
        AddLine(w, QStringLiteral("10010001"), 1, 10);
        // The script has to be queued before btnModi is clicked, because the dialog runs inside
        // that click.
        modal->Once(QLatin1String(c.dialog), [&](QDialog& d) {
            auto& line = static_cast<TDocumentLineDialog&>(d);
            line.tsl->selectAll();
            line.tsl->insert(QStringLiteral("-5")); // what a paste does
            PressKey(line.tsl, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.negativeRefusal)) << c.dialog;
            // The minus key is dropped, so "-3" arrives as 3. With the price of 2.5 typed next,
            // the amount shows 3 × 2.5 = 7.5.
            TypeKeys(line.tsl, QStringLiteral("-3"));
            EXPECT_EQ(line.tsl->Value(), 3) << c.dialog;
            TypeKeys(line.tgpjjj, QStringLiteral("2.5"));
            EXPECT_EQ(line.tzje->Value(), 7.5) << c.dialog;
            PressKey(line.tgpjjj, Qt::Key_F5);
            return d.result();
        });
        w.btnModi->click();
        // Table and column names come from the document kind, so one query serves both receipts
        // and returns.
        const TDocumentKind& k = w.Kind();
        EXPECT_EQ(Text(QStringLiteral("select %1||'/'||%2||'/'||%3 from %4 where gl_djh=?")
                           .arg(k.price, k.qty, k.amount, k.lines),
                       {w.DocNo()}),
                  QStringLiteral("2.5/3/7.5"))
            << c.dialog;
        EXPECT_EQ(w.tyfje->Value(), 7.5) << c.dialog;
    }
}

// The amount typed gives the price; a new receipt line keeps the quantity last entered.
TEST_F(TLineDialogKeysTest, TypedAmountGivesThePriceAndPurchasesKeepTheLastQuantity)
{
    TF_Cgjh& w = Window();
    // 4 × 25 = 100 is the first line. Its quantity of 4 is what the next line dialog must offer.
    PickLine(QStringLiteral("10010002"), 4, 25);
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
        auto& line = static_cast<TDocumentLineDialog&>(d);
        EXPECT_EQ(line.tsl->Value(), 4);
        TypeKeys(line.tzje, QStringLiteral("90"));
        // 90 / 4 = 22.5: typing the amount changes the price and leaves the quantity alone.
        EXPECT_EQ(line.tgpjjj->Value(), 22.5);
        PressKey(line.tzje, Qt::Key_F5);
        return d.result();
    });
    // Shown before the line dialog although queued after it; scripts are found by dialog name.
    modal->Once(QStringLiteral("TF_Cgjh_Add"), [](QDialog& d) {
        auto& picker = static_cast<TDocumentPicker&>(d);
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    w.btnAddOld->click();
    EXPECT_EQ(Text(QStringLiteral("select group_concat(jh_dj||'/'||jh_sl||'/'||jh_zje,';') from jxc_jhsp where gl_djh=?"),
                   {w.DocNo()}),
              QStringLiteral("25/4/100;22.5/4/90"));
}

} // namespace

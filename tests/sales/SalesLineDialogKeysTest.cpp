#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentLineDialog.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Xsth.h"
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

using TSalesLineKeysTest = TSalesTest;

// The clerk types the figures and presses F5 without leaving the field: the
// line stores what was typed and the total shown for it. A typed total gives
// a rate of four decimals; a sale or return line takes a negative quantity.
TEST_F(TSalesLineKeysTest, TypedFiguresAndF5StoreTheTotalShown)
{
    struct TCase {
        const char* dialog;
        std::function<TDocumentWindow&()> window;
        const char* qty;
        const char* total; // typed last; none: the total follows price × quantity
        const char* stored; // price/quantity/amount/rate
    };
    const TCase cases[] = {
        {"TF_Spxs_Sele", [this]() -> TDocumentWindow& { return Window(); }, "10", "25", "3/10/25/0.8333"},
        {"TF_Xsth_Sele", [this]() -> TDocumentWindow& { return FormInstance(F_Xsth); }, "-2", nullptr, "3/-2/-6/1"},
    };
    for (const TCase& c : cases) {
        TDocumentWindow& w = c.window();
        ActivateForm(w);
        w.RzPanel_Tm->tSptm->setText(QStringLiteral("6920000000011"));
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
        modal->Once(QLatin1String(c.dialog), [&](QDialog& d) {
            auto& line = static_cast<TDocumentLineDialog&>(d);
            TypeKeys(line.tsl, QLatin1String(c.qty));
            TypeKeys(line.tgpjjj, QStringLiteral("3"));
            if (c.total)
                TypeKeys(line.tzje, QLatin1String(c.total));
            PressKey(c.total ? static_cast<QWidget*>(line.tzje) : line.tgpjjj, Qt::Key_F5);
            return d.result();
        });
        w.btnModi->click();
        const TDocumentKind& k = w.Kind();
        EXPECT_EQ(Text(QStringLiteral("select %1||'/'||%2||'/'||%3||'/'||%4 from %5 where gl_djh=?")
                           .arg(k.price, k.qty, k.amount, k.rate, k.lines),
                       {w.DocNo()}),
                  QLatin1String(c.stored))
            << c.dialog;
        prompt->Answer(TAnswer::No);
        w.reject();
    }
}

// A return line copied from a sale at 10% off shows its rate and discounted
// price, and a changed quantity refunds at the discounted price.
TEST_F(TSalesLineKeysTest, AReturnLineKeepsTheRateOfTheSaleItCopies)
{
    TF_Xsth& w = FormInstance(F_Xsth);
    ActivateForm(w);
    ExecSqlText(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,th_dzl,th_zhje,a_name) "
                               "values (?,'20010001',2,3,5.4,0.9,5.4,'admin')"),
                {w.DocNo()});
    w.ShowNumber(w.DocNo());
    EXPECT_TRUE(w.cxGridView->ColumnVisible(QStringLiteral("th_dzl")));
    EXPECT_TRUE(w.cxGridView->ColumnVisible(QStringLiteral("sj")));
    modal->Once(QStringLiteral("TF_Xsth_Sele"), [](QDialog& d) {
        auto& line = static_cast<TDocumentLineDialog&>(d);
        EXPECT_EQ(line.tzje->Value(), 5.4);
        TypeKeys(line.tsl, QStringLiteral("2"));
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    w.btnModi->click();
    EXPECT_EQ(Text(QStringLiteral("select th_dj||'/'||th_sl||'/'||th_zje||'/'||th_dzl from jxc_xsthsp where gl_djh=?"),
                   {w.DocNo()}),
              QStringLiteral("2/2/3.6/0.9"));
    prompt->Answer(TAnswer::No);
    w.reject();
}

// A new sales line proposes one whatever the line before took; the history
// lists this customer's last twenty sales, and a double-click takes the price only.
TEST_F(TSalesLineKeysTest, NewLineProposesOneAndTheHistoryIsTheCustomers)
{
    Comm::Param_cs_activate = QStringLiteral("1");
    Comm::Param_cs_employ = QStringLiteral("0");
    AddCustomer(QStringLiteral("100002"), QStringLiteral("第二客户"));
    for (int i = 0; i < 21; ++i)
        Sale({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("20010001"), 1, 2.0 + i}}});
    Sale({Today(), QStringLiteral("100001"), QStringLiteral("100002"), {{QStringLiteral("20010001"), 1, 99}}});
    Window();
    PickLine(QStringLiteral("20010001"), 3, 2);
    modal->Once(QStringLiteral("TF_Spxs_Add"), [this](QDialog& d) {
        auto& picker = static_cast<TDocumentPicker&>(d);
        picker.Goods().Locate(QStringLiteral("g_sn"), {QStringLiteral("20010001")});
        prompt->Answer(TAnswer::Yes);
        picker.btnSele->click();
        d.reject();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Sele"), [](QDialog& d) {
        auto& line = static_cast<TDocumentLineDialog&>(d);
        EXPECT_EQ(line.tsl->Value(), 1);
        TQuery& history = line.history->Query();
        EXPECT_EQ(history.RecordCount(), 20);
        for (history.First(); !history.Eof(); history.Next())
            EXPECT_NE(history.FieldByName(QStringLiteral("ls_dj")).AsFloat(), 99) << "another customer's sale";
        TypeKeys(line.tsl, QStringLiteral("4"));
        history.First();
        emit line.history->RowDoubleClicked(0);
        EXPECT_EQ(line.tgpjjj->Value(), 22);
        EXPECT_EQ(line.tsl->Value(), 4);
        d.reject();
        return d.result();
    });
    F_Spxs->btnAddOld->click();
}

} // namespace

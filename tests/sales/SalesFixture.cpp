/*
 * Prepares the stage for tests that sell goods through the sales window and gives them helpers
 * that type and click as a clerk would. Setup registers the forms, fixes the switches, then prices
 * three goods and receives them into warehouse 100001. Window() has to come first in a test,
 * because the other helpers reach the window through the shared F_Spxs pointer. Helpers that open
 * a dialog or prompt queue its answer before the click that raises it.
 */
#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "report/ReportForms.h"
#include "sales/SalesForms.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Spxs_Add.h"
#include "sales/TF_Spxs_Sele.h"
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>

void TSalesTest::TearDown()
{
    if (!fakedStock)
        ExpectSoundBooks();
    TBooksFixture::TearDown();
}

void TSalesTest::SetUp()
{
    TBooksFixture::SetUp();
    RegisterReportForms();
    RegisterSalesForms();
    SetSalesSwitches();
    for (const auto& [sn, name, barcode, price] :
         {std::tuple{"20010001", "矿泉水", "6920000000011", 2.0}, std::tuple{"20010002", "面包", "6920000000028", 5.0},
          std::tuple{"20010003", "牛奶", "O'MILK-1", 8.0}}) {
        AddGoods(QLatin1String(sn), QString::fromUtf8(name));
        // The values are bound, so the apostrophe in O'MILK-1 reaches the table as data and does
        // not end a string in the SQL. The two lower prices derive from the first: 20010002 at 5
        // gets 4.5 in g_sj1 and 3.5 in g_sj3.
        ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_sj=?,g_sj1=?,g_sj3=?,g_jy=0 where g_sn=?"),
                    {QLatin1String(barcode), price, price * 0.9, price * 0.7, QLatin1String(sn)});
    }
    // Stock to sell from, at a known cost.
    Receipt({QStringLiteral("2026-01-02"), QStringLiteral("100001"), {}, {{QStringLiteral("20010001"), 100, 1},
                                                                          {QStringLiteral("20010002"), 100, 3},
                                                                          {QStringLiteral("20010003"), 100, 6}}});
}

void TSalesTest::SetSalesSwitches()
{
    // Runs first so that the sales values below win wherever both set the same switch. The
    // switches are static and outlive a test; a test that needs another value sets it after SetUp.
    SetBookSwitches();
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_xsje = QStringLiteral("0");
    Comm::Param_cs_activatets = QStringLiteral("0");
    Comm::Param_cs_djrq = QStringLiteral("0");
    Comm::Param_cs_djzddy = QStringLiteral("0");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_possk = QStringLiteral("1");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_hcj = QStringLiteral("0");
    Comm::Param_cs_jhzk = QStringLiteral("1");
    Comm::Param_cs_zdzk = QStringLiteral("0");
    Comm::Param_cs_xgdj = QStringLiteral("1");
    Comm::Param_cs_cs001 = QStringLiteral("0");
    Comm::Param_cs_wxzf = QStringLiteral("0");
    Comm::Param_cs_cs014 = QStringLiteral("0");
    Comm::ShowSalePrice = true;
    Comm::ShowCostPrice = true;
    Comm::Template_spxs = QStringLiteral("spxs.fr3");
}

TF_Spxs& TSalesTest::Window()
{
    TF_Spxs& w = FormInstance(F_Spxs);
    Comm::MenuOpenFlag = QStringLiteral("0");
    ActivateForm(w);
    return w;
}

void TSalesTest::Scan(const QString& code)
{
    QLineEdit* edit = F_Spxs->RzPanel_Tm->tSptm;
    edit->setText(code);
    PressKey(edit, Qt::Key_Return);
}

void TSalesTest::PickLine(const QString& goodsSn, double qty, double price, double rate)
{
    // Both handlers are queued before the click on the last line, which opens the picker and then
    // the line dialog. They run later, so they capture their arguments by value.
    modal->Once(QStringLiteral("TF_Spxs_Add"), [goodsSn](QDialog& d) {
        auto& picker = static_cast<TF_Spxs_Add&>(d);
        picker.Goods().Locate(QStringLiteral("g_sn"), {goodsSn});
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Sele"), [qty, price, rate](QDialog& d) {
        auto& line = static_cast<TF_Spxs_Sele&>(d);
        // The quantity goes in last and F5 is pressed while its field still has the focus, so the
        // line must take a figure that was typed but not left.
        TypeKeys(line.tgpjjj, QString::number(price));
        TypeKeys(line.tdzl, QString::number(rate));
        TypeKeys(line.tsl, QString::number(qty));
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    F_Spxs->btnAddOld->click();
}

void TSalesTest::SaveWithYes()
{
    // The answer must be waiting before the click, since the question comes up while the click is
    // being handled.
    prompt->Answer(TAnswer::Yes);
    F_Spxs->btnOK->click();
}

QString TSalesTest::Number() { return F_Spxs->jsn->text(); }
double TSalesTest::Due() { return F_Spxs->tyfje->Value(); }

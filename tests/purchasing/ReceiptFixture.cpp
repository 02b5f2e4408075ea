/*
 * Gives purchase receipt tests a known set of books, goods and switches, and drives the receipt
 * window through key presses and button clicks. SetUp registers the forms before a helper asks for
 * one. Window has to come before Scan, PickLine, SaveWithYes, Number and Due, which reach the
 * window straight through the global F_Cgjh.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPicker.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "purchasing/PurchasingForms.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Add.h"
#include "purchasing/TF_Cgjh_Sele.h"
#include "report/ReportForms.h"
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>

void TReceiptTest::TearDown()
{
    if (!fakedStock)
        ExpectSoundBooks();
    TBooksFixture::TearDown();
}

void TReceiptTest::SetUp()
{
    TBooksFixture::SetUp();
    RegisterReportForms();
    RegisterPurchasingForms();
    SetReceiptSwitches();
    // The third barcode holds an apostrophe, which would end a quoted SQL literal early; bound to
    // a ? below, it is stored as it stands.
    for (const auto& [sn, name, barcode, price] :
         {std::tuple{"10010001", "螺丝刀", "6901234567892", 10.0},
          std::tuple{"10010002", "扳手", "6901234567908", 25.0}, std::tuple{"10010003", "卷尺", "O'REILLY-1", 8.0}}) {
        AddGoods(QLatin1String(sn), QString::fromUtf8(name));
        ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_jj=?,g_jy=0 where g_sn=?"),
                    {QLatin1String(barcode), price, QLatin1String(sn)});
    }
}

void TReceiptTest::SetReceiptSwitches()
{
    // The shared switches go first, so the receipt's own values below win if both set the same
    // one.
    SetBookSwitches();
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_cgje = QStringLiteral("0");
    Comm::Param_cs_cgdj = QStringLiteral("2");
    Comm::Param_cs_activatets = QStringLiteral("1");
    Comm::Param_cs_djrq = QStringLiteral("0");
    Comm::Param_cs_cs016 = QStringLiteral("0");
    Comm::Param_cs_cs011 = QStringLiteral("0");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_possk = QStringLiteral("1");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_hcj = QStringLiteral("0");
    Comm::ShowCostPrice = true;
    Comm::Template_cgjh = QStringLiteral("cgjh.fr3");
}

TF_Cgjh& TReceiptTest::Window()
{
    TF_Cgjh& w = FormInstance(F_Cgjh);
    Comm::MenuOpenFlag = QStringLiteral("0");
    ActivateForm(w);
    return w;
}

void TReceiptTest::Scan(const QString& code)
{
    QLineEdit* edit = F_Cgjh->RzPanel_Tm->tSptm;
    edit->setText(code);
    PressKey(edit, Qt::Key_Return);
}

void TReceiptTest::PickLine(const QString& goodsSn, double qty, double price)
{
    // Both handlers must be in place before btnAddOld is clicked, since the dialogs run inside
    // that click.
    modal->Once(QStringLiteral("TF_Cgjh_Add"), [goodsSn](QDialog& d) {
        auto& picker = static_cast<TF_Cgjh_Add&>(d);
        picker.Goods().Locate(QStringLiteral("g_sn"), {goodsSn});
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [qty, price](QDialog& d) {
        auto& line = static_cast<TF_Cgjh_Sele&>(d);
        // QString::number keeps six significant digits by default, so 1234.567 would be typed as
        // 1234.57.
        TypeKeys(line.tgpjjj, QString::number(price));
        TypeKeys(line.tsl, QString::number(qty));
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    F_Cgjh->btnAddOld->click();
}

void TReceiptTest::SaveWithYes()
{
    prompt->Answer(TAnswer::Yes);
    F_Cgjh->btnOK->click();
}

QString TReceiptTest::Number() { return F_Cgjh->jsn->text(); }
double TReceiptTest::Due() { return F_Cgjh->tyfje->Value(); }

double TReceiptTest::OwnLineQty(const QString& goodsSn, const QString& number)
{
    // Lines are added up, so goods entered twice as 2 and 3 give 5; lines under another operator's
    // a_name do not count.
    return Num(QStringLiteral("select sum(jh_sl) from jxc_jhsp where g_sn=? and gl_djh=? and a_name=?"),
               {goodsSn, number, Comm::OperatorName});
}

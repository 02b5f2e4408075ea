#include "TF_Cgjh.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh_Add.h"
#include "TF_Cgjh_Check.h"
#include "TF_Cgjh_Sele.h"
#include "datalayer/Comm.h"
#include "datalayer/NumText.h"
#include "datalayer/NumberFormats.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QComboBox>
#include <QLineEdit>

TF_Cgjh* F_Cgjh = nullptr;

TF_Cgjh::TF_Cgjh(QWidget* parent) : TDocumentWindow(PurchaseReceiptKind(), parent)
{
    setObjectName(QStringLiteral("TF_Cgjh"));
}

double TF_Cgjh::ProposedPrice(const QString& goodsSn) const { return ProposedPurchasePrice(goodsSn); }

QDialog& TF_Cgjh::Picker() { return FormInstance(F_Cgjh_Add); }
QDialog& TF_Cgjh::LineDialog() { return FormInstance(F_Cgjh_Sele); }
QDialog& TF_Cgjh::CheckDialog() { return FormInstance(F_Cgjh_Check); }

void TF_Cgjh::FillUsers(QComboBox& combo) { FormInstance(F_Cgjh).FillHandlers(combo); }

void TF_Cgjh::FillOpenVariables(TReport& report)
{
    const auto set
        = [&report](const char* name, const QString& value) { report.SetVariable(QLatin1String(name), value); };
    set("comName", Comm::CompanyName);
    set("comTele", Comm::CompanyTele);
    set("comLxr", Comm::CompanyContact);
    set("comAddress", Comm::CompanyAddress);
    set("ghsName", tghs->text().trimmed());
    TQuery& supplier = OpenSelect(QStringLiteral("select * from jxc_ghsxx where ghs_sn=?"), {PartySn()});
    for (const auto& [name, field] :
         {std::pair{"ghsLxr", "ghs_lxr"}, std::pair{"ghsTele", "ghs_tele"}, std::pair{"ghsAddress", "ghs_address"}})
        set(name, supplier.IsEmpty() ? QString() : supplier.FieldByName(QLatin1String(field)).AsString());
    supplier.Close();
    set("ckName", comCk->currentText());
    set("jhDate", DocDate());
    set("Note", tnote->text());
    set("uName", comUser->currentText());
    set("checker", QString());
    set("xxyh", QString());
    set("xxyf", FloatToText(tyfje->Value()));
    set("xxsf", FloatToText(tsfje->Value()));
    set("yf", AmountToCapital(FormatFloat(QStringLiteral("0.00"), tyfje->Value())));
    set("sf", AmountToCapital(FormatFloat(QStringLiteral("0.00"), tsfje->Value())));
}

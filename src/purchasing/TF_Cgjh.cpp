/*
 * The receipt window supplies the shared document window with the receipt kind, the proposed
 * price, its three dialogs and the report variables.
 */
#include "TF_Cgjh.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh_Add.h"
#include "TF_Cgjh_Check.h"
#include "TF_Cgjh_Sele.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

TF_Cgjh* F_Cgjh = nullptr;

TF_Cgjh::TF_Cgjh(QWidget* parent) : TDocumentWindow(PurchaseReceiptKind(), parent)
{
    setObjectName(QStringLiteral("TF_Cgjh"));
}

double TF_Cgjh::ProposedPrice(const QString& goodsSn) const { return ProposedPurchasePrice(goodsSn); }

QDialog& TF_Cgjh::Picker() { return FormInstance(F_Cgjh_Add); }
QDialog& TF_Cgjh::LineDialog() { return FormInstance(F_Cgjh_Sele); }
QDialog& TF_Cgjh::CheckDialog() { return FormInstance(F_Cgjh_Check); }

// Static so that the pick-back can call it without a window at hand; the handler list itself comes
// from the F_Cgjh instance.
void TF_Cgjh::FillUsers(QComboBox& combo) { FormInstance(F_Cgjh).FillHandlers(combo); }

void TF_Cgjh::FillOpenVariables(TReport& report) { FillPurchaseOpenVariables(*this, report); }

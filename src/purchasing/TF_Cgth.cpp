/*
 * The return window supplies the shared document window with the return kind, its own three
 * dialogs, and the same price and report helpers as the receipt.
 */
#include "TF_Cgth.h"
#include "PurchaseKinds.h"
#include "TF_Cgth_Add.h"
#include "TF_Cgth_Check.h"
#include "TF_Cgth_Sele.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

TF_Cgth* F_Cgth = nullptr;

TF_Cgth::TF_Cgth(QWidget* parent) : TDocumentWindow(PurchaseReturnKind(), parent)
{
    setObjectName(QStringLiteral("TF_Cgth"));
}

double TF_Cgth::ProposedPrice(const QString& goodsSn) const { return ProposedPurchasePrice(goodsSn); }

QDialog& TF_Cgth::Picker() { return FormInstance(F_Cgth_Add); }
QDialog& TF_Cgth::LineDialog() { return FormInstance(F_Cgth_Sele); }
QDialog& TF_Cgth::CheckDialog() { return FormInstance(F_Cgth_Check); }

// Static so that the pick-back can call it without a window at hand; the handlers come from the
// F_Cgth instance.
void TF_Cgth::FillUsers(QComboBox& combo) { FormInstance(F_Cgth).FillHandlers(combo); }

void TF_Cgth::FillOpenVariables(TReport& report) { FillPurchaseOpenVariables(*this, report); }

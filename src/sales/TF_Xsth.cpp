/*
 * Runs the customer return on TDocumentWindow, with SalesReturnKind where a sale uses SalesKind.
 * The overrides supply its own picker, line and check dialogs, while the proposed price and the
 * customer's open variables come from the same functions as for a sale.
 */
#include "TF_Xsth.h"
#include "SalesKinds.h"
#include "SalesReturnKind.h"
#include "TF_Xsth_Add.h"
#include "TF_Xsth_Check.h"
#include "TF_Xsth_Sele.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

TF_Xsth* F_Xsth = nullptr;

TF_Xsth::TF_Xsth(QWidget* parent) : TDocumentWindow(SalesReturnKind(), parent)
{
    setObjectName(QStringLiteral("TF_Xsth"));
}

double TF_Xsth::ProposedPrice(const QString& goodsSn) const { return SalePrice(ContextPartySn(), goodsSn); }

QDialog& TF_Xsth::Picker() { return FormInstance(F_Xsth_Add); }
QDialog& TF_Xsth::LineDialog() { return FormInstance(F_Xsth_Sele); }
QDialog& TF_Xsth::CheckDialog() { return FormInstance(F_Xsth_Check); }

void TF_Xsth::FillUsers(QComboBox& combo) { FormInstance(F_Xsth).FillHandlers(combo); }

void TF_Xsth::FillOpenVariables(TReport& report) { FillCustomerOpenVariables(*this, report); }

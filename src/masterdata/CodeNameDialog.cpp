/*
 * Builds a one-name dialog from a TDesign, prepares it on each activation and checks the name
 * before it is confirmed.
 */
#include "CodeNameDialog.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TCodeNameDialog::TCodeNameDialog(const TDesign& d, QWidget* parent) : TDialogForm(parent), design(d)
{
    setWindowTitle(d.caption);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(d.label));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(d.maxLength);
    tname->setMinimumWidth(220);
    row->addWidget(tname, 1);
    column->addLayout(row);
    AddConfirmRow(column, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
}

void TCodeNameDialog::FormActivate()
{
    // Otherwise a dialog that is opened again still shows its previous name.
    if (design.clearOnActivate)
        tname->clear();
    tname->setFocus();
}

bool TCodeNameDialog::Validate()
{
    // Trimming serves the test only: blanks alone are refused, but " A " passes unchanged.
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, design.emptyMessage);
    return true;
}

/*
 * Shows a name as plain text beside an editable search code of at most 20 characters. It loads and
 * stores nothing itself.
 */
#include "TF_Ghsgl_Jm.h"
#include "datalayer/sql/Comm.h"
#include "kit/TextGuard.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Ghsgl_Jm::TF_Ghsgl_Jm(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ghsgl_Jm"));
    setWindowTitle(QStringLiteral("修改简码"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lName = new QLabel;
    lName->setObjectName(QStringLiteral("lName"));
    tjm = new QLineEdit;
    tjm->setObjectName(QStringLiteral("tjm"));
    tjm->setMaxLength(20);
    GuardText(tjm);
    form->addRow(QStringLiteral("名称："), lName);
    form->addRow(QStringLiteral("简码："), tjm);
    column->addLayout(form);
    AddConfirmRow(column, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
}

// Confirming only leaves the answer in the shared DialogValue; the edited code stays in tjm for
// the opener to read.
void TF_Ghsgl_Jm::Confirm() { Comm::DialogValue = QStringLiteral("1"); }

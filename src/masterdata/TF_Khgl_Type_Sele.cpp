/*
 * Renames the customer type in the current row of Q_Khtype, which the type list has open. The name
 * is read on activation, checked for being filled in, and stored under the type's code.
 */
#include "TF_Khgl_Type_Sele.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/PartyRecords.h"
#include "datalayer/sql/Query.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TQuery& Types() { return F_DataModule->Q(QStringLiteral("Q_Khtype")); }

} // namespace

TF_Khgl_Type_Sele::TF_Khgl_Type_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Khgl_Type_Sele"));
    setWindowTitle(QStringLiteral("客户类型修改"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(16);
    form->addRow(QStringLiteral("级别名称："), tname);
    column->addLayout(form);
    AddConfirmRow(column, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
}

void TF_Khgl_Type_Sele::FormActivate()
{
    tname->setText(Types().FieldByName(QStringLiteral("kt_name")).AsString());
    tname->setFocus();
}

bool TF_Khgl_Type_Sele::Validate()
{
    // Spaces alone count as empty, but the text itself is stored as typed, without trimming.
    return !tname->text().trimmed().isEmpty() || Refuse(tname, QStringLiteral("级别名称必须填写！"));
}

void TF_Khgl_Type_Sele::Confirm()
{
    RenameCustomerType(Types().FieldByName(QStringLiteral("kt_sn")).AsString(), tname->text());
    Types().Requery();
    // An open customer query is reread so that its rows don't stay as they were before the
    // renaming; a closed one is left closed.
    if (TQuery& customers = F_DataModule->Q(QStringLiteral("Q_Khxx")); customers.Active())
        customers.Requery();
}

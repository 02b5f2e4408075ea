/*
 * Takes a name and a note and creates an account set from them. Validate guards the name, and
 * Confirm writes the set and requeries QueryXtzt so that the list shows it. TF_Ztgl_Modi inherits
 * the fields and the name check, so changes to either reach both dialogs.
 */
#include "TF_Ztgl_Add.h"
#include "datalayer/upgrade/AccountSets.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Ztgl_Add::TF_Ztgl_Add(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ztgl_Add"));
    setWindowTitle(QStringLiteral("建立新帐套"));
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("帐套信息"));
    form = new QFormLayout(group);
    form->setVerticalSpacing(10);
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    for (QLineEdit* e : {tname, tnote}) {
        e->setMaxLength(32);
        e->setMinimumWidth(260);
    }
    form->addRow(QStringLiteral("帐套名称："), tname);
    form->addRow(QStringLiteral("帐套备注："), tnote);
    col->addWidget(group);
    AddConfirmRow(col);
}

void TF_Ztgl_Add::FormActivate()
{
    tname->clear();
    tnote->clear();
    tname->setFocus();
}

bool TF_Ztgl_Add::Validate()
{
    // A name of blanks counts as empty. The trimming serves this test alone: Create receives the
    // text as typed.
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, QStringLiteral("帐套名称必须填写！"));
    return true;
}

void TF_Ztgl_Add::Confirm()
{
    AccountSets::Create(tname->text(), tnote->text());
    F_DataModule->Q(QStringLiteral("QueryXtzt")).Requery();
}

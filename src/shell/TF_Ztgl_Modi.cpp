/*
 * Edits the current row of QueryXtzt in the fields inherited from TF_Ztgl_Add. Activation loads
 * the row where the base clears the fields, and Confirm updates by id where the base creates; the
 * name check is inherited unchanged.
 */
#include "TF_Ztgl_Modi.h"
#include "datalayer/upgrade/AccountSets.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

TF_Ztgl_Modi::TF_Ztgl_Modi(QWidget* parent) : TF_Ztgl_Add(parent)
{
    setObjectName(QStringLiteral("TF_Ztgl_Modi"));
    setWindowTitle(QStringLiteral("修改帐套"));
    chkDefault = new QCheckBox(QStringLiteral("默认帐套"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    form->addRow(QString(), chkDefault);
}

void TF_Ztgl_Modi::FormActivate()
{
    TQuery& q = F_DataModule->Q(QStringLiteral("QueryXtzt"));
    tname->setText(q.FieldByName(QStringLiteral("zt_name")).AsString());
    tnote->setText(q.FieldByName(QStringLiteral("zt_note")).AsString());
    chkDefault->setChecked(IsTrueText(q.FieldByName(QStringLiteral("zt_default")).AsString()));
    tname->setFocus();
}

void TF_Ztgl_Modi::Confirm()
{
    TQuery& q = F_DataModule->Q(QStringLiteral("QueryXtzt"));
    // The id comes from the current row at this moment, so the row must still be the one loaded on
    // activation, and the requery has to wait until after.
    AccountSets::Modify(q.FieldByName(QStringLiteral("id")).AsInteger(), tname->text(), tnote->text(),
                        chkDefault->isChecked());
    q.Requery();
}

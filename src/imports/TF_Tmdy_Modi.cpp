/*
 * Changes the label count of the row on which the shared query Q_Tm stands. FormActivate copies
 * that row into the controls, Validate checks the number, and Confirm writes it and refreshes the
 * query, so Q_Tm must stay on the same row while the dialog is open.
 */
#include "TF_Tmdy_Modi.h"
#include "datalayer/print/BarcodeLabels.h"
#include "datalayer/sql/DataModule.h"
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Tmdy_Modi::TF_Tmdy_Modi(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Tmdy_Modi"));
    setWindowTitle(QStringLiteral("条码数量"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("请输入所选商品要打印条码的数量")));
    auto* form = new QFormLayout;
    gsn = new QLabel;
    gsn->setObjectName(QStringLiteral("gsn"));
    tsl = new QLineEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->setMaxLength(4);
    // Up to 9999 here, against 999 in the entry bar of TF_Tmdy.
    tsl->setValidator(new QIntValidator(0, 9999, tsl));
    form->addRow(QStringLiteral("商品编号："), gsn);
    form->addRow(QStringLiteral("条码数量："), tsl);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
}

void TF_Tmdy_Modi::FormActivate()
{
    TQuery& queue = F_DataModule->Q(QStringLiteral("Q_Tm"));
    gsn->setText(queue.FieldByName(QStringLiteral("g_sn")).AsString());
    tsl->setText(QString::number(queue.FieldByName(QStringLiteral("tm_sl")).AsInteger()));
    tsl->setFocus();
    tsl->selectAll();
}

bool TF_Tmdy_Modi::Validate()
{
    // The validator admits 0, and blank text converts to 0, so both end here.
    if (tsl->text().toInt() <= 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0！"));
    return true;
}

void TF_Tmdy_Modi::Confirm()
{
    // Does no check of its own; the count must have passed Validate.
    TQuery& queue = F_DataModule->Q(QStringLiteral("Q_Tm"));
    SetQueuedLabelCount(queue.FieldByName(QStringLiteral("id")).AsInteger(), tsl->text().toInt());
    queue.Requery();
}

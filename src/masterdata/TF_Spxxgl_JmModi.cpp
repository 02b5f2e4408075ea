/*
 * Reuses the search-code dialog of its base class for goods, replacing the labels, the loading and
 * the saving. Activation takes the current row of Q_Goods, and confirming writes the code back by
 * id and rereads that query.
 */
#include "TF_Spxxgl_JmModi.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TF_Spxxgl_JmModi* F_Spxxgl_JmModi = nullptr;

TF_Spxxgl_JmModi::TF_Spxxgl_JmModi(QWidget* parent) : TF_Ghsgl_Jm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_JmModi"));
    setWindowTitle(QStringLiteral("简码修改"));
    // The base constructor has already built the form layout, so its rows can be found through
    // their fields and relabelled here.
    auto* form = findChild<QFormLayout*>();
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(lName)))
        label->setText(QStringLiteral("商品名称："));
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(tjm)))
        label->setText(QStringLiteral("简        码："));
}

void TF_Spxxgl_JmModi::FormActivate()
{
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    // The id is kept from activation, so the save goes to the goods shown here whatever row is
    // current by then.
    goodsId = goods.FieldByName(QStringLiteral("id")).AsInteger();
    lName->setText(goods.FieldByName(QStringLiteral("g_name")).AsString());
    tjm->setText(goods.FieldByName(QStringLiteral("g_jm")).AsString());
}

void TF_Spxxgl_JmModi::Confirm()
{
    // Text typed as " ab12 " becomes "AB12" before it goes through SafeNameText.
    ExecSqlText(QStringLiteral("update jxc_goods set g_jm=? where id=?"),
                {SafeNameText(tjm->text().trimmed().toUpper()), goodsId});
    F_DataModule->Q(QStringLiteral("Q_Goods")).Requery();
}

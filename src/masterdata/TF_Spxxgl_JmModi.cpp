#include "TF_Spxxgl_JmModi.h"
#include "datalayer/DataModule.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/TextGuard.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Spxxgl_JmModi* F_Spxxgl_JmModi = nullptr;

TF_Spxxgl_JmModi::TF_Spxxgl_JmModi(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_JmModi"));
    setWindowTitle(QStringLiteral("简码修改"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lName = new QLabel;
    lName->setObjectName(QStringLiteral("lName"));
    tjm = new QLineEdit;
    tjm->setObjectName(QStringLiteral("tjm"));
    tjm->setMaxLength(20);
    GuardText(tjm);
    form->addRow(QStringLiteral("商品名称："), lName);
    form->addRow(QStringLiteral("简        码："), tjm);
    col->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnSave = AddButton(row, "btnSave", QStringLiteral("保存(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_F5, btnSave);
    Keys().AddButton(Qt::Key_Escape, btnExit);
}

void TF_Spxxgl_JmModi::FormActivate()
{
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    goodsId = goods.FieldByName(QStringLiteral("id")).AsInteger();
    lName->setText(goods.FieldByName(QStringLiteral("g_name")).AsString());
    tjm->setText(goods.FieldByName(QStringLiteral("g_jm")).AsString());
}

void TF_Spxxgl_JmModi::btnSaveClick()
{
    ExecSqlText(QStringLiteral("update jxc_goods set g_jm=? where id=?"),
                {SafeNameText(tjm->text().trimmed().toUpper()), goodsId});
    F_DataModule->Q(QStringLiteral("Q_Goods")).Requery();
    accept();
}

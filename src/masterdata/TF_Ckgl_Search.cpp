#include "TF_Ckgl_Search.h"
#include "datalayer/DataModule.h"
#include "datalayer/Query.h"
#include "datalayer/Warehouses.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Ckgl_Search::TF_Ckgl_Search(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ckgl_Search"));
    setWindowTitle(QStringLiteral("仓库查找"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto edit = [](const char* name, int maxLength) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setMinimumWidth(220);
        return e;
    };
    tname = edit("tname", 32);
    tfzr = edit("tfzr", 16);
    ttele = edit("ttele", 32);
    taddress = edit("taddress", 32);
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负  责  人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    column->addLayout(form);
    AddConfirmRow(column, QStringLiteral("查询(F5)"), QStringLiteral("退出(Esc)"));
}

void TF_Ckgl_Search::Confirm()
{
    const TBoundSql search = WarehouseDetailSearch(tname->text(), tfzr->text(), ttele->text(), taddress->text());
    F_DataModule->Q(QStringLiteral("Q_Ckxx")).Open(search.sql, search.params);
}

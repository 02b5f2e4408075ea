/*
 * Collects name, person in charge, phone and address, and turns them into one bound statement on
 * confirming. The result reaches the warehouse list through the shared query, not through a call
 * to the list form.
 */
#include "TF_Ckgl_Search.h"
#include "DialogFields.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/masterdata/Warehouses.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Ckgl_Search::TF_Ckgl_Search(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ckgl_Search"));
    setWindowTitle(QStringLiteral("仓库查找"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tname = AddEditRow(form, QStringLiteral("仓库名称："), QStringLiteral("tname"), 32);
    tfzr = AddEditRow(form, QStringLiteral("负  责  人："), QStringLiteral("tfzr"), 16);
    ttele = AddEditRow(form, QStringLiteral("联系电话："), QStringLiteral("ttele"), 32);
    taddress = AddEditRow(form, QStringLiteral("仓库地址："), QStringLiteral("taddress"), 32);
    column->addLayout(form);
    AddConfirmRow(column, QStringLiteral("查询(F5)"), QStringLiteral("退出(Esc)"));
}

void TF_Ckgl_Search::Confirm()
{
    const TBoundSql search = WarehouseDetailSearch(tname->text(), tfzr->text(), ttele->text(), taddress->text());
    // Q_Ckxx is the query TF_Ckgl is built on, so opening it here replaces the rows of that list
    // directly. Both names must stay equal.
    F_DataModule->Q(QStringLiteral("Q_Ckxx")).Open(search.sql, search.params);
}

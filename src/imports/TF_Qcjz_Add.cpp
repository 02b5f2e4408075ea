/*
 * Dialog that enters or changes the opening quantity and cost price of one goods in one warehouse.
 * Nothing here loads a record: the goods code and warehouse name are read back from the labels,
 * and warehouseSn and btnFlag come from the opener. Confirm hands these to the opening stock
 * functions and turns a refused write into a Refusal.
 */
#include "TF_Qcjz_Add.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Qcjz_Add::TF_Qcjz_Add(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz_Add"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));
    auto* col = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("说明：成本价格在计算毛利时会用到，建议您正确填写！"));
    note->setStyleSheet(QStringLiteral("color: red"));
    col->addWidget(note);
    auto* group = new QGroupBox(QStringLiteral("商品情况"));
    auto* form = new QFormLayout(group);
    const auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gsn = label("gsn");
    dwname = label("dwname");
    gname = label("gname");
    ckname = label("ckname");
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tcbj = new TCurrencyEdit;
    tcbj->setObjectName(QStringLiteral("tcbj"));
    tcbj->setStyleSheet(QStringLiteral("color: red"));
    // Both edits share these limits; their separate quantity and money formats are applied at each
    // activation.
    for (TCurrencyEdit* e : {tsl, tcbj}) {
        e->SetDecimals(2);
        e->SetMaxLength(9);
    }
    form->addRow(QStringLiteral("商品编号："), gsn);
    form->addRow(QStringLiteral("单位："), dwname);
    form->addRow(QStringLiteral("商品名称："), gname);
    form->addRow(QStringLiteral("存入仓库："), ckname);
    form->addRow(QStringLiteral("期初数量："), tsl);
    form->addRow(QStringLiteral("成本价："), tcbj);
    col->addWidget(group);
    AddConfirmRow(col);
}

void TF_Qcjz_Add::FormActivate()
{
    SetQtyEditFormat(*tsl);
    SetMoneyEditFormat(*tcbj);
    tsl->setFocus();
}

void TF_Qcjz_Add::Confirm()
{
    const QString goods = gsn->text();
    // Only "1" adds. Any other flag, an empty one included, ends in the modification, so the
    // opener must set it before the dialog is confirmed.
    if (btnFlag == QLatin1String("1")) {
        if (AddOpeningStock(goods, warehouseSn, ckname->text(), tsl->Value(), tcbj->Value()) ==
            TOpeningWrite::AlreadyEntered)
            throw Refusal{tsl, QStringLiteral("当前仓库中已存在该商品，不能重复建账！")};
    } else if (ModifyOpeningStock(goods, warehouseSn, tsl->Value(), tcbj->Value()) == TOpeningWrite::HasBusiness) {
        // The Refusal carries tsl, the edit the message belongs to, in both branches.
        throw Refusal{tsl, QStringLiteral("该商品发生过业务，不能修改建账信息！")};
    }
}

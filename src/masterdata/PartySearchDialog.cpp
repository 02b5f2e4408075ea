#include "PartySearchDialog.h"
#include "PartyListForm.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TPartySearchDialog::TPartySearchDialog(bool c, QWidget* parent) : TDialogForm(parent), customer(c)
{
    setWindowTitle(customer ? QStringLiteral("客户查找") : QStringLiteral("供货商查找"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto edit = [&](const char* customerName, const char* supplierName) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(customer ? customerName : supplierName));
        e->setMinimumWidth(220);
        return e;
    };
    tname = edit("tname", "ghs_name");
    tlxr = edit("tlxr", "ghs_lxr");
    ttele = edit("ttele", "ghs_tele");
    taddress = edit("taddress", "ghs_address");
    comType = new QComboBox;
    comType->setObjectName(QStringLiteral("comType"));
    comZone = new QComboBox;
    comZone->setObjectName(QStringLiteral("comZone"));
    form->addRow(customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称："), tname);
    form->addRow(QStringLiteral("联系人："), tlxr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    form->addRow(customer ? QStringLiteral("客户类型：") : QStringLiteral("供货商类型："), comType);
    form->addRow(QStringLiteral("所属地区："), comZone);
    column->addLayout(form);
    AddConfirmRow(column);
}

void TPartySearchDialog::FormActivate()
{
    FillCxComboBox(comType, customer ? QStringLiteral("jxc_khtype") : QStringLiteral("jxc_ghstype"),
                   customer ? QStringLiteral("kt_name") : QStringLiteral("gt_name"), {}, QStringLiteral("1"),
                   QStringLiteral("id"));
    FillCxComboBox(comZone, QStringLiteral("jxc_zone"), QStringLiteral("z_name"), {}, QStringLiteral("1"),
                   QStringLiteral("id"));
    comType->setCurrentIndex(0);
    comZone->setCurrentIndex(0);
    tname->setFocus();
}

void TPartySearchDialog::Confirm()
{
    TPartyListForm& list = List();
    list.criteria = {tname->text().trimmed(),  tlxr->text().trimmed(),    ttele->text().trimmed(),
                     taddress->text().trimmed(), comType->currentText().trimmed(), comZone->currentText().trimmed()};
    list.filterData();
}

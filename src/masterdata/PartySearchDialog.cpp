/*
 * Builds the one detailed search dialog that serves both party lists, with the customer flag
 * choosing captions, object names and the type table. Each activation refills the type and region
 * combos and returns them to their first item, while the four text fields are left as they were.
 * Confirm hands the trimmed values to the list that List() names and lets that list do the
 * filtering.
 */
#include "PartySearchDialog.h"
#include "DialogFields.h"
#include "PartyListForm.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

TPartySearchDialog::TPartySearchDialog(bool c, QWidget* parent) : TDialogForm(parent), customer(c)
{
    setWindowTitle(customer ? QStringLiteral("客户查找") : QStringLiteral("供货商查找"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Both kinds share the same members, but the object names differ: the contact field is found
    // as "tlxr" on the customer dialog and as "ghs_lxr" on the supplier one.
    const auto name = [this](const char* customerName, const char* supplierName) {
        return QLatin1String(customer ? customerName : supplierName);
    };
    tname = AddEditRow(form, customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称："), name("tname", "ghs_name"));
    tlxr = AddEditRow(form, QStringLiteral("联系人："), name("tlxr", "ghs_lxr"));
    ttele = AddEditRow(form, QStringLiteral("联系电话："), name("ttele", "ghs_tele"));
    taddress = AddEditRow(form, QStringLiteral("联系地址："), name("taddress", "ghs_address"));
    comType = new QComboBox;
    comType->setObjectName(QStringLiteral("comType"));
    comZone = new QComboBox;
    comZone->setObjectName(QStringLiteral("comZone"));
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
    // The braces fill TCriteria by position: name, contact, tele, address, type, zone. All six are
    // QString, so a changed order still compiles and would filter on the wrong fields.
    list.criteria = {tname->text().trimmed(),  tlxr->text().trimmed(),    ttele->text().trimmed(),
                     taddress->text().trimmed(), comType->currentText().trimmed(), comZone->currentText().trimmed()};
    list.filterData();
}

/*
 * Edits one employee in either of two fixed modes, chosen at construction. Activation fills the
 * fields from the current row of the shared Q_User, or with defaults for a new employee; Validate
 * checks the name, and Confirm saves the fields and reopens the query. Modify mode therefore needs
 * Q_User open on the wanted row before activation.
 */
#include "EmployeeDialog.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/Employees.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include "DialogFields.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Looked up by name in the data module, so this is the very query the opener works on, and
// F_DataModule must exist before the first call.
TQuery& Users() { return F_DataModule->Q(QStringLiteral("Q_User")); }

QCheckBox* Check(const char* name, const QString& text)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

TEmployeeDialog::TEmployeeDialog(bool m, QWidget* parent) : TDialogForm(parent), modify(m)
{
    setWindowTitle(modify ? QStringLiteral("修改员工") : QStringLiteral("增加员工"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tname = NamedEdit(QStringLiteral("tname"), 16);
    tduty = NamedEdit(QStringLiteral("tduty"), 16);
    ttc = new TCurrencyEdit;
    ttc->setObjectName(QStringLiteral("ttc"));
    // Two decimals within five characters leave room for a rate such as 12.34.
    ttc->SetDecimals(2);
    ttc->SetMaxLength(5);
    ttc->SetDisplayFormat(QStringLiteral("0.00%"));
    ttele = NamedEdit(QStringLiteral("ttele"), 32);
    taddress = NamedEdit(QStringLiteral("taddress"), 64);
    tnote = NamedEdit(QStringLiteral("tnote"), 100);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(ttc);
    rateRow->addWidget(new QLabel(QStringLiteral("（例如,输入5表示提成5%）")));
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    form->addRow(QStringLiteral("提成比例："), rateRow);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    form->addRow(QStringLiteral("备注："), tnote);
    column->addLayout(form);
    auto* roles = new QGroupBox(QStringLiteral("业务权限"));
    auto* roleRow = new QHBoxLayout(roles);
    chkCg = Check("chkCg", QStringLiteral("入库管理"));
    chkXs = Check("chkXs", QStringLiteral("出库管理"));
    chkKc = Check("chkKc", QStringLiteral("库存管理"));
    for (QCheckBox* c : {chkCg, chkXs, chkKc})
        roleRow->addWidget(c);
    column->addWidget(roles);
    chkJy = Check("chkJy", QStringLiteral("禁用"));
    column->addWidget(chkJy);
    AddConfirmRow(column);
}

void TEmployeeDialog::FormActivate()
{
    if (modify) {
        TQuery& q = Users();
        // The id is remembered here, so that Validate and Confirm keep to the employee whose data
        // was loaded, whichever row the query stands on later.
        editedId = q.FieldByName(QStringLiteral("id")).AsInteger();
        const auto text = [&q](const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); };
        tname->setText(text("u_name"));
        tduty->setText(text("u_duty"));
        ttc->SetValue(q.FieldByName(QStringLiteral("u_tc")).AsFloat());
        ttele->setText(text("u_tele"));
        taddress->setText(text("u_address"));
        tnote->setText(text("u_note"));
        chkCg->setChecked(q.FieldByName(QStringLiteral("u_cg")).AsBoolean());
        chkXs->setChecked(q.FieldByName(QStringLiteral("u_xs")).AsBoolean());
        chkKc->setChecked(q.FieldByName(QStringLiteral("u_kc")).AsBoolean());
        chkJy->setChecked(q.FieldByName(QStringLiteral("u_jy")).AsBoolean());
    } else {
        // Every field is reset, since the window may still hold the entries of its last use. A new
        // employee starts enabled, with all three permissions ticked.
        for (QLineEdit* e : {tname, tduty, ttele, taddress, tnote})
            e->clear();
        ttc->SetValue(0);
        chkJy->setChecked(false);
        for (QCheckBox* c : {chkCg, chkXs, chkKc})
            c->setChecked(true);
    }
    tname->setFocus();
}

bool TEmployeeDialog::Validate()
{
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, QStringLiteral("员工姓名必须填写！"));
    // A modified employee may keep its name, so its own id goes along with the check; a new one
    // has no id yet and passes 0.
    if (EmployeeNameTaken(tname->text(), modify ? editedId : 0))
        return Refuse(tname, QStringLiteral("员工姓名不能重复！"));
    return true;
}

void TEmployeeDialog::Confirm()
{
    // The values are matched by position and must follow the field order of TEmployeeRecord. The
    // four flags at the end are all bool, so the compiler would not notice two of them swapped.
    const TEmployeeRecord record{tname->text(),    tduty->text(),       ttc->Value(),        ttele->text(),
                                 taddress->text(), tnote->text(),       chkCg->isChecked(),  chkXs->isChecked(),
                                 chkKc->isChecked(), chkJy->isChecked()};
    if (modify) {
        ModifyEmployee(editedId, record);
        Users().Open();
        return;
    }
    const QString code = AddEmployee(record);
    // The new row is not in the open result, so the query is reopened before Locate looks for the
    // code that AddEmployee returned.
    Users().Open();
    Users().Locate(QStringLiteral("u_sn"), {code});
}

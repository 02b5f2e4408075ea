#pragma once
#include <QFormLayout>
#include <QLineEdit>
#include <QString>

// An edit carrying the design's control name and maximum length.
inline QLineEdit* NamedEdit(const QString& name, int maxLength = 32767)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

// A labelled edit row of a search or entry form.
inline QLineEdit* AddEditRow(QFormLayout* form, const QString& label, const QString& name, int maxLength = 32767)
{
    QLineEdit* e = NamedEdit(name, maxLength);
    e->setMinimumWidth(220);
    form->addRow(label, e);
    return e;
}

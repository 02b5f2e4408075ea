#pragma once
#include <QLineEdit>

// An edit carrying the design's control name and maximum length.
inline QLineEdit* NamedEdit(const QString& name, int maxLength = 32767)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

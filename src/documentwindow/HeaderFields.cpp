/*
 * Builds the five header widgets and returns them through reference parameters, replacing whatever
 * pointers the caller passed in. They come without parent, layout or combo entries, so the caller
 * must place them, which also gives them an owner.
 */
#include "HeaderFields.h"
#include "kit/DateEdit.h"
#include "kit/TextGuard.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void CreateHeaderFields(QLabel*& gldjh, TDateEdit*& dateCg, QComboBox*& comDept, QComboBox*& comUser, QLineEdit*& tnote)
{
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    comDept = new QComboBox;
    comDept->setObjectName(QStringLiteral("comDept"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    GuardText(tnote);
}

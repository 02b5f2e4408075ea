/*
 * Creates a named push button and appends it to the given row.
 */
#include "Buttons.h"
#include <QLatin1String>
#include <QString>

QPushButton* AddButton(QBoxLayout* row, const char* name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

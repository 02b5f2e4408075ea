/*
 * Turns a list window into a picker by naming its pick-back list and field, then tying keys to its
 * command buttons.
 */
#include "PickerForm.h"
#include <QList>
#include <QString>

TPickerForm::TPickerForm(const QString& queryName, const QString& list, const QString& field, QWidget* parent)
    : TListForm(queryName, parent)
{
    SetPickBack(list, field);
}

void TPickerForm::SetPickerCommands(const QList<TListCommand>& commands)
{
    SetCommands(commands);
    // Without an add button, F8 is not bound here.
    if (QPushButton* add = Button(TListAction::Add))
        Keys().AddButton(Qt::Key_F8, add);
    if (QPushButton* modi = Button(TListAction::Modi))
        Keys().AddButton(Qt::Key_F9, modi);
}

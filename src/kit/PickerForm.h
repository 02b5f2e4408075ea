#pragma once
#include "ListForm.h"
#include <QList>
#include <QString>

// The base of the pickers (TF_User2 and its like): a list window whose
// "确定(F5)", F5 and a double click on a row write the current row back to the
// caller named by CallerKey (PickBack.h) and close, and whose add and modify
// buttons, when it has them, answer F8 and F9 while they are shown.
class TPickerForm : public TListForm {
public:
    // list: the pick-back list the picker answers for; field: the column of the
    // current row written back.
    TPickerForm(const QString& queryName, const QString& list, const QString& field, QWidget* parent = nullptr);

protected:
    void SetPickerCommands(const QList<TListCommand>& commands);
};

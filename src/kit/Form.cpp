#include "Form.h"

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void TForm::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}

#pragma once
#include "Report.h"
#include "kit/Form.h"

class QGroupBox;
class QPushButton;

// The board of print templates: one button per template, grouped by area; a
// click loads report/<template> (a missing file gives an empty report) and
// opens the designer on it. Document templates read their lines from
// "frxDBDataset1", bound here to Q_GoodsPrin.
class TF_Bbsj : public TForm {
public:
    explicit TF_Bbsj(QWidget* parent = nullptr);

    // The template file a button opens: its name without "btn", in lower case,
    // + ".fr3", except for the buttons whose templates are named otherwise.
    static QString TemplateFile(const QString& buttonName);
    QList<QPushButton*> Buttons() const;

    TReport frxReport1;

private:
    void ButtonClick(const QString& buttonName);
};

extern TF_Bbsj* F_Bbsj;

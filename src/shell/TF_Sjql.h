#pragma once
#include "kit/Form.h"
#include <QRadioButton>
#include <QStackedWidget>

class QRadioButton;
class QStackedWidget;

// Data clearing of the set in use: panel 1 chooses between clearing by hand
// and the first-use wizard, panel 2 clears at one of two levels.
class TF_Sjql : public TForm {
public:
    explicit TF_Sjql(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOkClick();
    void btnOK2Click();

    QStackedWidget* panels;
    QWidget* RzPanel1;
    QWidget* RzPanel2;
    QRadioButton* rSele11;
    QRadioButton* rSele12;
    QRadioButton* rSele21;
    QRadioButton* rSele23;
    QPushButton* btnOk;
    QPushButton* btnExit;
    QPushButton* btnOK2;
    QPushButton* btnExit2;
};

inline TF_Sjql* F_Sjql = nullptr;

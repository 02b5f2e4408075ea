#pragma once
#include "Form.h"

class QPushButton;

// The instruction shown before the user rearranges a list's columns; OK (F5)
// confirms through the slot GridLayoutConfirmed, so that the list's menu item
// turns into the save command.
class TF_GridMsg : public TForm {
public:
    explicit TF_GridMsg(QWidget* parent = nullptr);
    void FormActivate() override;

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void btnOKClick();
};

extern TF_GridMsg* F_GridMsg;

#pragma once
#include "kit/Form.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TDataGrid;

// The operators of the account set: add, modify, delete, and copy and paste
// of an operator's role, password and write-off amount.
class TF_Admin : public TForm {
public:
    explicit TF_Admin(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void btnSearch2Click();
    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void CopyOperator();
    void PasteOperator();

    TDataGrid* grid;
    QLineEdit* tkey;
    QPushButton* btnSearch2;
    QPushButton* btn_Add;
    QPushButton* btn_Modi;
    QPushButton* btn_Dele;
    QPushButton* btn_Exit;
    QMenu* popup;
    QAction* actPaste;

private:
    struct TCopied {
        QString name;
        QString roleSn;
        QString password;
        double amount = 0;
    } copied;
    bool hasCopy = false;
};

inline TF_Admin* F_Admin = nullptr;

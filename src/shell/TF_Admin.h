#pragma once
#include "kit/ListForm.h"
#include <QAction>
#include <QString>

// The operators of the account set: add, modify, delete, and copy and paste
// of an operator's role, password and write-off amount.
class TF_Admin : public TListForm {
public:
    explicit TF_Admin(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void CopyOperator();
    void PasteOperator();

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

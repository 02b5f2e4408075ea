#pragma once
#include "kit/ListForm.h"
#include <QString>

// The roles of the account set; TF_Role_Add adds or modifies one.
class TF_Role : public TListForm {
public:
    explicit TF_Role(QWidget* parent = nullptr);

    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;

private:
    void OpenEditor(const QString& mode);
};

inline TF_Role* F_Role = nullptr;

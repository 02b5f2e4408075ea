#pragma once
#include "kit/Form.h"

class QPushButton;
class TDataGrid;

// The roles of the account set; TF_Role_Add adds or modifies one.
class TF_Role : public TForm {
public:
    explicit TF_Role(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();

    TDataGrid* grid;
    QPushButton* btn_Add;
    QPushButton* btn_Modi;
    QPushButton* btn_Dele;
    QPushButton* btn_Exit;

private:
    void OpenEditor(const QString& mode);
};

inline TF_Role* F_Role = nullptr;

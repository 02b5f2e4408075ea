#pragma once
#include "kit/ListForm.h"
#include <QAction>

// The account sets of the catalogue: add, modify, delete, and backup and
// restore of the selected set. The catalogue is open while the window is.
class TF_Ztgl : public TListForm {
public:
    explicit TF_Ztgl(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void btnBackUpClick();
    void btnRestoreClick();

    QAction* btnBackUp;
    QAction* btnRestore;
};

inline TF_Ztgl* F_Ztgl = nullptr;

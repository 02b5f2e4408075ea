#pragma once
#include "TF_Ztgl_Add.h"
#include <QCheckBox>

class QCheckBox;

// Renames the selected account set (the current row of QueryXtzt), sets its
// note and whether it is the default set.
class TF_Ztgl_Modi : public TF_Ztgl_Add {
public:
    explicit TF_Ztgl_Modi(QWidget* parent = nullptr);

    void FormActivate() override;

    QCheckBox* chkDefault;

protected:
    void Confirm() override;
};

inline TF_Ztgl_Modi* F_Ztgl_Modi = nullptr;

#pragma once
#include "kit/Form.h"

class QLabel;
class QLineEdit;

// "简码修改": overwrites the search code of the catalogue's current goods.
class TF_Spxxgl_JmModi : public TForm {
public:
    explicit TF_Spxxgl_JmModi(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnSaveClick();

    QLabel* lName;
    QLineEdit* tjm;
    QPushButton *btnSave, *btnExit;

private:
    qint64 goodsId = 0;
};

extern TF_Spxxgl_JmModi* F_Spxxgl_JmModi;

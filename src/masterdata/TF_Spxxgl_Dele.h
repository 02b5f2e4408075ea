#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QPlainTextEdit>

class QLabel;
class QPlainTextEdit;

// "批量删除商品": deletes the catalogue's selected goods that have no business,
// reporting every refusal in its result box.
class TF_Spxxgl_Dele : public TForm {
public:
    explicit TF_Spxxgl_Dele(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnOKClick();

    QLabel* lNum;
    QPlainTextEdit* tnote;
    QPushButton *btnOK, *btnExit;
};

extern TF_Spxxgl_Dele* F_Spxxgl_Dele;

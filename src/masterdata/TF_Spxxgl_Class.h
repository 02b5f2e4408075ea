#pragma once
#include "kit/Form.h"

class QLabel;
class TGoodsClassTree;

// "修改商品类别": picks the class the catalogue's selected goods move into.
// DialogValue brings the number of selected goods and takes back the chosen
// class code (empty when left without a pick).
class TF_Spxxgl_Class : public TForm {
public:
    explicit TF_Spxxgl_Class(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnOKClick();

    TGoodsClassTree* tree;
    QLabel *lNum, *lClass;
    QPushButton *btnOK, *btnExit;

private:
    QString picked;
};

extern TF_Spxxgl_Class* F_Spxxgl_Class;

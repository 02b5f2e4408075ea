#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QLabel>

class QComboBox;
class QLabel;
class TGoodsClassTree;

// "商品类别移动": moves the catalogue's selected class, with its subclasses and
// goods, under or beside the class picked here.
class TF_Spxxgl_Move : public TForm {
public:
    explicit TF_Spxxgl_Move(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnOKClick();

    QLabel *lgcname, *leibie;
    QComboBox* comLb;
    TGoodsClassTree* tree;
    QPushButton *btnOK, *btnCancel;

private:
    void TakeTarget();
    qint64 sourceId = 0;
    qint64 targetId = 0;
};

extern TF_Spxxgl_Move* F_Spxxgl_Move;

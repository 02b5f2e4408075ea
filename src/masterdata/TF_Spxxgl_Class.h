#pragma once
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "kit/DialogForm.h"
#include <QLabel>
#include <QString>

class QLabel;
class TGoodsClassTree;

// "修改商品类别": picks the class the catalogue's selected goods move into.
// DialogValue brings the number of selected goods and takes back the chosen
// class code (empty when left without a pick).
class TF_Spxxgl_Class : public TDialogForm {
public:
    explicit TF_Spxxgl_Class(QWidget* parent = nullptr);
    void FormActivate() override;
    // The class picked, as its tree showed it; DialogValue carries its code.
    const TGoodsClassRef& Picked() const { return picked; }

    TGoodsClassTree* tree;
    QLabel *lNum, *lClass;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    TGoodsClassRef picked;
};

extern TF_Spxxgl_Class* F_Spxxgl_Class;

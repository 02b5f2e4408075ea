#pragma once
#include "kit/ListForm.h"
#include "report/Report.h"
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QToolButton>

class QLineEdit;
class QToolButton;

// The barcode-label window: the operator's queue of goods with their numbers
// of labels, printed through report/txm.fr3 with the engine's barcodes.
class TF_Tmdy : public TListForm {
public:
    explicit TF_Tmdy(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void btnAddClick();
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void btn_PrinClick() override;
    void btnSetClick();
    // Fills the print list, opens it on Q_GoodsPrin and loads the template into
    // frxReport1, bound; false when the queue is empty.
    bool PrepareLabels();

    QLineEdit* tgsn;
    QLineEdit* tsl;
    QToolButton* btnGoods;
    QPushButton* btnAdd;
    TDataGrid* goodsPanel;
    TReport frxReport1;

protected:
    void OpenList() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEntryBar();
    void BuildGoodsPanel();
    void FilterGoods();
    void PickPanelRow();
    void ShowPanel(bool shown);
    void FocusGoodsEdit();
};

inline TF_Tmdy* F_Tmdy = nullptr;

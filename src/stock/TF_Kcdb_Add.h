#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTreeWidget>

class TCurrencyEdit;
class TDataGrid;
class TQuery;

// 增加商品(库存调拨): the goods held in the sending warehouse, picked into the
// operator's staged rows (one through the line dialog, several at the default
// quantity) and moved into the open transfer or the pending one under the
// cursor of the pending tab (DocContext "kcdbsh").
class TF_Kcdb_Add : public TForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Add(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    void LoadList();
    void Search();
    void Pick();
    void QuickAdd();
    void ModifyStaged();
    void DeleteStaged();
    void DeleteAllStaged();
    // 确定(F5): the staged rows into the transfer, then close.
    void MoveIntoTransfer();
    // The staged rows into the transfer (the operator's lines move with a new number).
    void TransferStaged();

    TDataGrid& GoodsGrid() const;
    TQuery& Goods() const;
    TQuery& Staged() const;
    void OpenStaged();
    // The date the lines are priced at: the open transfer's, or the pending one's.
    QString PickerDate() const;
    bool Pending() const;

    QLabel* searchLabel;
    QLineEdit* tkey;
    TCurrencyEdit* tsl;
    QPushButton* btnSele;
    QTabWidget* cxPage;
    TDataGrid* cxGridView;
    QTreeWidget* DBTreeView;
    TDataGrid* cxGridGoods2View;
    TDataGrid* cxGrid1View;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QString PickerWarehouseKey;
    // The pick's answer to the shortage question: '' none, "1" refused, "2" accepted.
    QString ShortageAnswer;

private:
    QWidget* BuildGoodsBox();
    QWidget* BuildStagedBox();
    void BuildKeys();
    void ApplyColumns();
    // Stages one goods at the default quantity; skipped on a refused shortage.
    void AddGoods(const QString& goodsSn, double stock);
    bool DefaultQuantityValid();
    void Sort(TDataGrid& grid, const QString& field, bool ascending);

    QString orderClause;
};

extern TF_Kcdb_Add* F_Kcdb_Add;

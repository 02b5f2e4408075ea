#pragma once
#include "DocumentKind.h"
#include "kit/Form.h"
#include <functional>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class TCurrencyEdit;
class TDataGrid;
class TDocumentWindow;
class TQuery;

// The goods picker of a document kind: the goods list (filtered on the
// client as the operator types), picks staged in the operator's rows of
// jxc_tempspxf (one pick through the line dialog, several at once with the
// default quantity), and the move of the staged rows into the open document
// or the pending document under the cursor.
class TDocumentPicker : public TForm {
    Q_OBJECT
public:
    TDocumentPicker(const TDocumentKind& kind, std::function<TDocumentWindow&()> window, QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    virtual void LoadList();
    // Whether the focused goods may be picked through the dialog; by default
    // a goods already added is asked about.
    virtual bool MayPick(const QString& goodsSn);
    // The refusal of a direct add short of stock with negative stock off.
    virtual QString ShortageRefusal() const;
    // The line dialog a pick opens (the window's own by default).
    virtual QDialog& ItemDialog();
    // A click on a column header: the list reopened in that order (none: the default).
    void SortList(const QString& field, bool ascending);
    void Search();
    void Pick();
    void QuickPick();
    void ModifyStaged();
    void DeleteStaged();
    void DeleteAllStaged();
    void NewGoods();
    // 确定(F5): the staged rows into the target document, then close.
    void MoveIntoDocument();
    void TransferStaged();

    // The list of the active tab and its query.
    TDataGrid& GoodsGrid() const;
    TQuery& Goods() const;
    TQuery& Staged() const;
    void OpenStaged();

    TCurrencyEdit* tsl;
    QLabel* prompt;
    QLineEdit* tkey;
    QCheckBox* chkCk;
    QCheckBox* chkGhs;
    QPushButton* btnSele;
    QPushButton* btnAdd;
    class QTabWidget* cxPage;
    TDataGrid* cxGridView;
    class QTreeWidget* DBTreeView;
    TDataGrid* cxGridGoods2View;
    TDataGrid* cxGrid1View;
    // The classes as a list beside the tree, for kinds that show one (else null).
    TDataGrid* classList = nullptr;
    // The right-button menu of the two goods lists ("加入选中商品(&Z)"); a
    // picker of its own items replaces them.
    class QMenu* goodsMenu;
    QGroupBox* stagedBox;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Unit state of the design.
    QString PickerWarehouseKey;
    QString PickerSupplierKey;
    QString DuplicateAnswer;
    // The batch's answer to the shortage question: '' none yet, "1" refused or declined, "2" accepted.
    QString ShortageAnswer;

protected:
    void resizeEvent(QResizeEvent* event) override;
    const TDocumentKind& Kind() const { return kind; }
    TDocumentWindow& Window() const { return window(); }
    QString PickerDate() const;
    // The line cost a staged goods carries.
    double StagedCost(const QString& goodsSn) const;
    // A goods staged without the dialog at the default quantity.
    virtual void StageRow(const QString& goodsSn, double qty);

private:
    QWidget* BuildStagedBox();
    QWidget* BuildGoodsBox();
    QWidget* BuildClassTabs();
    void FillClassTree();
    // The target is the pending document under the cursor, not the open one.
    bool Pending() const;
    QString TargetNumber() const;
    bool AlreadyAdded(const QString& goodsSn) const;
    bool ListsWarehouseStock() const;
    // Stages one goods without the dialog; false when skipped.
    void Stage(const QString& goodsSn);
    // A kind taking stock out: a goods short of the quantity is asked about
    // (or refused) once per batch; false when it is to be skipped.
    bool AcceptShortage(const QString& goodsSn, double qty);
    bool DefaultQuantityValid();

    const TDocumentKind& kind;
    std::function<TDocumentWindow&()> window;
    QString orderKey; // of the goods list; empty: the goods' purchase count, descending
};

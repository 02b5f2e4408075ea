#pragma once
#include "kit/Form.h"
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>

class QHBoxLayout;
class QVBoxLayout;
class QMenu;
class QSplitter;
class TCurrencyEdit;
class TDataGrid;
class TQuery;

// What a goods picker takes besides one goods through its line dialog.
struct TPickerOffer {
    // The default quantity (默认添加数量) goods picked without the dialog are
    // staged at; without it they are staged at 1, or at what the picker's
    // family gives them.
    bool defaultQuantity = true;
    // Several rows selected at once and staged without the dialog.
    bool several = true;
    // A double click with quick add on (cs_tmzdsc) stages the goods without the dialog.
    bool quickPick = true;
};

// What every goods picker of the document windows shares: the goods list
// (商品清单) and the goods of one class beside the class tree (商品列表),
// filtered on the client as the operator types and sorted in the database by
// a column header; the operator's staged rows of jxc_tempspxf, picked one at
// a time through the family's line dialog or, as the picker offers, several
// at once or by a quick pick without it, changed and deleted there; and the
// move of the staged rows into the target document, also on closing. A family
// says how its list is read, how a goods is staged without the dialog and
// where the rows go.
class TGoodsPicker : public TForm {
    Q_OBJECT
public:
    bool FormCloseQuery() override;
    void FormClose() override;

    virtual void LoadList() = 0;
    void Search();
    // 加入所选商品: several goods selected are staged without the dialog, one
    // goes through the line dialog.
    void Pick();
    // A double-click with quick add on: the goods staged without the dialog.
    void QuickPick();
    void ModifyStaged();
    void DeleteStaged();
    void DeleteAllStaged();
    // 确定(F5): the staged rows into the target document, then close.
    void MoveIntoDocument();

    // The list of the active tab and its query.
    TDataGrid& GoodsGrid() const;
    TQuery& Goods() const;
    virtual TQuery& Staged() const = 0;
    virtual void OpenStaged() = 0;

    QLineEdit* tkey;
    // The default quantity (null where the picker offers none).
    TCurrencyEdit* tsl = nullptr;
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

    // The warehouse the goods are listed from.
    QString PickerWarehouseKey;

protected:
    TGoodsPicker(QStringList searchFields, TPickerOffer offer, QWidget* parent);

    // A grid on the query, named for tests and layouts.
    static TDataGrid* NamedGrid(TQuery& query, const char* name);
    // 修改(F9) and 删除(Del) of the staged rows.
    void AddStagedButtons(QHBoxLayout* row);
    // 确定(F5) and 取消(Esc).
    void AddConfirmButtons(QHBoxLayout* row);
    // The default quantity (tsl) after its caption, added to the row where
    // the picker offers one.
    void AddDefaultQuantity(QHBoxLayout* row);
    // What goods picked without the dialog are staged at: the default
    // quantity, 1 where the picker has none.
    double DefaultQuantity() const;
    // The instructions beside the search, less the one on selecting several
    // rows where the picker takes one at a time.
    QStringList Instructions(QStringList lines) const;
    // Those instructions, a label a line, added to the column.
    void AddInstructions(QVBoxLayout* column, const QStringList& lines) const;
    // The search field (tkey).
    QLineEdit* NewSearchEdit();
    // The caption before it: whether the search runs on Enter or as the operator types.
    static QString SearchPrompt();
    // Searches as the operator types, unless the search runs on Enter.
    void SearchWhileTyping();
    // The two goods tabs (cxPage): the goods list named listName on list, and
    // the class tree beside the goods of its class (cxGridGoods2 on byClass).
    // Returns the class tab.
    QSplitter* BuildGoodsTabs(TQuery& list, const char* listName, TQuery& byClass);
    // What stands beside the goods of a class: the class tree by default.
    virtual QWidget* ClassPane() { return DBTreeView; }
    // The goods lists take several rows where the picker does; a double-click
    // on a goods picks it (quick add on and a quick pick offered: stages it);
    // a sorted column reopens the list.
    void ConnectGoodsGrids();
    // The right-button menu of the goods lists: "加入选中商品(&Z)".
    QMenu* AddGoodsMenu();
    // The right-button menu of the staged rows and a double-click on one.
    void AddStagedMenu();
    // 确定(F5), 加入(F8), 修改(F9), Del (not in the search field) and Esc.
    void BindPickerKeys();
    // The class chosen in the tree ('' none).
    QString ClassKey() const;
    // The order a sorted column asks for ("b.kc_sl desc"), '' by default.
    const QString& SortOrder() const { return sortOrder; }
    // What a sorted column of the goods lists orders by in the list's SQL.
    virtual QString SortExpression(const QString& field) const;
    // Every opening: the search cleared, the goods list shown, the class tree
    // filled, the operator's staged rows emptied, the list and rows opened,
    // the default quantity 1.
    void StartPicking();
    // A default quantity the picker has must be above 0 (told when not).
    bool DefaultQuantityValid();

    // A pick starts: the batch's answers are forgotten.
    virtual void StartPick() {}
    // Whether the goods under the cursor may be picked through the dialog.
    virtual bool MayPick(const QString& goodsSn);
    // Stages the list's row without the dialog (a picker offering neither
    // several rows nor a quick pick stages nothing so).
    virtual void StageListed(int row) { Q_UNUSED(row); }
    // The line dialog: what it is handed and how it is shown.
    virtual QString PickedValue() const;
    virtual QString StagedValue() const;
    virtual QString LineMode(bool add) const = 0;
    virtual bool HasLineDialog() const { return true; }
    virtual void ShowLineDialog() = 0;
    // After the dialog: the staged rows reread.
    virtual void Picked() { OpenStaged(); }
    virtual void StagedChanged(qint64 stagedId);
    // Removes one staged row.
    virtual void Unstage(qint64 stagedId);
    // The staged rows into the target document; false when refused (told
    // already) and the picker stays open.
    virtual bool MoveStaged() = 0;
    virtual QString CloseQuestion() const = 0;

private:
    void Sort(TDataGrid& grid, const QString& field, bool ascending);
    void ShowPickDialog(const QString& value, bool add);

    QStringList searchFields;
    const TPickerOffer offer;
    QString sortOrder;
};

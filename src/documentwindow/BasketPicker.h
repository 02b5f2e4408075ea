#pragma once
#include "GoodsPicker.h"

class TBilledDocumentWindow;
class TDataGrid;
class TQuery;
struct TBilledKind;

// What a basket picker of products with a bill (assemblies, plans) is told.
struct TBasketPickerKind {
    const TBilledKind* book = nullptr;
    QString name;       // "TF_Cpjg_Add"
    QString caption;    // "添加加工产品"
    QString lineForm;   // the line dialog, "TF_Cpjg_Sele"
    QString addMode;    // its EditMode for a product to stage, "cpjg_add"
    QString modiMode;   // for the selected basket row, "cpjg_modi"
    // DocContext of the pending tab's picking, "cpjg_wsh"; any other picks
    // into the window's new document.
    QString pendingContext;
    QString (*pendingNumber)() = nullptr;       // the pending tab's selected document
    TBilledDocumentWindow* (*window)() = nullptr; // the window, when it exists
    QString goodsOrder = QStringLiteral("a.g_sn"); // the goods lists' order
    QString searchCaption = QStringLiteral("查询："); // before the search field
    QStringList hints; // the instructions beside the search
};

// The basket picker: goods that have a bill of materials (all of them, or one
// class of the class tree), not in the basket and not on the target document;
// the bill of the highlighted goods; the basket, each product with its staged
// materials, entered through the line dialog; confirming moves the basket
// into the target document: the selected pending document or the window's
// new document. Every opening starts with an empty basket.
class TBasketPicker : public TGoodsPicker {
    Q_OBJECT
public:
    TBasketPicker(const TBasketPickerKind& kind, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    static TQuery& Basket();
    TQuery& Staged() const override;
    void OpenStaged() override;
    void LoadList() override;
    void ShowBill();

    TDataGrid* cxGrid2;

protected:
    bool HasLineDialog() const override;
    QString LineMode(bool add) const override;
    void ShowLineDialog() override;
    // A product picked leaves the list; a changed row stays the current one.
    void Picked() override;
    void StagedChanged(qint64 stagedId) override;
    // A product leaves the basket with its materials and is listed again.
    void Unstage(qint64 stagedId) override;
    bool MoveStaged() override;
    QString CloseQuestion() const override;

private:
    bool Pending() const;
    // The document the basket goes into.
    QString TargetNumber() const;
    // Moves the basket into it; false when refused (told already).
    bool MoveBasket();
    QWidget* BuildGoods();
    QWidget* BuildBasket();
    void ApplyFormats();

    const TBasketPickerKind& kind;
};

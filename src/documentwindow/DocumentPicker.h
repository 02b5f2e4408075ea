#pragma once
#include "documents/DocumentKind.h"
#include "GoodsPicker.h"
#include <functional>
#include <QCheckBox>
#include <QLabel>

class QGroupBox;
class QHBoxLayout;
class QMenu;
class QResizeEvent;
class TDataGrid;
class TDocumentWindow;
class TQuery;

// The goods picker of a document kind: the goods list, narrowed to the
// warehouse's or the party's goods as the kind says (on the clerk's tick of a
// box, or by the owner's settings where the kind shows none), picks staged in
// the operator's rows of jxc_tempspxf (one pick through the line dialog,
// several at once or a quick pick at the default quantity, or at 1 where the
// picker has none), and the move of the staged rows into the open document or
// the pending document under the cursor.
class TDocumentPicker : public TGoodsPicker {
    Q_OBJECT
public:
    TDocumentPicker(const TDocumentKind& kind, std::function<TDocumentWindow&()> window, TPickerOffer offer,
                    QWidget* parent = nullptr);

    void FormActivate() override;

    void LoadList() override;
    // Whether the focused goods may be picked through the dialog; by default
    // a goods already added is asked about.
    bool MayPick(const QString& goodsSn) override;
    // The refusal of a direct add short of stock with negative stock off.
    virtual QString ShortageRefusal() const;
    // The line dialog a pick opens (the window's own by default).
    virtual QDialog& ItemDialog();
    void NewGoods();

    TQuery& Staged() const override;
    void OpenStaged() override;

    QLabel* prompt;
    // The boxes of the warehouse's and the party's goods (null where the kind names none).
    QCheckBox* chkCk;
    QCheckBox* chkGhs;
    QPushButton* btnAdd;
    // The classes as a list beside the tree, for kinds that show one (else null).
    TDataGrid* classList = nullptr;
    // The right-button menu of the two goods lists ("加入选中商品(&Z)"); a
    // picker of its own items replaces them.
    QMenu* goodsMenu;
    QGroupBox* stagedBox;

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
    // A goods staged without the dialog at the quantity.
    virtual void StageRow(const QString& goodsSn, double qty);
    // Whether a goods already added is staged again without the dialog: asked
    // once per batch, the answer holding for the rest of it.
    virtual bool StagesAgain(const QString& goodsSn);
    void StartPick() override;
    void StageListed(int row) override;
    QString LineMode(bool add) const override;
    void ShowLineDialog() override;
    QString SortExpression(const QString& field) const override;
    bool MoveStaged() override;
    QString CloseQuestion() const override;

private:
    QWidget* BuildStagedBox();
    QWidget* BuildGoodsBox();
    // The class tree, or for kinds that show one a tab of it beside the class list.
    QWidget* ClassPane() override;
    // The target is the pending document under the cursor, not the open one.
    bool Pending() const;
    QString TargetNumber() const;
    bool AlreadyAdded(const QString& goodsSn) const;
    // The box of a narrowing the clerk chooses, added to the row; null where the kind names none.
    QCheckBox* AddNarrowingBox(const TPickerNarrowing& narrowing, QHBoxLayout* row);
    // Whether the list is so narrowed: by the clerk's tick where there is a box, else by the settings.
    static bool Narrowed(const TPickerNarrowing& narrowing, const QCheckBox* box);
    bool ListsWarehouseGoods() const;
    bool ListsPartyGoods() const;
    bool ListsWarehouseStock() const;
    // Stages one goods without the dialog; false when skipped.
    void Stage(const QString& goodsSn);
    // A kind taking stock out: a goods short of the quantity is asked about
    // (or refused) once per batch; false when it is to be skipped.
    bool AcceptShortage(const QString& goodsSn, double qty);

    const TDocumentKind& kind;
    std::function<TDocumentWindow&()> window;
};

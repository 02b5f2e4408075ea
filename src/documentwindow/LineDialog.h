#pragma once
#include "kit/DialogForm.h"
#include <functional>
#include <QLabel>
#include <QLatin1String>
#include <QString>

class QGridLayout;
class QVBoxLayout;
class TCurrencyEdit;
class TQuery;

// A widget named for tests and layouts.
template <class W>
W* Named(const char* name)
{
    auto* w = new W;
    w->setObjectName(QLatin1String(name));
    return w;
}

// A label showing a value, at least minWidth wide.
QLabel* ValueLabel(const char* name, int minWidth = 0);

// What the line dialogs of the document windows share: the goods of the line
// (code, name, spec, unit, maker, colour, note) and its stock in the
// document's warehouse, the quantity and the unit price, 确定(F5) and
// 退出(Esc) with 查看图片(F4) where the goods' picture is offered, and the
// quantity tested against the stock shown.
class TLineDialog : public TDialogForm {
    Q_OBJECT
public:
    QLabel* gsn;
    QLabel* gname;
    QLabel* ggname;
    QLabel* dwname;
    QLabel* colorname;
    QLabel* colorCaption;
    QLabel* gbz;
    QLabel* gsccs;
    QLabel* gkc;
    TCurrencyEdit* tsl;
    TCurrencyEdit* tgpjjj;

    // The warehouse whose stock 当前库存 shows.
    QString LineWarehouseKey;

protected:
    // Which line EditMode hands the dialog: the entry tab's line (the kind's
    // word), a new line of it (word_new), a new staged row of the picker
    // (word_add), a staged row (word_modi), or a pending document's line.
    enum class TLineMode { Entry, New, Add, Staged, Pending };
    static TLineMode ModeOf(const QString& word, const QString& pendingMode);

    // The goods' fields at least valueWidth wide; the quantity and the price.
    TLineDialog(int valueWidth, QWidget* parent);

    // A goods field with its caption: the caption at column, the value after it.
    void PlaceGoodsField(QGridLayout* grid, QLabel* value, int row, int column);
    // The button row; 查看图片(F4) shows the picture of the goods.
    QHBoxLayout* AddLineButtons(QVBoxLayout* column, bool picture);
    // The goods' fields from jxc_goods (empty for an unknown code) and its
    // stock in LineWarehouseKey; more reads the goods' other fields.
    void ShowGoods(const QString& goodsSn, const std::function<void(TQuery& goods)>& more);
    // The quantity and price formats, the colour by the colour switch.
    void ApplyLineFormats();
    // The quantity within the stock shown, or short where negative stock is
    // allowed and the operator accepts the question; else refused.
    bool StockSuffices(const QString& refusal, const QString& question);
};

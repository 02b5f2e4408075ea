#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

// The one way a goods item comes into being (the goods windows, the goods
// import, new goods from the sales pickers): the goods row, the bill of
// materials prepared for it and its opening stock, in one transaction whose
// code test runs inside it. jxc_goods.g_sn carries a unique index, so two
// operators saving the same code cannot both succeed.

struct TNewGoods {
    QVariantMap columns;       // jxc_goods columns by name; g_sn, g_name, g_kc and gc_sn among them
    qint64 classId = 0;        // the row of the class chosen, whose code is gc_sn
    QString billKey;           // bill rows prepared under this key (empty: none)
    QString billOperator;      // a_name of those rows
    bool keepBill = false;     // true: the rows move to the new code; false: they are deleted
    QString warehouseSn;       // where the opening stock lies (empty: no stock row, only for quantity 0)
    QString warehouseName;
    double stockCost = 0;      // kc_cbj of the stock row
};

enum class TGoodsWrite { Written, CodeTaken, NeedsWarehouse, ClassGone };

// Writes the goods. ClassGone when the class chosen no longer has the goods'
// gc_sn (deleted, replaced or moved since it was chosen, GoodsClassExists); CodeTaken when a goods row
// holds the code already; NeedsWarehouse when g_kc is not 0 and no warehouse
// is named. Nothing is written unless the answer is Written.
TGoodsWrite WriteNewGoods(const TNewGoods& goods);

// The date of opening-stock ledger rows: 1 January five years back.
QString OpeningStockDate();
// The counterparty text of an opening-stock ledger row.
inline const QString kOpeningStockText = QStringLiteral("期初建账");

// The opening stock of a goods row already written, in a warehouse: its
// jxc_kcsp row and its "qc" ledger row (built from the goods row, price
// g_pjjj, dated OpeningStockDate or, when that lies in a closed period, the
// day after the last close), then the walk of that goods and warehouse.
// The quantity is the goods' g_kc unless one is given (a goods entered in a
// further warehouse). Runs in the caller's transaction; refused (EDbError,
// the closed-period refusal) while today lies in a closed period.
void WriteOpeningStock(const QString& goodsSn, const QString& warehouseSn, const QString& warehouseName,
                       double stockCost, std::optional<double> quantity = std::nullopt);

// A goods row other than exceptId holds the code (codes compare without case).
bool GoodsCodeExists(const QString& goodsSn, qint64 exceptId = 0);

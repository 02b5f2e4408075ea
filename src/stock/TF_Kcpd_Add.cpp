/*
 * Picks goods for a stock count through the shared picker. StagedValues stages a pick at the book
 * stock of the picker's warehouse, and PickRefusal turns away a goods already staged by this
 * operator or already on the count that CountNumber names.
 */
#include "TF_Kcpd_Add.h"
#include "CountKinds.h"
#include "TF_Kcpd.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "documentwindow/StockPendingTab.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"

TF_Kcpd_Add* F_Kcpd_Add = nullptr;

TF_Kcpd_Add::TF_Kcpd_Add(QWidget* parent)
    : TStockPicker(
        StockCountWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Kcpd); }, parent)
{
    setObjectName(QStringLiteral("TF_Kcpd_Add"));
}

QString TF_Kcpd_Add::CountNumber() const
{
    return Pending() ? Window().pendingTab->CurrentNumber() : Window().DocNo();
}

TColumnValues TF_Kcpd_Add::StagedValues(const QString& goodsSn, double)
{
    // The passed quantity is ignored. With 8 in the book at cost 2.5, ts_sl, ts_dj and ts_je
    // become 8, ts_dzl 2.5 and ts_zje 0, because counted and book start equal.
    const TBookStock book = ReadBookStock(goodsSn, PickerWarehouseKey);
    return {{QStringLiteral("ts_sl"), book.qty}, {QStringLiteral("ts_dj"), book.qty},
            {QStringLiteral("ts_dzl"), book.cost}, {QStringLiteral("ts_zje"), 0},
            {QStringLiteral("ts_je"), book.qty}};
}

QString TF_Kcpd_Add::PickRefusal(const QString& goodsSn)
{
    // OwnRow() is spliced in as a condition after the goods test, so the operator name must stay
    // the second parameter.
    const bool staged =
        !GetSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where g_sn=? and %1 limit 1").arg(OwnRow()),
                     {goodsSn, Comm::OperatorName})
             .isEmpty();
    const bool counted =
        !GetSqlValue(QStringLiteral("select g_sn from jxc_kcpdsp where g_sn=? and gl_djh=? limit 1"),
                     {goodsSn, CountNumber()})
             .isEmpty();
    return staged || counted ? QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！") : QString();
}

void TF_Kcpd_Add::ShowPriceColumns()
{
    // The staged ts_dj holds the book quantity, shown to everybody.
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_dj"));
}

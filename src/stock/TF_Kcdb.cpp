/*
 * Adapts the stock document window to transfers between warehouses and adds goods by barcode.
 * ScanBarcode has ScannedGoods find the goods in the sending warehouse and settle a shortage, then
 * prices and adds the line and shows the number it was stored under. TransferPricedBySale decides
 * throughout whether the cost or the sale price counts.
 */
#include "TF_Kcdb.h"
#include "StockKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "documents/StockDocumentBook.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>
#include <QLineEdit>

TF_Kcdb* F_Kcdb = nullptr;

namespace {

// Two spellings of the setting mean refusal; other text, an empty value included, lets the
// operator decide. The comparison is case-sensitive.
bool NegativeStockRefused()
{
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

} // namespace

TF_Kcdb::TF_Kcdb(QWidget* parent) : TStockDocumentWindow(TransferWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Kcdb"));
}

void TF_Kcdb::FillHandlers(QComboBox& combo) { FormInstance(F_Kcdb).FillUsers(combo); }

// Cost and sale price columns exclude each other. Sale prices need no cost right, which is why
// amounts stay visible under sale pricing.
void TF_Kcdb::ShowPriceColumns(TDataGrid& grid)
{
    const bool bySale = TransferPricedBySale();
    grid.SetColumnVisible(QStringLiteral("db_dj"), !bySale && Comm::ShowCostPrice);
    grid.SetColumnVisible(QStringLiteral("db_sj"), bySale);
    grid.SetColumnVisible(QStringLiteral("zje"), AmountsShown());
}

bool TF_Kcdb::AmountsShown() { return TransferPricedBySale() || Comm::ShowCostPrice; }

QString TF_Kcdb::ScannedGoods(const QString& code)
{
    // The goods must have a stock row in the sending warehouse, with stock above 0 where negative
    // stock is refused. The sort fixes which goods comes first when several share a barcode.
    const QString goods = GetSqlValue(
        QStringLiteral("select a.g_sn from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_sptm=? and b.ck_sn=? ")
            + (NegativeStockRefused() ? QStringLiteral(" and b.kc_sl>0 ") : QString())
            + QStringLiteral(" order by a.g_sn"),
        {code, OutWarehouseKey()});
    if (goods.isEmpty()) {
        ShowMsg(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"));
        return QString();
    }
    // Catches what the query lets through: a stock of 0.5 passes the test above 0 but is less than
    // 1, so it is refused or asked about, depending on the setting.
    if (GetStockQty(OutWarehouseKey(), goods).toDouble() < 1) {
        if (NegativeStockRefused()) {
            ShowMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return QString();
        }
        if (!AskYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return QString();
    }
    return goods;
}

void TF_Kcdb::ScanBarcode(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const QString goods = ScannedGoods(code);
    if (goods.isEmpty())
        return;
    const double price = TransferPrice(goods, OutWarehouseKey(), DocDate());
    const double sale = GoodsSalePrice(goods);
    // Under sale pricing the pair db_sj and sale is passed, otherwise db_dj and price; the sale
    // price goes along in db_sj either way.
    const bool bySale = TransferPricedBySale();
    // The operator's lines move with a new number, and the sending warehouse
    // is locked: the lines are priced at its cost.
    const QString number = AddScannedStockGoods(TransferDocumentKind(), DocNo(), DocDate(), goods, price,
                                                bySale ? QStringLiteral("db_sj") : QStringLiteral("db_dj"),
                                                bySale ? sale : price, {{QStringLiteral("db_sj"), sale}});
    ShowNumber(number);
    // Has to follow ShowNumber, which reopens the lines; a cursor moved earlier would be lost.
    EntryQuery().Last();
    comCk->setEnabled(false);
    // Reached after a line was added; a refused scan leaves its code in the box.
    RzPanel_Tm->tSptm->clear();
}

/*
 * Sets up the production receipt window and turns a scanned barcode into an entry line at the cost
 * ScCostOf gives.
 */
#include "TF_Scrk.h"
#include "ScBook.h"
#include "ScKinds.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "documents/DocumentBook.h"
#include "documents/StockDocumentBook.h"
#include "kit/BarcodePanel.h"

TF_Scrk* F_Scrk = nullptr;

TF_Scrk::TF_Scrk(QWidget* parent) : TScDocumentWindow(ProductionReceiptWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Scrk"));
}

void TF_Scrk::ScanBarcode(const QString& text)
{
    // Blank input ends silently, while an unknown code shows a message and leaves the scanned text
    // in the field.
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const QString goods = FindGoodsByCode(code);
    if (goods.isEmpty()) {
        ShowMsg(QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
        return;
    }
    const TScCost cost = ScCostOf(goods);
    // A repeated scan raises the operator's own line of the goods at its unit cost.
    ShowNumber(AddScannedStockGoods(*Kind().book, DocNo(), DocDate(), goods, cost.price, QStringLiteral("sc_dj"),
                                    cost.price, {{QStringLiteral("sc_flag"), 1}, {QStringLiteral("t_ph"), QString()}}));
    // The field is cleared only after the line has been added. The entry query then moves to its
    // last record before LinesAdded is told.
    RzPanel_Tm->tSptm->clear();
    EntryQuery().Last();
    LinesAdded();
}

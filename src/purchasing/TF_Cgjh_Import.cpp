/*
 * Sets up the shared import dialog for purchase receipts, giving it the receipt window's lookup
 * function and the name of the template workbook.
 */
#include "TF_Cgjh_Import.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh.h"
#include "kit/WindowRegistry.h"

TF_Cgjh_Import* F_Cgjh_Import = nullptr;

TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent)
    : TDocumentImportDialog(
        PurchaseReceiptKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgjh); },
        QStringLiteral("采购进货单模板.xlsx"), {}, parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Import"));
    setWindowTitle(QStringLiteral("采购单据导入"));
}

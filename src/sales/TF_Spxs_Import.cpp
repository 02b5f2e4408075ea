/*
 * Sets up the shared import dialog for sales lines, naming the template and its columns.
 */
#include "TF_Spxs_Import.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "kit/WindowRegistry.h"

TF_Spxs_Import* F_Spxs_Import = nullptr;

// Columns count from 0, so the discount is read from 3 and the quantity from 4.
TF_Spxs_Import::TF_Spxs_Import(QWidget* parent)
    : TDocumentImportDialog(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); },
        QStringLiteral("商品销售单模板.xlsx"),
        // 商品编号, 商品名称, 单价, 折扣, 数量, 备注
        {.code = 0, .name = 1, .price = 2, .qty = 4, .note = 5, .rate = 3, .refuseNegativePrice = true}, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Import"));
    setWindowTitle(QStringLiteral("销售单数据导入"));
}

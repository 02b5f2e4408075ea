/*
 * Brings counted quantities from a workbook into the count being entered. StageRows stages them
 * against that count's number and warehouse, and ImportStaged makes count lines of them and
 * refreshes the window. Temp data is cleared on opening and on closing, so each import starts with
 * none left over.
 */
#include "TF_Kcpd_Import.h"
#include "CountBook.h"
#include "CountKinds.h"
#include "TF_Kcpd.h"
#include "TransferImport.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QBoxLayout>
#include <QStackedWidget>

TF_Kcpd_Import* F_Kcpd_Import = nullptr;

TF_Kcpd_Import::TF_Kcpd_Import(QWidget* parent)
    : TDocumentImportDialog(StockCountDocumentKind(), {}, QStringLiteral("库存盘点模板.xlsx"), {}, parent)
{
    setObjectName(QStringLiteral("TF_Kcpd_Import"));
    setWindowTitle(QStringLiteral("盘点数据导入"));
    LabelCK = new QLabel;
    LabelCK->setObjectName(QStringLiteral("LabelCK"));
    // The cast holds only while the first page has a box layout; both labels go directly after
    // lTemplate.
    auto* first = static_cast<QBoxLayout*>(pages->widget(0)->layout());
    const int at = first->indexOf(lTemplate) + 1;
    first->insertWidget(at, new QLabel(QStringLiteral("注：只能导入商品编号准确的信息")));
    first->insertWidget(at + 1, LabelCK);
    cxGrid->SetColumnCaption(QStringLiteral("ts_sl"), QStringLiteral("盘点数量"));
}

void TF_Kcpd_Import::FormActivate()
{
    TDocumentImportDialog::FormActivate();
    Review().Close();
    ClearOperatorTemp();
    // Set on each activation, because the window's warehouse can change between two openings.
    LabelCK->setText(QStringLiteral("盘点仓库是：") + FormInstance(F_Kcpd).comCk->currentText());
    // The book cost only with the cost right.
    cxGrid->SetColumnVisible(QStringLiteral("ts_dj"), Comm::ShowCostPrice);
}

void TF_Kcpd_Import::FormClose()
{
    TDocumentImportDialog::FormClose();
    ClearOperatorTemp();
}

int TF_Kcpd_Import::StageRows(const TSheetRows& rows)
{
    const TF_Kcpd& w = FormInstance(F_Kcpd);
    return StageCountRows(rows, w.DocNo(), w.WarehouseKey());
}

QString TF_Kcpd_Import::DocumentDate() const { return FormInstance(F_Kcpd).DocDate(); }

void TF_Kcpd_Import::ImportStaged()
{
    TF_Kcpd& w = FormInstance(F_Kcpd);
    // The warehouse is not passed again: it was already applied when the rows were staged.
    const TStagedImport imported = ImportCountLines(w.DocNo(), w.DocDate());
    ShowMsg(TransferImportSummary(imported));
    // The window takes over the imported number first, so the line count below refers to that
    // document.
    w.ShowNumber(imported.number);
    if (w.EntryLineCount() > 0)
        w.LinesAdded();
}

/*
 * Brings workbook rows into the transfer being entered in F_Kcdb. StageRows puts the rows into
 * staging for review, and ImportStaged then turns them into transfer lines and refreshes the
 * window. The operator's temp data is cleared on opening and on closing, so an abandoned import
 * does not carry over into the next one.
 */
#include "TF_Kcdb_Import.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "TransferImport.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/DataGrid.h"

TF_Kcdb_Import* F_Kcdb_Import = nullptr;

TF_Kcdb_Import::TF_Kcdb_Import(QWidget* parent)
    : TDocumentImportDialog(TransferDocumentKind(), {}, QStringLiteral("库存调拨单模板.xlsx"), {}, parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Import"));
    setWindowTitle(QStringLiteral("库存调拨单导入"));
    // Imported lines are priced on import, not by the sheet.
    cxGrid->SetColumnVisible(QStringLiteral("ts_dj"), false);
}

void TF_Kcdb_Import::FormActivate()
{
    TDocumentImportDialog::FormActivate();
    Review().Close();
    ClearOperatorTemp();
}

void TF_Kcdb_Import::FormClose()
{
    TDocumentImportDialog::FormClose();
    ClearOperatorTemp();
}

int TF_Kcdb_Import::StageRows(const TSheetRows& rows) { return StageTransferRows(rows); }

QString TF_Kcdb_Import::DocumentDate() const { return F_Kcdb->DocDate(); }

void TF_Kcdb_Import::ImportStaged()
{
    TF_Kcdb& w = *F_Kcdb;
    const TStagedImport imported = ImportTransferLines(w.DocNo(), w.DocDate(), w.OutWarehouseKey());
    ShowMsg(TransferImportSummary(imported));
    // The number comes from the import's result, so the window takes it over before its lines are
    // counted.
    w.ShowNumber(imported.number);
    if (w.EntryLineCount() > 0)
        w.LinesAdded();
}

#pragma once
#include "documentwindow/DocumentImportDialog.h"

// 库存调拨单导入: the lines of the transfer being entered from a workbook
// (code, name, unit, model (规格), quantity), priced as the picker prices them.
class TF_Kcdb_Import : public TDocumentImportDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Import(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

protected:
    int StageRows(const TSheetRows& rows) override;
    void ImportStaged() override;
    QString DocumentDate() const override;
};

extern TF_Kcdb_Import* F_Kcdb_Import;

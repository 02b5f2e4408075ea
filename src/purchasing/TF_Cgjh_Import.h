#pragma once
#include "documentwindow/DocumentImportDialog.h"

// 采购单据导入: the lines of the receipt being entered from a workbook.
class TF_Cgjh_Import : public TDocumentImportDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Import(QWidget* parent = nullptr);
};

extern TF_Cgjh_Import* F_Cgjh_Import;

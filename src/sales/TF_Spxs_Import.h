#pragma once
#include "documentwindow/DocumentImportDialog.h"

// 销售单数据导入: the lines of the sale being entered from the sales template,
// with its discount rate column.
class TF_Spxs_Import : public TDocumentImportDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Import(QWidget* parent = nullptr);
};

extern TF_Spxs_Import* F_Spxs_Import;

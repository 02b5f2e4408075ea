#pragma once
#include "documentwindow/DocumentHeaderDialog.h"

// 修改开单日期 of a pending purchase receipt (DocKind "cgjh") or return ("cgth").
class TF_ModiDateJh : public TDocumentHeaderDialog {
    Q_OBJECT
public:
    explicit TF_ModiDateJh(QWidget* parent = nullptr);
};

extern TF_ModiDateJh* F_ModiDateJh;

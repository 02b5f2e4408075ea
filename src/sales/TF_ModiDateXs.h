#pragma once
#include "documentwindow/DocumentHeaderDialog.h"

// 修改开单日期 of a pending sale (DocKind "spxs") or sales return ("xsth").
class TF_ModiDateXs : public TDocumentHeaderDialog {
    Q_OBJECT
public:
    explicit TF_ModiDateXs(QWidget* parent = nullptr);
};

extern TF_ModiDateXs* F_ModiDateXs;

#pragma once
#include "ScDocumentWindow.h"

// 生产入库: finished goods a producing department hands into a warehouse.
// What differs from a return: the barcode entry.
class TF_Scrk : public TScDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Scrk(QWidget* parent = nullptr);

    void ScanBarcode(const QString& text) override;
};

extern TF_Scrk* F_Scrk;

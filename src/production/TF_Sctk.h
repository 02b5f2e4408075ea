#pragma once
#include "ScDocumentWindow.h"

// 次品返工: faulty goods a warehouse sends back to a producing department
// for rework, taken out of stock; no barcode entry.
class TF_Sctk : public TScDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Sctk(QWidget* parent = nullptr);
};

extern TF_Sctk* F_Sctk;

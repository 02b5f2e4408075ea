#pragma once
#include "documentwindow/DocumentPicker.h"

class TF_Spxs_Add : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Spxs_Add(QWidget* parent = nullptr);
};

extern TF_Spxs_Add* F_Spxs_Add;

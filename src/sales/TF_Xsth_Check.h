/*
 * Declares the returns check dialog, which adds only a constructor.
 */
#pragma once
#include "documentwindow/DocumentCheckDialog.h"

class TF_Xsth_Check : public TDocumentCheckDialog {
    Q_OBJECT
public:
    explicit TF_Xsth_Check(QWidget* parent = nullptr);
};

extern TF_Xsth_Check* F_Xsth_Check;

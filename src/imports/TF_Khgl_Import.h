/*
 * Fixes the party import wizard to customers; beyond the object name and title, its behaviour is
 * the base's.
 */
#pragma once
#include "PartyImportWizard.h"

class TF_Khgl_Import : public TPartyImportWizard {
public:
    explicit TF_Khgl_Import(QWidget* parent = nullptr) : TPartyImportWizard(TPartyKind::Customer, parent)
    {
        setObjectName(QStringLiteral("TF_Khgl_Import"));
        setWindowTitle(QStringLiteral("导入客户数据"));
    }
};

inline TF_Khgl_Import* F_Khgl_Import = nullptr;

/*
 * Fixes the party import wizard to suppliers; beyond the object name and title, its behaviour is
 * the base's.
 */
#pragma once
#include "PartyImportWizard.h"

class TF_Ghsgl_Import : public TPartyImportWizard {
public:
    explicit TF_Ghsgl_Import(QWidget* parent = nullptr) : TPartyImportWizard(TPartyKind::Supplier, parent)
    {
        setObjectName(QStringLiteral("TF_Ghsgl_Import"));
        setWindowTitle(QStringLiteral("导入供货商信息"));
    }
};

inline TF_Ghsgl_Import* F_Ghsgl_Import = nullptr;

#include "TF_Sctk.h"
#include "ScKinds.h"

TF_Sctk* F_Sctk = nullptr;

TF_Sctk::TF_Sctk(QWidget* parent) : TScDocumentWindow(ProductionReturnWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Sctk"));
}

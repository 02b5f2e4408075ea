/*
 * Turns the shared party list into the supplier list: the constructor fixes the kind and adds no
 * extra commands, and three overrides supply the supplier dialogs.
 */
#include "TF_Ghsgl.h"
#include "TF_Ghsgl_Add.h"
#include "TF_Ghsgl_Modi.h"
#include "TF_Ghsgl_Search.h"
#include "kit/WindowRegistry.h"

TF_Ghsgl::TF_Ghsgl(QWidget* parent) : TPartyListForm(TPartyKind::Supplier, parent)
{
    setObjectName(QStringLiteral("TF_Ghsgl"));
    setWindowTitle(QStringLiteral("供货商信息"));
    SetPartyCommands({});
}

QWidget& TF_Ghsgl::AddDialog() { return FormInstance(F_Ghsgl_Add); }
QWidget& TF_Ghsgl::ModiDialog() { return FormInstance(F_Ghsgl_Modi); }
QWidget& TF_Ghsgl::SearchDialog() { return FormInstance(F_Ghsgl_Search); }

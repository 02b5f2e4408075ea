#include "TF_Color_Add.h"
#include "TF_Color.h"
#include "kit/WindowRegistry.h"
#include <QLineEdit>

TF_Color_Add::TF_Color_Add(QWidget* parent)
    : TCodeNameDialog({QStringLiteral("颜色"), QStringLiteral("颜色名称："), 16, QStringLiteral("颜色名称必须填写！"), true},
                      parent)
{
    setObjectName(QStringLiteral("TF_Color_Add"));
}

TCodeNameListForm& TF_Color_Add::List() { return FormInstance(F_Color); }

// A new colour is written back to the opener at once.
void TF_Color_Add::Confirm()
{
    List().ReopenAt(AddCodeName(TCodeNameKind::Colour, tname->text()));
    List().PickCurrent();
}

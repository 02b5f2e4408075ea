#include "TF_Dwgl_Add.h"
#include "TF_Dwgl.h"
#include "datalayer/sql/Query.h"
#include "kit/WindowRegistry.h"
#include <QLineEdit>

TF_Dwgl_Add::TF_Dwgl_Add(QWidget* parent)
    : TCodeNameDialog({QStringLiteral("增加单位"), QStringLiteral("单位名称："), 32, QStringLiteral("单位名称必须填写！"), true},
                      parent)
{
    setObjectName(QStringLiteral("TF_Dwgl_Add"));
}

TCodeNameListForm& TF_Dwgl_Add::List() { return FormInstance(F_Dwgl); }

// The new unit reaches the goods window only when the list's 确定 is pressed.
void TF_Dwgl_Add::Confirm() { List().ReopenAt(AddCodeName(TCodeNameKind::Unit, tname->text())); }

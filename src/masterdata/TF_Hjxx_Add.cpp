/*
 * Asks for a shelf name, adds it and reopens the shelf list at the code AddCodeName returns.
 * Unlike TF_Color_Add, it picks nothing.
 */
#include "TF_Hjxx_Add.h"
#include "TF_HJxx.h"
#include "kit/WindowRegistry.h"
#include <QLineEdit>

TF_Hjxx_Add::TF_Hjxx_Add(QWidget* parent)
    : TCodeNameDialog(
          {QStringLiteral("增加货架信息"), QStringLiteral("货架名称："), 16, QStringLiteral("货架名称必须填写！"), false},
          parent)
{
    setObjectName(QStringLiteral("TF_Hjxx_Add"));
}

TCodeNameListForm& TF_Hjxx_Add::List() { return FormInstance(F_HJxx); }

void TF_Hjxx_Add::Confirm() { List().ReopenAt(AddCodeName(TCodeNameKind::Shelf, tname->text())); }

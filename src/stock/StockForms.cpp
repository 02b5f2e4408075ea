#include "StockForms.h"
#include "TF_Kcdb.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

void RegisterStockForms()
{
    RegisterForm(QStringLiteral("TF_Kcdb"), F_Kcdb);
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("kcdb"),
                     {[] { return F_Kcdb ? F_Kcdb->comUser : nullptr; }, [](QComboBox& c) { TF_Kcdb::FillUsers(c); }});
}

/*
 * Ties the names of the stock windows to their global pointers, so that other code can reach a
 * window by its name. The document kinds refer to pickers and line forms by these same strings,
 * for instance TF_Kcdb_Add and TF_Bsby_Sele. It also registers the department windows under their
 * words and prefixes, and the pick-backs that refill a window's handler box.
 */
#include "StockForms.h"
#include "TF_Bmly.h"
#include "TF_Bmly_Add.h"
#include "TF_Bmly_Sele.h"
#include "TF_Bmth.h"
#include "TF_Bmth_Add.h"
#include "TF_Bmth_Sele.h"
#include "TF_Bsby.h"
#include "TF_Bsby_Add.h"
#include "TF_Bsby_Cx.h"
#include "TF_Bsby_Sele.h"
#include "TF_Kcdb.h"
#include "TF_Kcdb_Add.h"
#include "TF_Kcdb_Cx.h"
#include "TF_Kcdb_Import.h"
#include "TF_Kcdb_Sele.h"
#include "TF_Kcpd.h"
#include "TF_Kcpd_Add.h"
#include "TF_Kcpd_Import.h"
#include "TF_Kcpd_Sele.h"
#include "documentwindow/DepartmentWindowPickBacks.h"
#include "documentwindow/TF_ModiDate.h"
#include "documentwindow/TF_ModiDateLy.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

void RegisterStockForms()
{
    // The text must stay equal to the name used for lookups elsewhere; the compiler cannot notice
    // a mismatch between the two.
    RegisterForm(QStringLiteral("TF_Bmly"), F_Bmly);
    RegisterForm(QStringLiteral("TF_Bmly_Add"), F_Bmly_Add);
    RegisterForm(QStringLiteral("TF_Bmly_Sele"), F_Bmly_Sele);
    RegisterForm(QStringLiteral("TF_Bmth"), F_Bmth);
    RegisterForm(QStringLiteral("TF_Bmth_Add"), F_Bmth_Add);
    RegisterForm(QStringLiteral("TF_Bmth_Sele"), F_Bmth_Sele);
    RegisterForm(QStringLiteral("TF_ModiDateLy"), F_ModiDateLy);
    // The department windows are registered a second time here, with the word and number prefix of
    // their document: LY for issues, LT for returns.
    RegisterDepartmentWindow(F_Bmly, QStringLiteral("bmly"), QStringLiteral("LY"));
    RegisterDepartmentWindow(F_Bmth, QStringLiteral("bmth"), QStringLiteral("LT"));
    RegisterForm(QStringLiteral("TF_Kcdb"), F_Kcdb);
    RegisterForm(QStringLiteral("TF_Kcdb_Add"), F_Kcdb_Add);
    RegisterForm(QStringLiteral("TF_Kcdb_Sele"), F_Kcdb_Sele);
    RegisterForm(QStringLiteral("TF_Kcdb_Cx"), F_Kcdb_Cx);
    RegisterForm(QStringLiteral("TF_Kcdb_Import"), F_Kcdb_Import);
    RegisterForm(QStringLiteral("TF_Kcpd"), F_Kcpd);
    RegisterForm(QStringLiteral("TF_Kcpd_Add"), F_Kcpd_Add);
    RegisterForm(QStringLiteral("TF_Kcpd_Sele"), F_Kcpd_Sele);
    RegisterForm(QStringLiteral("TF_Kcpd_Import"), F_Kcpd_Import);
    RegisterForm(QStringLiteral("TF_ModiDate"), F_ModiDate);
    RegisterForm(QStringLiteral("TF_Bsby"), F_Bsby);
    RegisterForm(QStringLiteral("TF_Bsby_Add"), F_Bsby_Add);
    RegisterForm(QStringLiteral("TF_Bsby_Sele"), F_Bsby_Sele);
    RegisterForm(QStringLiteral("TF_Bsby_Cx"), F_Bsby_Cx);
    // The lambda reads the global when it is called, not now, so the registration may run before
    // the window exists. It yields null as long as there is no window, and the second lambda
    // refills the box it is given.
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("kcdb"),
                     {[] { return F_Kcdb ? F_Kcdb->comUser : nullptr; }, [](QComboBox& c) { TF_Kcdb::FillHandlers(c); }});
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("kcpd"),
                     {[] { return F_Kcpd ? F_Kcpd->comUser : nullptr; }, [](QComboBox& c) { TF_Kcpd::FillHandlers(c); }});
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("bsby"),
                     {[] { return F_Bsby ? F_Bsby->comUser : nullptr; }, [](QComboBox& c) { TF_Bsby::FillHandlers(c); }});
}

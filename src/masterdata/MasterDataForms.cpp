/*
 * Enters the master-data windows in the form registry under their class names, each with the
 * global pointer that holds its instance. It also registers how the add and modify dialogs of
 * customers and suppliers take back a type from the type lists. Such a registration pairs a
 * function that finds the combo to fill with one that refills it through
 * TPartyDialog::FillTypeCombo. The combo is looked up at the moment of the call, so the dialogs
 * need not exist when registration runs.
 */
#include "MasterDataForms.h"
#include "PickBackCallers.h"
#include "TF_Ckgl.h"
#include "TF_Ckgl_Add.h"
#include "TF_Ckgl_Modi.h"
#include "TF_Ckgl_Search.h"
#include "TF_Color.h"
#include "TF_Color_Add.h"
#include "TF_Dept.h"
#include "TF_Dept_Sele.h"
#include "TF_Dwgl.h"
#include "TF_Dwgl_Add.h"
#include "TF_Ghsgl.h"
#include "TF_Ghsgl_Add.h"
#include "TF_Ghsgl_Jm.h"
#include "TF_Ghsgl_Modi.h"
#include "TF_Ghsgl_Search.h"
#include "TF_Ghsgl_Type.h"
#include "TF_HJxx.h"
#include "TF_Hjxx_Add.h"
#include "TF_Khbj.h"
#include "TF_Khbj_Sele.h"
#include "TF_Khgl.h"
#include "TF_Khgl_Add.h"
#include "TF_Khgl_Modi.h"
#include "TF_Khgl_Search.h"
#include "TF_Khgl_Type.h"
#include "TF_Khgl_Type_Sele.h"
#include "TF_User.h"
#include "TF_User2.h"
#include "TF_User_Add.h"
#include "TF_User_Modi.h"
#include "TF_User_Search.h"
#include "TF_Zone.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QLatin1String>

namespace {

// The customer and supplier dialogs answer the type lists; the modify dialog
// of a retail customer (level "1000") takes no level back.
void RegisterTypeCallers()
{
    // Binds the party kind by value into the returned function, which outlives this call.
    // refill(TPartyKind::Supplier), for example, yields a function that fills whatever combo it is
    // given with supplier types.
    const auto refill = [](TPartyKind kind) { return [kind](QComboBox& combo) { TPartyDialog::FillTypeCombo(combo, kind); }; };
    // The key "khgl_add" must equal what TPartyDialog::CallerKey() builds for the customer add
    // dialog; the other three registrations follow the same pattern. A null combo stands for a
    // dialog that does not exist.
    RegisterPickBack(kCustomerTypeList, QStringLiteral("khgl_add"),
                     {[]() -> QComboBox* { return F_Khgl_Add ? F_Khgl_Add->comType : nullptr; },
                      refill(TPartyKind::Customer)});
    RegisterPickBack(kCustomerTypeList, QStringLiteral("khgl_modi"),
                     {[]() -> QComboBox* {
                          // The level is read from the shared customer query on each call, since
                          // the row being edited changes between calls.
                          TQuery& edited = F_DataModule->Q(QStringLiteral("Q_Khxx"));
                          // The order of the tests matters: a closed or empty query is settled
                          // before FieldByName is reached. Having no row counts as retail, so no
                          // combo is offered then either.
                          const bool retail = !edited.Active() || edited.IsEmpty()
                              || edited.FieldByName(QStringLiteral("kt_sn")).AsString() == QLatin1String("1000");
                          return F_Khgl_Modi && !retail ? F_Khgl_Modi->comType : nullptr;
                      },
                      refill(TPartyKind::Customer)});
    RegisterPickBack(kSupplierTypeList, QStringLiteral("ghsgl_add"),
                     {[]() -> QComboBox* { return F_Ghsgl_Add ? F_Ghsgl_Add->comType : nullptr; },
                      refill(TPartyKind::Supplier)});
    // Suppliers have no counterpart to the retail level, so the existence of the dialog is the one
    // condition.
    RegisterPickBack(kSupplierTypeList, QStringLiteral("ghsgl_modi"),
                     {[]() -> QComboBox* { return F_Ghsgl_Modi ? F_Ghsgl_Modi->comType : nullptr; },
                      refill(TPartyKind::Supplier)});
}

} // namespace

void RegisterMasterDataForms()
{
    RegisterForm(QStringLiteral("TF_Khgl"), F_Khgl);
    RegisterForm(QStringLiteral("TF_Khgl_Add"), F_Khgl_Add);
    RegisterForm(QStringLiteral("TF_Khgl_Modi"), F_Khgl_Modi);
    RegisterForm(QStringLiteral("TF_Khgl_Search"), F_Khgl_Search);
    RegisterForm(QStringLiteral("TF_Khgl_Type"), F_Khgl_Type);
    RegisterForm(QStringLiteral("TF_Khgl_Type_Sele"), F_Khgl_Type_Sele);
    RegisterForm(QStringLiteral("TF_Khbj"), F_Khbj);
    RegisterForm(QStringLiteral("TF_Khbj_Sele"), F_Khbj_Sele);
    RegisterForm(QStringLiteral("TF_Ghsgl"), F_Ghsgl);
    RegisterForm(QStringLiteral("TF_Ghsgl_Add"), F_Ghsgl_Add);
    RegisterForm(QStringLiteral("TF_Ghsgl_Modi"), F_Ghsgl_Modi);
    RegisterForm(QStringLiteral("TF_Ghsgl_Search"), F_Ghsgl_Search);
    RegisterForm(QStringLiteral("TF_Ghsgl_Type"), F_Ghsgl_Type);
    RegisterForm(QStringLiteral("TF_Ghsgl_Jm"), F_Ghsgl_Jm);
    RegisterForm(QStringLiteral("TF_Zone"), F_Zone);
    RegisterForm(QStringLiteral("TF_User"), F_User);
    RegisterForm(QStringLiteral("TF_User_Add"), F_User_Add);
    RegisterForm(QStringLiteral("TF_User_Modi"), F_User_Modi);
    RegisterForm(QStringLiteral("TF_User_Search"), F_User_Search);
    RegisterForm(QStringLiteral("TF_User2"), F_User2);
    RegisterForm(QStringLiteral("TF_Ckgl"), F_Ckgl);
    RegisterForm(QStringLiteral("TF_Ckgl_Add"), F_Ckgl_Add);
    RegisterForm(QStringLiteral("TF_Ckgl_Modi"), F_Ckgl_Modi);
    RegisterForm(QStringLiteral("TF_Ckgl_Search"), F_Ckgl_Search);
    RegisterForm(QStringLiteral("TF_Dwgl"), F_Dwgl);
    RegisterForm(QStringLiteral("TF_Dwgl_Add"), F_Dwgl_Add);
    RegisterForm(QStringLiteral("TF_Color"), F_Color);
    RegisterForm(QStringLiteral("TF_Color_Add"), F_Color_Add);
    // The spelling differs between the two windows, TF_HJxx here and TF_Hjxx_Add below; each
    // string repeats its own class name exactly.
    RegisterForm(QStringLiteral("TF_HJxx"), F_HJxx);
    RegisterForm(QStringLiteral("TF_Hjxx_Add"), F_Hjxx_Add);
    RegisterForm(QStringLiteral("TF_Dept"), F_Dept);
    RegisterForm(QStringLiteral("TF_Dept_Sele"), F_Dept_Sele);
    RegisterTypeCallers();
}

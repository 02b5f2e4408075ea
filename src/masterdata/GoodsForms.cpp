/*
 * Ties the goods windows to the window registry by class name, and three of them also to the unit,
 * colour and shelf lists by caller key. Both kinds of registration work through the windows'
 * global pointers, three of which are defined here. A list reaches its combo through a callback
 * that reads the pointer at that moment, so registration can run before a window exists.
 */
#include "GoodsForms.h"
#include "TF_Cgjh_Goods_Add.h"
#include "TF_Spxxgl.h"
#include "TF_Spxxgl_Add.h"
#include "TF_Spxxgl_Class.h"
#include "TF_Spxxgl_Dele.h"
#include "TF_Spxxgl_JmModi.h"
#include "TF_Spxxgl_Modi.h"
#include "TF_Spxxgl_Move.h"
#include "TF_Spxxgl_Pfj.h"
#include "TF_Spxxgl_Pic.h"
#include "TF_Spxxgl_Pic2.h"
#include "TF_Spxxgl_Sele.h"
#include "TF_Spxxgl_Zdkc.h"
#include "PickBackCallers.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

TF_Spxxgl_Add* F_Spxxgl_Add = nullptr;
TF_Spxxgl_Modi* F_Spxxgl_Modi = nullptr;
TF_Cgjh_Goods_Add* F_Cgjh_Goods_Add = nullptr;

namespace {

// The unit, colour and shelf lists write their choice back into the goods window's combos.
template <class T> void RegisterGoodsListCallers(const QString& callerKey, T*& form, bool fixedFirst)
{
    // Capturing form by reference binds the global pointer itself, which outlives this call; a
    // by-value capture would keep the null it held at registration. While the pointer is null the
    // callback returns null instead of a combo.
    RegisterUnitCaller(callerKey, [&form]() -> QComboBox* { return form ? form->ComDw : nullptr; });
    RegisterColourCaller(callerKey, [&form]() -> QComboBox* { return form ? form->comColor : nullptr; }, fixedFirst);
    RegisterShelfCaller(callerKey, [&form]() -> QComboBox* { return form ? form->comHjxx : nullptr; }, fixedFirst);
}

} // namespace

void RegisterGoodsForms()
{
    RegisterForm(QStringLiteral("TF_Spxxgl"), F_Spxxgl);
    RegisterForm(QStringLiteral("TF_Spxxgl_Add"), F_Spxxgl_Add);
    RegisterForm(QStringLiteral("TF_Spxxgl_Modi"), F_Spxxgl_Modi);
    RegisterForm(QStringLiteral("TF_Cgjh_Goods_Add"), F_Cgjh_Goods_Add);
    RegisterForm(QStringLiteral("TF_Spxxgl_Sele"), F_Spxxgl_Sele);
    RegisterForm(QStringLiteral("TF_Spxxgl_JmModi"), F_Spxxgl_JmModi);
    RegisterForm(QStringLiteral("TF_Spxxgl_Class"), F_Spxxgl_Class);
    RegisterForm(QStringLiteral("TF_Spxxgl_Move"), F_Spxxgl_Move);
    RegisterForm(QStringLiteral("TF_Spxxgl_Dele"), F_Spxxgl_Dele);
    RegisterForm(QStringLiteral("TF_Spxxgl_Zdkc"), F_Spxxgl_Zdkc);
    RegisterForm(QStringLiteral("TF_Spxxgl_Pfj"), F_Spxxgl_Pfj);
    RegisterForm(QStringLiteral("TF_Spxxgl_Pic"), F_Spxxgl_Pic);
    RegisterForm(QStringLiteral("TF_Spxxgl_Pic2"), F_Spxxgl_Pic2);
    RegisterGoodsListCallers(QStringLiteral("spxxgl_add"), F_Spxxgl_Add, false);
    RegisterGoodsListCallers(QStringLiteral("spxxgl_modi"), F_Spxxgl_Modi, false);
    // Only this key passes true for fixedFirst, which reaches the colour and shelf registrations
    // but not the unit one.
    RegisterGoodsListCallers(QStringLiteral("cgjh_goods_add"), F_Cgjh_Goods_Add, true);
}

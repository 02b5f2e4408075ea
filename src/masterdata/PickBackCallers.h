#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

// The windows that open the master-data lists as pickers register their
// combo boxes here when they are built; each registration refills the combo
// with the same fill the caller runs at its activation. A caller that is not
// built registers nothing, and the lists then write nothing back for its key.

// The pick-back lists.
inline const QString kHandlerList = QStringLiteral("user");
inline const QString kDeptList = QStringLiteral("dept");
inline const QString kUnitList = QStringLiteral("dw");
inline const QString kColourList = QStringLiteral("color");
inline const QString kShelfList = QStringLiteral("hjxx");
inline const QString kCustomerTypeList = QStringLiteral("khtype");
inline const QString kSupplierTypeList = QStringLiteral("ghstype");

using TComboGetter = std::function<QComboBox*()>;

// The thirteen document windows' caller keys of the salesperson picker, and
// the employees each lists (the where clause of its handler combo).
QStringList HandlerCallerKeys();
QString HandlerFilter(const QString& callerKey);
// comUser of the caller: refilled with its filter, keyed by u_sn.
void RegisterHandlerCaller(const QString& callerKey, TComboGetter comUser);

// comDept of a department issue, return, production or assembly window
// ("bmly", "bmth", "scrk", "sctk", "cpjg"): the departments, then "添加新部门...".
void RegisterDepartmentCaller(const QString& callerKey, TComboGetter comDept);

// The unit, colour and shelf combos of the goods windows ("spxxgl_add",
// "spxxgl_modi", "cgjh_goods_add"); fixedFirst keeps the combo's fixed first
// item ("增加新颜色...", "增加新货架...") where the window has one.
void RegisterUnitCaller(const QString& callerKey, TComboGetter comDw);
void RegisterColourCaller(const QString& callerKey, TComboGetter comColor, bool fixedFirst);
void RegisterShelfCaller(const QString& callerKey, TComboGetter comHjxx, bool fixedFirst);

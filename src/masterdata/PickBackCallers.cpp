/*
 * Ties the combo boxes of calling windows to the master-data lists that can write a pick back to
 * them. Each Register function stores, under a list key and a caller key, a getter for the combo
 * and a lambda that refills it. For salespeople the refill depends on the caller, through one
 * table of where clauses; the other lists use the same table and order for every caller and vary
 * at most in the fixed first item.
 */
#include "PickBackCallers.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include <QComboBox>
#include <utility>
#include <vector>

namespace {

// The single source for both the key list and the filters, so a caller added here shows up in
// HandlerCallerKeys and HandlerFilter together. Keys come out in the order of this table.
const std::vector<std::pair<QString, QString>>& HandlerCallers()
{
    // The three clauses share u_jy=0 and differ in the flag column that must be non-zero. For
    // example "xsth" gets the u_xs clause and "kcpd" the u_kc one; "plan" has its own clause,
    // which also drops employees without a name.
    const QString cg = QStringLiteral("where u_jy=0 and  u_cg<>0");
    const QString xs = QStringLiteral("where u_jy=0 and  u_xs<>0");
    const QString kc = QStringLiteral("where u_jy=0 and  u_kc<>0");
    static const std::vector<std::pair<QString, QString>> callers{
        {QStringLiteral("jh"), cg},   {QStringLiteral("th"), cg},   {QStringLiteral("xs"), xs},
        {QStringLiteral("xsth"), xs}, {QStringLiteral("kcdb"), kc}, {QStringLiteral("kcpd"), kc},
        {QStringLiteral("bsby"), kc}, {QStringLiteral("bmly"), xs}, {QStringLiteral("bmth"), xs},
        {QStringLiteral("scrk"), cg}, {QStringLiteral("sctk"), cg}, {QStringLiteral("cpjg"), cg},
        {QStringLiteral("plan"), QStringLiteral("where u_jy=0 and  u_cg<>0 and u_name<>'' and u_name is not null")},
    };
    return callers;
}

} // namespace

QStringList HandlerCallerKeys()
{
    QStringList keys;
    for (const auto& [key, filter] : HandlerCallers())
        keys << key;
    return keys;
}

// A linear search with an exact, case-sensitive match; a key outside the table yields an empty
// string, not an error.
QString HandlerFilter(const QString& callerKey)
{
    for (const auto& [key, filter] : HandlerCallers())
        if (key == callerKey)
            return filter;
    return {};
}

void RegisterHandlerCaller(const QString& callerKey, TComboGetter comUser)
{
    // The filter is looked up once, at registration, and captured by value, because this local is
    // gone when the refill runs later.
    const QString filter = HandlerFilter(callerKey);
    RegisterPickBack(kHandlerList, callerKey, {std::move(comUser), [filter](QComboBox& combo) {
                         FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), {},
                                                    filter, QStringLiteral("id"), QStringLiteral("u_sn"));
                     }});
}

void RegisterDepartmentCaller(const QString& callerKey, TComboGetter comDept)
{
    RegisterPickBack(kDeptList, callerKey, {std::move(comDept), [](QComboBox& combo) {
                         // The fill takes a where clause, so 1=1 stands for no restriction and
                         // every department is listed.
                         FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"),
                                                    QStringLiteral("添加新部门..."), QStringLiteral("where 1=1"),
                                                    QStringLiteral("id"), QStringLiteral("de_sn"));
                     }});
}

void RegisterUnitCaller(const QString& callerKey, TComboGetter comDw)
{
    RegisterPickBack(kUnitList, callerKey, {std::move(comDw), [](QComboBox& combo) {
                         // Ordered by id descending like the select of TF_Dwgl, so the combo and
                         // the unit list show the same sequence.
                         FillComboBox(&combo, QStringLiteral("jxc_dw"), QStringLiteral("dw_name"),
                                      QStringLiteral("增加新单位..."), QStringLiteral("0"), QStringLiteral("id desc"));
                     }});
}

void RegisterColourCaller(const QString& callerKey, TComboGetter comColor, bool fixedFirst)
{
    // The choice of the fixed item is made now and copied into the lambda, so each later refill
    // repeats it without knowing fixedFirst.
    const QString fixed = fixedFirst ? QStringLiteral("增加新颜色...") : QString();
    RegisterPickBack(kColourList, callerKey, {std::move(comColor), [fixed](QComboBox& combo) {
                         FillComboBox(&combo, QStringLiteral("jxc_color"), QStringLiteral("color_name"), fixed,
                                      QStringLiteral("0"), QStringLiteral("id desc"));
                     }});
}

void RegisterShelfCaller(const QString& callerKey, TComboGetter comHjxx, bool fixedFirst)
{
    const QString fixed = fixedFirst ? QStringLiteral("增加新货架...") : QString();
    RegisterPickBack(kShelfList, callerKey, {std::move(comHjxx), [fixed](QComboBox& combo) {
                         // Shelves run by ascending id, unlike units and colours, which matches
                         // the select of TF_HJxx.
                         FillComboBox(&combo, QStringLiteral("jxc_hjxx"), QStringLiteral("hj_name"), fixed,
                                      QStringLiteral("0"), QStringLiteral("id"));
                     }});
}

/*
 * Ties the production windows to the class names they are opened by, and tells the pick-back and
 * header-change mechanisms how to reach the assembly window. The callbacks read F_Cpjg when they
 * run, not when they are registered, so registration may come before the window exists.
 */
#include "ProductionForms.h"
#include "TF_Cpjg.h"
#include "TF_Cpjg_Add.h"
#include "TF_Cpjg_Bf.h"
#include "TF_Cpjg_Import.h"
#include "TF_Cpjg_Sele.h"
#include "TF_Cpjgcx.h"
#include "TF_Plan.h"
#include "TF_PlanCx.h"
#include "TF_Plan_Add.h"
#include "TF_Plan_Sele.h"
#include "TF_Scrk.h"
#include "TF_Scrk_Add.h"
#include "TF_Scrk_Sele.h"
#include "TF_Sctk.h"
#include "documentwindow/DepartmentWindowPickBacks.h"
#include "documents/IssueHeaderBook.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

void RegisterProductionForms()
{
    RegisterForm(QStringLiteral("TF_Cpjg"), F_Cpjg);
    RegisterForm(QStringLiteral("TF_Cpjg_Add"), F_Cpjg_Add);
    RegisterForm(QStringLiteral("TF_Cpjg_Sele"), F_Cpjg_Sele);
    RegisterForm(QStringLiteral("TF_Cpjgcx"), F_Cpjgcx);
    RegisterForm(QStringLiteral("TF_Cpjg_Bf"), F_Cpjg_Bf);
    RegisterForm(QStringLiteral("TF_Cpjg_Import"), F_Cpjg_Import);
    RegisterForm(QStringLiteral("TF_Plan"), F_Plan);
    RegisterForm(QStringLiteral("TF_PlanCx"), F_PlanCx);
    RegisterForm(QStringLiteral("TF_Plan_Add"), F_Plan_Add);
    RegisterForm(QStringLiteral("TF_Plan_Sele"), F_Plan_Sele);
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("cpjg"),
                     {[] { return F_Cpjg ? F_Cpjg->comUser : nullptr; }, [](QComboBox& c) { TF_Cpjg::FillUsers(c); }});
    // The key "cpjg" is the word DepartmentChosen passes when it opens TF_Dept. The first function
    // gives nullptr while there is no assembly window.
    RegisterPickBack(QStringLiteral("dept"), QStringLiteral("cpjg"),
                     {[] { return F_Cpjg ? F_Cpjg->comDept : nullptr; },
                      [](QComboBox& c) { TF_Cpjg::FillDepartments(c); }});
    // With no assembly window there is no list or number to bring up to date, so the change is
    // ignored.
    RegisterHeaderChangeRefresh(QStringLiteral("JG"), [](const QString& number) {
        if (F_Cpjg)
            F_Cpjg->HeaderChanged(number);
    });
    RegisterForm(QStringLiteral("TF_Scrk"), F_Scrk);
    RegisterForm(QStringLiteral("TF_Sctk"), F_Sctk);
    RegisterForm(QStringLiteral("TF_Scrk_Add"), F_Scrk_Add);
    RegisterForm(QStringLiteral("TF_Scrk_Sele"), F_Scrk_Sele);
    // The word and the prefix repeat those ScKinds.cpp gives the two document kinds.
    RegisterDepartmentWindow(F_Scrk, QStringLiteral("scrk"), QStringLiteral("SC"));
    RegisterDepartmentWindow(F_Sctk, QStringLiteral("sctk"), QStringLiteral("ST"));
}

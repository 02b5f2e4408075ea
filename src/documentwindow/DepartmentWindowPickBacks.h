#pragma once
#include "documents/IssueHeaderBook.h"
#include "StockDocumentWindow.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

// The handler and department pick-backs of a stock window made out to a
// department, and its refresh after the header change dialog.
template <class TWindow>
void RegisterDepartmentWindow(TWindow*& instance, const QString& callerKey, const QString& prefix)
{
    RegisterPickBack(QStringLiteral("user"), callerKey,
                     {[&instance] { return instance ? instance->comUser : nullptr; },
                      [&instance](QComboBox& c) { FormInstance(instance).FillUsers(c); }});
    RegisterPickBack(QStringLiteral("dept"), callerKey,
                     {[&instance] { return instance ? instance->comDept : nullptr; },
                      [](QComboBox& c) { TStockDocumentWindow::FillDepartments(c); }});
    RegisterHeaderChangeRefresh(prefix, [&instance](const QString& number) {
        if (instance)
            instance->HeaderChanged(number);
    });
}

#pragma once
#include "PlanFixture.h"
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class TF_MainForm;
class TQuery;

// The assembly and plan windows as the program registers them, on the plan
// books (which are the assembly books), costs shown.
class TBilledWindowTest : public TPlanTest {
protected:
    void SetUp() override;

    // The switches the entry tabs are worked under: handler 100001 listed,
    // approve-on-save on, printing before saving allowed, no warehouse binding.
    static void AllowEntries();
    // The main window as the clerk finds it after the login, on books that
    // approve on saving and remind of nothing; null when the login failed.
    std::unique_ptr<TF_MainForm> LoggedIn();
    using TAssemblyTest::Rows;
    // Rows of a query, one a line: the fields joined by ' '.
    static QString Rows(TQuery& q, const QStringList& fields);
    static void Shot(QWidget& w, const char* name);
};

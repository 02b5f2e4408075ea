#pragma once
#include "PlanFixture.h"
#include <QString>
#include <QStringList>

class QWidget;
class TQuery;

// The assembly and plan windows as the program registers them, on the plan
// books (which are the assembly books), costs shown.
class TBilledWindowTest : public TPlanTest {
protected:
    void SetUp() override;

    // The switches the entry tabs are worked under: handler 100001 listed,
    // approve-on-save on, printing before saving allowed, no warehouse binding.
    static void AllowEntries();
    using TAssemblyTest::Rows;
    // Rows of a query, one a line: the fields joined by ' '.
    static QString Rows(TQuery& q, const QStringList& fields);
    static void Shot(QWidget& w, const char* name);
};

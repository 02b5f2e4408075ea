#pragma once
#include "BooksFixture.h"
#include <QString>
#include <functional>

// The books with the import windows registered, the shipped label template in
// the home, and the committed LibreOffice workbooks at hand.
class TImportFixture : public TBooksFixture {
protected:
    void SetUp() override;

    static QString FixtureFile(const QString& name);
    // The column of a table over the rows of a where clause, in id order, joined by "|".
    QString Column(const QString& table, const QString& column, const QString& where = QStringLiteral("1=1"));
    // Takes the summary message of an import.
    QString TakeSummary();

    // What the operator sees while an import's summary is up: its text, and
    // the labels of the progress dialogs in sight over it, joined by "|".
    struct TSummarySight {
        QString summary, progress;
    };
    // Runs the import with the program's message boxes; the summary stays up
    // for a moment, as it does while the operator reads it, then 确定 closes it.
    TSummarySight SummaryInSight(const std::function<void()>& import);
};

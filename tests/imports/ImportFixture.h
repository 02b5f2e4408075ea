#pragma once
#include "BooksFixture.h"
#include <QString>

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
};

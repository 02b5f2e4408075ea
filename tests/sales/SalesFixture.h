#pragma once
#include "BooksFixture.h"
#include <QString>

class TF_Spxs;

// Sales through their window: the books' switches, three goods with barcodes,
// prices and stock in the first warehouse, the sales windows registered, and
// helpers that act as the clerk does.
class TSalesTest : public TBooksFixture {
protected:
    void SetUp() override;
    // The books are sound after every test, whatever it did through the windows,
    // unless the test moved stock behind the books' back (fakedStock).
    void TearDown() override;
    bool fakedStock = false;

    static void SetSalesSwitches();
    TF_Spxs& Window();
    void Scan(const QString& code);
    // One goods through the picker and the sales line dialog, with a discount rate.
    void PickLine(const QString& goodsSn, double qty, double price, double rate = 1);
    void SaveWithYes();

    QString Number();
    double Due();
};

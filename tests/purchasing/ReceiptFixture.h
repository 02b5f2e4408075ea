#pragma once
#include "BooksFixture.h"
#include <QString>

class TF_Cgjh;

// Purchase receipts through their window: the books' switches, three goods
// with barcodes, the purchasing and report windows registered, and helpers
// that act as the operator does.
class TReceiptTest : public TBooksFixture {
protected:
    void SetUp() override;
    // The books are sound after every test, whatever it did through the windows,
    // unless the test moved stock behind the books' back (fakedStock).
    void TearDown() override;
    bool fakedStock = false;

    // The books' switches and the receipt window's parameters every test starts from.
    static void SetReceiptSwitches();
    // The window, activated as the main window opens it.
    TF_Cgjh& Window();
    // Enter in the barcode field with the text typed.
    void Scan(const QString& code);
    // One goods through the picker and the line dialog.
    void PickLine(const QString& goodsSn, double qty, double price);
    // 保存(F5), answering the save question with Yes.
    void SaveWithYes();

    QString Number();
    double Due();
    double OwnLineQty(const QString& goodsSn, const QString& number);
};

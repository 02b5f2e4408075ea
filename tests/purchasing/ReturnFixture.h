#pragma once
#include "ReceiptFixture.h"

class TDocumentWindow;
class TF_Cgth;

// Purchase returns through their window, on the receipts' goods and switches.
class TReturnTest : public TReceiptTest {
protected:
    void SetUp() override;

    // The return window, activated as the main window opens it.
    TF_Cgth& ReturnWindow();
    // A line of the window's open document entered by `operatorName`, shown when it is the operator's.
    static void AddLine(TDocumentWindow& w, const QString& goodsSn, double qty, double price,
                        const QString& operatorName = QStringLiteral("admin"));
};

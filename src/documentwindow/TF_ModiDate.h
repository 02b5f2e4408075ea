#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QString>

class TDateEdit;

// 修改开单日期: a new date for a pending stock document (PD, DB, BS, BY) and
// the number that goes with it. It writes nothing: the opener reads gldjh
// and dateCg when DocKind is "1" afterwards (RedatePendingDocument).
class TF_ModiDate : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_ModiDate(QWidget* parent = nullptr);

    void FormActivate() override;
    // The opener's part before showing: the document's number and date.
    void Prepare(const QString& number, const QString& date);

    QLabel* gldjh;
    TDateEdit* dateCg;

    QString OriginalDocNo, OriginalDocDate;
    QString DateConfirmState = QStringLiteral("0");

protected:
    bool Validate() override;
    void Confirm() override;

private:
    void DateCloseUp();
    void DateExited();
};

extern TF_ModiDate* F_ModiDate;

// The whole opener protocol of a pending list's 更改日期: the dialog, then the
// move of the header and every line. Returns the number in force, or empty
// when nothing changed.
QString ChangePendingStockDate(const QString& number, const QString& date);

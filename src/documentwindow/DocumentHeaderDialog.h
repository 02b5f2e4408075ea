#pragma once
#include "documents/DocumentKind.h"
#include "kit/DialogForm.h"
#include <functional>
#include <QComboBox>
#include <QLabel>

class QComboBox;
class QLabel;
class TDateEdit;
class TDocumentWindow;

// The header change of a pending trade document (修改开单日期): its date,
// warehouse, party and handler. A new date gives it a number of that date and
// its lines follow; a kind taking stock out checks the chosen warehouse first.
// The opener sets DocKind to its kind's word; `window` finds that window.
class TDocumentHeaderDialog : public TDialogForm {
    Q_OBJECT
public:
    TDocumentHeaderDialog(std::function<TDocumentWindow*(const QString& docKind)> window, QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gldjh;
    TDateEdit* dateCg;
    QComboBox* comCk2;
    QComboBox* comGhs;
    QComboBox* comUser;
    QLabel* lGhs;
    QLabel* lCk;

    QString OriginalDocNo;
    QString OriginalDocDate;
    QString DateConfirmState = QStringLiteral("0");

protected:
    bool Validate() override;
    void Confirm() override;

private:
    QString MissingGoodsMessage() const;
    // The kind's refusal of a goods of the document to the chosen party.
    QString PartyGoodsMessage() const;
    // The kind's stock question for the chosen warehouse; true when there is
    // no shortage or it is accepted.
    bool AcceptShortage() const;
    void DateChanged();
    void DateExited();
    // The entry tab's number after the change, its unsaved lines moved along.
    static void RenewEntryNumber(TDocumentWindow& w, const QString& entryNo, const QString& changedNo);

    std::function<TDocumentWindow*(const QString&)> window;
    TDocumentWindow* opener = nullptr;
};

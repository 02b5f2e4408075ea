#pragma once
#include "GatewayTransport.h"
#include "PaymentDecision.h"
#include "kit/DialogForm.h"
#include <QLineEdit>
#include <QPlainTextEdit>

class QLineEdit;
class QPlainTextEdit;
class TGatewayClient;

// The cashier charges the customer's payment code for the sale being entered.
// The sales window hands in PayDocNo (the sale's number), ReturnText (its paid
// amount) and DocKind; whenever the window closes, ReturnText holds what the
// sale's paid field takes: the amount the gateway confirmed, else the amount
// handed in, unchanged.
class TF_Wxfk : public TDialogForm {
public:
    explicit TF_Wxfk(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    void btnFkClick();
    void btnFkcxClick();

    QLineEdit* tsqm;
    QLineEdit* tddh;
    QLineEdit* tzje;
    QPlainTextEdit* rfk;
    QPushButton* btnFk;
    QPushButton* btnFkcx;

    // Where the gateway is, read from the settings at every activation.
    TGatewaySettings gateway;

private:
    void StartState();
    void ApplyState();
    void Present(const TGatewayClient& client, const TPaymentOutcome& outcome);
    template <class F> TPaymentOutcome WhileWaiting(F exchange);

    TPaymentWindowState state;
    QString handedIn;
    bool waiting = false; // a request is in flight
};

inline TF_Wxfk* F_Wxfk = nullptr;

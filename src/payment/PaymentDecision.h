#pragma once
#include "GatewayReply.h"
#include "GatewayTransport.h"
#include <QString>
#include <optional>

// What a payment or query exchange with the gateway means for the cashier, the
// payment log and the sale. Pure: no network, no files, no database.

enum class TGatewayService { Pay, Query };

enum class TPayState {
    Refused,      // not sent: no code, no positive amount
    Failed,       // the gateway did not take the payment ("支付失败"), or it never left
    Declined,     // the gateway refused it with its own text
    NeedsQuery,   // the payment may have gone through: only a query can tell
    Paid,         // the gateway confirmed the payment
    QueryFailed,  // the query learned nothing
    QueryPaid,    // the query confirmed the payment
    QueryNotPaid, // the query learned the payment did not happen
    QueryPending, // the customer is still paying, or a state not known here
};

// The payment-query button after the outcome (F6).
enum class TQueryButton { Keep, Show, Hide };

// What the outcome writes to jxc_wxfk.
enum class TRowAction {
    None,
    AppendPaid,       // a confirmed row from the payment reply
    AppendNeedsQuery, // a row waiting for a query
    ConfirmPending,   // the order's newest waiting row becomes confirmed
    ResolvePending,   // the order's waiting rows get the state text (not paid)
};

struct TPaymentOutcome {
    TPayState state = TPayState::Refused;
    QString message;              // shown in a "系统提示" box, to the character
    TQueryButton queryButton = TQueryButton::Keep;
    bool payEnabled = true;       // F5 stays offered; false once paid
    std::optional<qint64> confirmedFen; // what Esc hands back; nothing: the sale keeps its own amount
    TRowAction row = TRowAction::None;
    QString rowText;              // err_msg of an appended or changed row
    TGatewayReply reply;          // the verified reply, empty when there is none
};

struct TExchange {
    TGatewayService service = TGatewayService::Pay;
    TTransportResult transport;
    QString merchantKey;
    std::optional<qint64> requestedFen; // payment: the amount sent; query: the waiting row's
    QString orderNo;                    // out_trade_no as sent
};

TPaymentOutcome DecideOutcome(const TExchange& exchange);

// The payment window's state between presses, folded from its outcomes since
// it was opened: F5 until paid, F6 once a payment needs a query and until paid.
struct TPaymentWindowState {
    bool payEnabled = true;
    bool queryVisible = false;
    std::optional<qint64> confirmedFen;

    void Apply(const TPaymentOutcome& outcome);
    // ReturnText on Esc: the amount the gateway confirmed, else the sale's paid
    // amount as the sales window handed it in.
    QString HandBack(const QString& saleAmount) const;
};

// The text of a query's trade state ("NOTPAY" -> "NOTPAY—未支付"); empty when unknown.
QString TradeStateText(const QString& tradeState);

#pragma once
#include "datalayer/sql/QueryClauses.h"
#include <QDate>
#include <QString>
#include <optional>

// The payment events of jxc_wxfk, written by the payment window's gateway client
// and read by the payment log. A row is a confirmed payment when its `service`
// is filled: a payment the gateway answered as paid, or one a later query
// confirmed. Rows waiting for a query carry err_msg "需要查询" and no service;
// a query that learns the payment did not happen replaces that text with the
// trade state's text.

inline const QString kWxfkNeedsQuery = QStringLiteral("需要查询");

struct TWxfkRow {
    QString authCode;
    QString outTradeNo;
    QString docNo;          // gl_djh
    qint64 totalFee = 0;    // fen
    QString mchCreateIp;
    QString service;        // empty: not written (the row is not confirmed)
    QString errCode;        // empty with an empty service: not written
    QString errMsg;
    QString tradeType;
    QString transactionId;
    QString outTransactionId;
    QString mchId;
    QString wxFlag;
    QString wxTime;         // "yyyy-MM-dd hh:mm:ss"
    QString timeEnd;
    QString operatorName;   // a_name
};

// What a query that confirmed a payment learned of it.
struct TWxfkConfirmation {
    QString service;
    qint64 totalFee = 0;
    QString stateText;
    QString tradeType;
    QString transactionId;
    QString outTransactionId;
    QString timeEnd;
};

void AppendWxfkRow(const TWxfkRow& row);
// The sum of total_fee over the order's confirmed rows; nothing when none is confirmed.
std::optional<qint64> ConfirmedWxfkFee(const QString& outTradeNo);
// total_fee of the newest row of the order still waiting for a query.
std::optional<qint64> PendingWxfkFee(const QString& outTradeNo);
// Marks the newest waiting row of the order as paid; false when none waits.
bool ConfirmPendingWxfk(const QString& outTradeNo, const TWxfkConfirmation& confirmation);
// Every waiting row of the order gets the state text that says it was not paid;
// returns the number of rows changed.
int ResolvePendingWxfk(const QString& outTradeNo, const QString& stateText);
// SQL condition (on jxc_wxfk's own column names) that holds for confirmed rows only.
QString WxfkConfirmedCondition();
// The largest order number beginning with the stem under which a payment was
// confirmed or still waits for a query; empty when none. Such a number stays
// with the sale it was taken for, saved or not, and is never drawn again.
QString LargestPaidOrderNo(const QString& stem);

// The payment log's filters: the days of wx_time, a key looked for in the
// order number and the operator's name, and the payment kind.
enum class TWxfkKind { All, Weixin, Alipay };
struct TWxfkLogFilter {
    QDate from;
    QDate to;
    QString key; // as typed
    TWxfkKind kind = TWxfkKind::All;
};
// Every column of jxc_wxfk, newest first, with the amount in yuan `xsje`, the
// refund `thje`, the confirmed amount `qrje` (0 for a row not confirmed) and
// the row's state `fkzt`: "已付款", "待查询" (waiting for a query) or "未付款".
TSqlText WxfkLogSql(const TWxfkLogFilter& filter);

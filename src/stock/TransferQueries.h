#pragma once
#include <QString>

class TQuery;

// The SQL of the transfer window's shared queries. Typed keys and codes are
// bound; the warehouse binding (the operator's own code) restricts by the
// sending warehouse.

// Q_Kcdbsh: pending transfers matching the key (number, note, warehouse code, name or search code).
void OpenPendingTransfers(TQuery& query, const QString& key);
// Q_Kcdbsh2, Q_Dbdjb1: every operator's lines of a transfer.
void OpenTransferLines(TQuery& query, const QString& number);

// The approved transfers of a period, with the advanced filters ('' = none).
struct TTransferFilter {
    QString from; // "yyyy-MM-dd"
    QString to;   // "yyyy-MM-dd 23:59:59"
    QString outWarehouse, inWarehouse, handler;
};
void OpenTransferDocuments(TQuery& query, const TTransferFilter& f); // Q_Dbdjb
void OpenTransferSummary(TQuery& query, const TTransferFilter& f);   // Q_Dbhzb
void OpenTransferDetail(TQuery& query, const TTransferFilter& f);    // Q_Dbmxb
// Q_Dbhzb1: the approved documents of one goods in the period.
void OpenGoodsTransfers(TQuery& query, const TTransferFilter& f, const QString& goodsSn);

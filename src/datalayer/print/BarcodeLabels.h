#pragma once
#include <QString>

// The barcode-label queue of the logged-in operator (jxc_tm: goods and number
// of labels) and the print list made from it (jxc_txm: one row per label).
// Both are the operator's own, so operators sharing the books queue and print
// apart; a label carries its goods code, so goods that share a barcode (or
// have none) never multiply each other's labels.

// The queue as the label window lists it (Q_Tm), the operator's rows in order.
QString LabelQueueSql();
// The operator's print list joined to its goods by code (Q_GoodsPrin).
QString LabelPrintSql();

bool GoodsCodeKnown(const QString& goodsSn);
bool LabelQueued(const QString& goodsSn);
// Queues the goods with count labels, or adds count to its queued number.
void QueueLabels(const QString& goodsSn, int count);
void DeleteQueuedLabels(const QString& goodsSn);
void SetQueuedLabelCount(qint64 queueId, int count);
// Refills the operator's print list from the queue, in queue order: count
// rows per goods that has a barcode (goods without one print no label).
// Returns the number of labels.
int FillLabelPrintList();

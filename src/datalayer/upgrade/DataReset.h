#pragma once
#include <QString>
#include <functional>

// Bulk re-creation of the current account set's tables with their seed rows.
// Each operation is all or nothing; none asks or shows anything.

// The creation operation of one table: drop it, create it, insert its seed rows.
void CreateTable(const QString& table);
// Every table of the account set (a new set, or clearing everything).
void CreateAllTables();
// Told the share done, 0 to 100, while the file is rewritten.
using TReclaimProgress = std::function<void(int percent)>;

// Empties documents, ledgers, stock, log and the small work lists; keeps goods
// (with zero total stock), classes, lookup lists, parties (with zero running
// totals), operators and settings. Then gives the freed space back (ReclaimFreeSpace).
void ClearBusinessData(const TReclaimProgress& progress = {});
// ClearBusinessData, and suppliers, customers and their types and regions back to their seed rows.
void ResetToInitialData(const TReclaimProgress& progress = {});
// Rewrites the account set's file without its free pages (VACUUM), so that it
// shrinks to about the size of what it holds. Runs outside any transaction;
// takes about as long as copying what the file holds.
void ReclaimFreeSpace(const TReclaimProgress& progress = {});

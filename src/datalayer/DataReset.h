#pragma once
#include <QString>

// Bulk re-creation of the current account set's tables with their seed rows.
// Each operation is all or nothing; none asks or shows anything.

// The creation operation of one table: drop it, create it, insert its seed rows.
void CreateTable(const QString& table);
// Every table of the account set (a new set, or clearing everything).
void CreateAllTables();
// Empties documents, ledgers, stock, log and the small work lists; keeps goods
// (with zero total stock), classes, lookup lists, parties (with zero running
// totals), operators and settings.
void ClearBusinessData();
// ClearBusinessData, and suppliers, customers and their types and regions back to their seed rows.
void ResetToInitialData();

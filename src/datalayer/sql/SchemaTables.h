#pragma once
#include "Schema.h"

// The tables of an account set by group, in creation order.
namespace Schema {
std::vector<TTableDef> SystemTables();   // operators, roles, company, parameters, backup, skins, tips, log
std::vector<TTableDef> MasterTables();   // goods, classes, parties, warehouses, staff, small lists, imports
std::vector<TTableDef> DocumentTables(); // document headers and lines
std::vector<TTableDef> LedgerTables();   // stock ledger, stock, receivables and payables, work tables

// One "create index" statement per column list ("g_sn,ck_sn") of a table.
QStringList Indexes(const QString& table, const QStringList& columnLists);
} // namespace Schema

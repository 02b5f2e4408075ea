#pragma once
#include <QString>
#include <QVariantList>

class TQuery;

// The SQL functions every window uses. Values may be bound to '?' marks instead
// of being spliced into the text; none of these catches database errors except
// DropTableIfExists.
void SetSqlText(TQuery& query, const QString& sql);
QString GetSqlValue(const QString& sql, const QVariantList& params = {});
QString GetCatalogValue(const QString& sql, const QVariantList& params = {});
int ExecSqlText(const QString& sql, const QVariantList& params = {});
TQuery& OpenSelect(const QString& sql, const QVariantList& params = {});
void OpenQuery(TQuery& query, const QString& sql, const QVariantList& params = {});
void DropTableIfExists(const QString& table);
void OpenDatabase(const QString& fileName);
void OpenCatalog();
void CloseCatalog();
void OpenExcelFile(const QString& path);
void CloseExcelFile(const QString& ignored = {});

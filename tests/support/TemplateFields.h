#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The fields a shipped report template reads from one of its datasets that
// the query does not have: what a print of those rows would leave empty.
QStringList MissingTemplateFields(const QString& templateFile, const QString& dataset, const TQuery& query);

#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The fields a shipped template reads from its dataset that the query does not have.
QStringList MissingTemplateFields(const QString& templateFile, const QString& dataset, const TQuery& query);

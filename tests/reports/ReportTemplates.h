#pragma once
#include <QString>
#include <QStringList>

// Writes report/<file>: a title naming the file, then one line per row of the
// dataset with the given field, so a test reads from the preview which
// template printed and which rows it got.
// Copies every template the program ships into report/ of the test's home.
void UseShippedTemplates();

void WriteRowsTemplate(const QString& file, const QString& dataset, const QString& field = QStringLiteral("g_name"));

#pragma once
#include "PreparedReport.h"
#include <QPrinter>
#include <QString>
#include <QStringList>

class QPrinter;

// The outputs of a prepared report; the title names the report in the files.
// A print the printer does not take is said to the operator and gives false.
bool PrintPrepared(QPrinter& printer, const TPreparedReport& prepared);
void WritePdf(const QString& path, const TPreparedReport& prepared, const QString& title);
QStringList WritePng(const QString& path, const TPreparedReport& prepared, int dpi); // one file per page
void WriteHtml(const QString& path, const TPreparedReport& prepared, const QString& title);
void WriteSheet(const QString& path, const TPreparedReport& prepared, const QString& title);
// Puts an output's bytes at path whole, through no link (HomeFiles.h); throws naming the file.
void SaveOutput(const QString& path, const QByteArray& bytes);

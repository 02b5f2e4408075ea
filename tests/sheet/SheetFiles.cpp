#include "SheetFiles.h"

QString Fixture(const QString& name) { return QStringLiteral(SHEET_FIXTURES "/") + name; }

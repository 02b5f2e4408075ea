/*
 * Finds a workbook by name among the sheet tests' fixtures.
 */
#include "SheetFiles.h"
#include "TestFiles.h"

QString Fixture(const QString& name) { return TestFiles(QStringLiteral("sheet/fixtures/") + name); }

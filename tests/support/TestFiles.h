#pragma once
#include <QString>

// A file or folder under the source tree's tests/ folder, e.g.
// TestFiles("sheet/fixtures/plain.xlsx"). The source folder is compiled into
// TestFiles.cpp alone, so that clones in other folders share the compiler cache.
QString TestFiles(const QString& relative);

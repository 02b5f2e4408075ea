/*
 * Joins a relative path to the compiled-in tests folder.
 */
#include "TestFiles.h"
#include <QLatin1Char>

QString TestFiles(const QString& relative)
{
    return QStringLiteral(JXC_TESTS_DIR) + QLatin1Char('/') + relative;
}

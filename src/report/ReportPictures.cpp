/*
 * Resolves relative names through AppPaths::File before the lookup; an empty name gives a null
 * image.
 */
#include "ReportPictures.h"
#include "datalayer/sql/AppPaths.h"
#include <QDir>

QImage TReportPictures::Picture(const QString& named, const QSize& fit)
{
    if (named.isEmpty())
        return {};
    return pictures.Picture(QDir::isAbsolutePath(named) ? named : AppPaths::File(named), fit);
}

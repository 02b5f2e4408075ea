#pragma once
#include <QImage>
#include <QString>

// A picture of the home (a goods picture, a report's image), read as the
// home's files are read (HomeFiles::ReadPlain): never through a link, never
// waiting on a pipe. A null image when nothing, or nothing readable, stands there.
QImage ReadHomeImage(const QString& path);

#include "HomeImage.h"
#include "datalayer/sql/HomeFiles.h"

QImage ReadHomeImage(const QString& path) { return QImage::fromData(HomeFiles::ReadPlain(path, HomeFiles::kPictureFile).bytes); }

#pragma once
#include "kit/HomePictures.h"
#include <QImage>
#include <QSize>
#include <QString>

// The pictures one prepared report prints (a goods' picture per row, a logo),
// read and decoded by the program as the home's pictures are, each at the
// size it prints: a picture prints as its file is when the report is drawn,
// the report holds only a bounded few at once, and they go with the report.
class TReportPictures {
public:
    // The picture a picture object names (a name relative to nothing is the
    // home's: "picture/<code>.jpg"), no larger than fit in pixels of the
    // device; null when none is shown.
    QImage Picture(const QString& named, const QSize& fit);

private:
    static constexpr THomePictures::TBounds kBounds{"一份报表", -1, -1, -1, 64 << 20};
    THomePictures pictures{kGoodsPicture, kBounds};
};

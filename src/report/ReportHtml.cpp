/*
 * Turns a prepared report into one self-contained web page. WriteHtml opens a div per page, and
 * WriteObject appends the markup of each object, placed absolutely in millimetres inside that div.
 * Css supplies position and fill, TextCss the type and frame, and ImageTag embeds pictures and
 * barcodes as base64 data, so the document needs no other files. The whole text grows in one
 * string and reaches SaveOutput only at the end, so its size follows the number of pages and
 * images.
 */
#include "ReportOutputs.h"
#include "ReportPainter.h"
#include "datalayer/sql/DbError.h"
#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QPainter>
#include <QPointF>

namespace {

// A page printed from the browser shows its pictures as sharp as on paper.
constexpr double kPictureDpi = 300;

// Fixed notation with a point as decimal sign, whatever the system locale, since CSS accepts no
// comma: 25.4 becomes "25.40mm".
QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// The result ends in a semicolon, so callers can append further declarations directly.
QString Css(const TReportObject& o, const QRectF& r)
{
    QString css = QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(Mm(r.x()), Mm(r.y()), Mm(r.width()), Mm(r.height()));
    if (o.fill.isValid())
        css += QStringLiteral("background:%1;").arg(o.fill.name());
    return css;
}

QString TextCss(const TReportObject& o)
{
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                      .arg(o.font.family, QString::number(o.font.size), o.color.name());
    if (o.font.bold) css += QStringLiteral("font-weight:bold;");
    if (o.font.italic) css += QStringLiteral("font-style:italic;");
    if (o.font.underline) css += QStringLiteral("text-decoration:underline;");
    // The text div is a flex box, so justify-content places the text as a block and text-align
    // lines up its rows within that block; a centred text of several rows needs both. Centre is
    // tested before right, and anything else counts as left.
    css += QStringLiteral("justify-content:%1;").arg(o.hAlign & Qt::AlignHCenter ? u"center" : o.hAlign & Qt::AlignRight ? u"flex-end" : u"flex-start");
    css += QStringLiteral("text-align:%1;").arg(o.hAlign & Qt::AlignHCenter ? u"center" : o.hAlign & Qt::AlignRight ? u"right" : u"left");
    css += QStringLiteral("align-items:%1;").arg(o.vAlign & Qt::AlignTop ? u"flex-start" : o.vAlign & Qt::AlignBottom ? u"flex-end" : u"center");
    // Both values keep line breaks and runs of spaces; pre-wrap also breaks rows at the box's
    // width.
    css += o.wordWrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    const QString border = QStringLiteral("%1 solid %2;").arg(Mm(o.frameWidth), o.color.name());
    if (o.frame & FrameLeft) css += QStringLiteral("border-left:") + border;
    if (o.frame & FrameTop) css += QStringLiteral("border-top:") + border;
    if (o.frame & FrameRight) css += QStringLiteral("border-right:") + border;
    if (o.frame & FrameBottom) css += QStringLiteral("border-bottom:") + border;
    return css;
}

QString ImageTag(const QImage& img, const QString& css)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\">").arg(css, QString::fromLatin1(png.toBase64()));
}

// Draws through the same PaintBarcode as paper. The image carries its resolution because
// PaintBarcode sizes its text from the device's dots per inch: 25.4 mm become 300 pixels, and 8
// points stay 8 points. The transparent ground lets the object's CSS fill show behind the bars.
QImage BarcodeImage(const TReportObject& o, const QString& data, const QSizeF& mm)
{
    const double dpi = 300;
    QImage img(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4), QImage::Format_ARGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintBarcode(p, o, data, QRectF(QPointF(0, 0), img.size()));
    return img;
}

void WriteObject(QString& html, TReportPictures& pictures, const TPreparedObject& po)
{
    const TReportObject& o = *po.source;
    const QRectF& r = po.rect;
    switch (o.kind) {
    case TObjectKind::Text:
        // The three values go in by one arg call, so a "%1" inside the printed text is not taken
        // for a placeholder.
        html += QStringLiteral("<div class=\"t\" style=\"%1%2\">%3</div>\n").arg(Css(o, r), TextCss(o), po.text.toHtmlEscaped());
        break;
    case TObjectKind::Line: {
        const double pen = o.frameWidth;
        // A line may run leftwards or upwards, giving a negative size that SVG refuses, and a
        // level line has no height at all. Normalizing and growing by the pen cures both: from
        // (10,20) to (50,20) with a 0.5 pen, the box starts at (9.5,19.5) and measures 41 by 1.
        // The viewBox repeats these numbers, so the line's ends stay in page millimetres.
        const QRectF box = r.normalized().adjusted(-pen, -pen, pen, pen);
        html += QStringLiteral("<svg class=\"l\" style=\"left:%1;top:%2;width:%3;height:%4\" viewBox=\"%5 %6 %7 %8\">"
                               "<line x1=\"%9\" y1=\"%10\" x2=\"%11\" y2=\"%12\" stroke=\"%13\" stroke-width=\"%14\"/></svg>\n")
                    .arg(Mm(box.x()), Mm(box.y()), Mm(box.width()), Mm(box.height()))
                    .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                    .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())
                    .arg(o.color.name()).arg(pen);
        break;
    }
    case TObjectKind::Rect:
        html += QStringLiteral("<div style=\"%1border:%2 solid %3;box-sizing:border-box\"></div>\n").arg(Css(o, r), Mm(o.frameWidth), o.color.name());
        break;
    case TObjectKind::Picture: {
        // The picture is asked for at its printed size: 50.8 by 25.4 mm give a limit of 600 by 300
        // pixels.
        const QImage img = pictures.Picture(po.text, (r.size() * kPictureDpi / 25.4).toSize());
        if (!img.isNull())
            html += ImageTag(img, Css(o, r) + QStringLiteral("object-fit:contain;"));
        break;
    }
    case TObjectKind::Barcode:
        if (!po.text.isEmpty())
            html += ImageTag(BarcodeImage(o, po.text, r.size()), Css(o, r));
        break;
    }
}

} // namespace

void WriteHtml(const QString& path, const TPreparedReport& prepared, const QString& title)
{
    const QString w = Mm(prepared.pageSize.width());
    const QString h = Mm(prepared.pageSize.height());
    // Each .page is the origin for its objects and clips what runs past the paper. The print rules
    // drop the grey ground, margins and shadow, and start a new sheet after each page.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title><style>\n"
        "body{background:#808080;margin:0;padding:8mm 0}\n"
        ".page{position:relative;background:#fff;margin:0 auto 8mm;width:%2;height:%3;overflow:hidden;box-shadow:0 0 3mm #444}\n"
        ".page>*{position:absolute;box-sizing:border-box;margin:0}\n"
        ".t{display:flex;padding:0 0.8mm;overflow:hidden}\n"
        ".l{pointer-events:none}\n"
        "@media print{body{background:none;padding:0}.page{margin:0;box-shadow:none;page-break-after:always}}\n"
        "</style></head><body>\n").arg(title.toHtmlEscaped(), w, h);
    for (const TPreparedPage& page : prepared.pages) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const TPreparedObject& po : page.objects)
            WriteObject(html, *prepared.pictures, po);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    // The bytes must be UTF-8, as the charset in the head declares.
    SaveOutput(path, html.toUtf8());
}

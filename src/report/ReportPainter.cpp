/*
 * Paints one prepared page on a device. PaintReportPage turns each object's millimetres into
 * device pixels, fills its background and hands it to the drawing for its kind, in list order, so
 * later objects cover earlier ones. RenderReportPage runs the same painting over a white image,
 * and PaintBarcode can also be called alone with a rectangle already in pixels. The painter's pen,
 * font and brush are shared by all objects and may be left changed, so each drawing step sets the
 * ones it uses.
 */
#include "ReportPainter.h"
#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QtMath>
#include <zint.h>
#include <algorithm>
#include <memory>

namespace {

constexpr double kPadding = 0.8; // millimetres inside a text frame
constexpr double kMinShrinkPoints = 4;

// For Ean13 zint works out the check digit itself. Auto uses EAN only when the data already ends
// in a valid check digit; everything else becomes Code 128.
int Symbology(TBarcodeType type, const QString& data)
{
    switch (type) {
    case TBarcodeType::Ean13:
        return BARCODE_EANX;
    case TBarcodeType::QrCode:
        return BARCODE_QRCODE;
    case TBarcodeType::Auto:
        // The data carries its own check digit, which zint verifies once more.
        return HasEanCheckDigit(data) ? BARCODE_EANX_CHK : BARCODE_CODE128;
    case TBarcodeType::Code128:
        break;
    }
    return BARCODE_CODE128;
}

void DrawText(QPainter& p, const TReportObject& o, const QString& text, const QRectF& r, double pxPerMm)
{
    QFont font = ReportQFont(o.font);
    const int flags = int(o.hAlign | o.vAlign) | (o.wordWrap ? Qt::TextWordWrap : 0);
    // Padding applies at the left and right only, so the full height stays available to the text.
    const QRectF inner = r.adjusted(kPadding * pxPerMm, 0, -kPadding * pxPerMm, 0);
    if (o.autoShrink) {
        // Tries half a point less each time until the text fits. From 10 points the last size
        // tried is 4.5, which stays even if the text is still too large. A template size of 4 or
        // less skips the loop and is used as it is.
        for (double size = o.font.size; size > kMinShrinkPoints; size -= 0.5) {
            font.setPointSizeF(size);
            p.setFont(font);
            // The measuring box is practically endless, so the result is the size the text wants.
            // With word wrap the width stays the real one, because it decides where rows break and
            // so how high the text gets.
            const QRectF need = p.boundingRect(QRectF(inner.topLeft(), QSizeF(o.wordWrap ? inner.width() : 1e6, 1e6)), flags, text);
            if (need.width() <= inner.width() + 0.5 && need.height() <= inner.height() + 0.5)
                break;
        }
    }
    // Needed here too, since without autoShrink the font has not yet reached the painter.
    p.setFont(font);
    p.setPen(o.color);
    p.drawText(inner, flags, text);
}

void DrawFrame(QPainter& p, const TReportObject& o, const QRectF& r, double pxPerMm)
{
    if (!o.frame)
        return;
    // At least one pixel, so a thin frame survives at low resolution: 0.1 mm at 96 dpi would be
    // 0.38 pixels. Square caps reach past the line ends and close the corners where two sides
    // meet.
    p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * pxPerMm), Qt::SolidLine, Qt::SquareCap));
    if (o.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Decoded at the size it prints in the device's pixels, so a photo prints
// sharp and costs no more than that.
void DrawPicture(QPainter& p, TReportPictures& pictures, const QString& file, const QRectF& r)
{
    // The painter may be scaled, so the size is taken after its transform; the drawing below stays
    // in the painter's own coordinates.
    const QSizeF printed = p.worldTransform().mapRect(r).size();
    const QImage img = pictures.Picture(file, QSize(qCeil(printed.width()), qCeil(printed.height())));
    if (img.isNull())
        return;
    QSizeF size = img.size();
    size.scale(r.size(), Qt::KeepAspectRatio);
    // Centred in the frame with its proportions kept: a square picture in a 100 by 50 frame is
    // drawn 50 by 50, starting 25 from the left.
    const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
    p.drawImage(target, img);
}

} // namespace

bool HasEanCheckDigit(const QString& code)
{
    // Compares with the characters 0 to 9 because QChar::isDigit would also accept digits of other
    // scripts, which the sum below cannot use.
    if ((code.size() != 13 && code.size() != 8) || !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Weights 3 and 1 alternate leftwards from the digit before the check digit.
    int sum = 0;
    for (int i = code.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (code[i].unicode() - u'0') * weight;
    // For 12345670 the weighted sum is 60 and 10 - 0 gives 10; the outer remainder turns that into
    // the check digit 0.
    return (10 - sum % 10) % 10 == code.back().unicode() - u'0';
}

// The size must be above zero, as QFont requires.
QFont ReportQFont(const TReportFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Glyphs straight from the character map: shaping swaps Noto CJK's digits for
    // forms the PDF text layer cannot map back, and Chinese needs no shaping.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return font;
}

void PaintBarcode(QPainter& p, const TReportObject& o, const QString& data, const QRectF& r)
{
    if (data.isEmpty())
        return;
    // The symbol owns its vector drawing, and the deleter frees both on every return, so nothing
    // taken from it may outlive this call.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = Symbology(o.barcode, data);
    symbol->input_mode = UNICODE_MODE;
    // Zint's own caption is off; the text under the bars is drawn below in the object's font.
    symbol->show_hrt = 0;
    // The symbology's quiet zones lie inside the object, so a frame or text
    // beside it never touches the bars and scanners find where the code starts.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = data.toUtf8();
    QRectF bars = r;
    const bool linear = o.barcode != TBarcodeType::QrCode;
    const double pxPerPoint = p.device()->logicalDpiY() / 72.0;
    // Room for one row of text, 1.3 times the font's height: 8 points at 300 dpi reserve about 43
    // pixels. QR codes carry no caption.
    const double textHeight = linear && o.showText ? o.font.size * pxPerPoint * 1.3 : 0;
    bars.setHeight(std::max(1.0, r.height() - textHeight));
    const int err = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    // Results below ZINT_ERROR are warnings and still give a usable symbol. The vector is built
    // only after encoding succeeded.
    if (err >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        // Data the symbology refuses prints as plain text, so the label still says what it holds.
        p.setFont(ReportQFont(o.font));
        p.setPen(o.color);
        p.drawText(r, Qt::AlignCenter, data);
        return;
    }
    const zint_vector& v = *symbol->vector;
    // Linear bars are stretched separately in each direction to fill their space. QR modules must
    // stay square, so they take the smaller scale and are centred in what is left over.
    double sx = bars.width() / v.width;
    double sy = bars.height() / v.height;
    double ox = bars.left();
    double oy = bars.top();
    if (!linear) {
        sx = sy = std::min(sx, sy);
        ox += (bars.width() - v.width * sx) / 2;
        oy += (bars.height() - v.height * sy) / 2;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(o.color);
    for (const zint_vector_rect* rect = v.rectangles; rect; rect = rect->next)
        p.drawRect(QRectF(ox + rect->x * sx, oy + rect->y * sy, rect->width * sx, rect->height * sy));
    p.restore();
    if (textHeight > 0) {
        p.setFont(ReportQFont(o.font));
        p.setPen(o.color);
        // Zint's text is preferred because for an EAN it includes the check digit; the raw data
        // stands in when zint gives none.
        p.drawText(QRectF(r.left(), bars.bottom(), r.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromUtf8(reinterpret_cast<const char*>(symbol->text)).isEmpty() ? data
                   : QString::fromUtf8(reinterpret_cast<const char*>(symbol->text)));
    }
}

void PaintReportPage(QPainter& p, const TPreparedReport& report, int pageIndex)
{
    const TPreparedPage& page = report.pages.at(size_t(pageIndex));
    const double pxPerMm = p.device()->logicalDpiX() / 25.4;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TPreparedObject& po : page.objects) {
        const TReportObject& o = *po.source;
        const QRectF r(po.rect.x() * pxPerMm, po.rect.y() * pxPerMm, po.rect.width() * pxPerMm, po.rect.height() * pxPerMm);
        // The fill goes down first, under text and frame. A line is left out because its rectangle
        // only holds its two end points.
        if (o.fill.isValid() && o.kind != TObjectKind::Line)
            p.fillRect(r, o.fill);
        switch (o.kind) {
        case TObjectKind::Text:
            // An empty text still gets its frame, so table cells without a value keep their
            // borders.
            if (!po.text.isEmpty())
                DrawText(p, o, po.text, r, pxPerMm);
            DrawFrame(p, o, r, pxPerMm);
            break;
        case TObjectKind::Line:
            p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * pxPerMm), Qt::SolidLine, Qt::SquareCap));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TObjectKind::Rect:
            p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * pxPerMm)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        case TObjectKind::Picture:
            DrawPicture(p, *report.pictures, po.text, r);
            break;
        case TObjectKind::Barcode:
            PaintBarcode(p, o, po.text, r);
            break;
        }
    }
}

QImage RenderReportPage(const TPreparedReport& report, int pageIndex, double dpi)
{
    const double pxPerMm = dpi / 25.4;
    QImage img(qRound(report.pageSize.width() * pxPerMm), qRound(report.pageSize.height() * pxPerMm), QImage::Format_RGB32);
    // PaintReportPage reads its scale back from the image, so the resolution must be set before
    // painting. A4 at 96 dpi gives 794 by 1123 pixels.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    PaintReportPage(p, report, pageIndex);
    return img;
}

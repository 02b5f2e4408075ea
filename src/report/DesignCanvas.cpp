/*
 * Shows a report template as a page on which the mouse selects, moves and resizes objects.
 * Geometry is kept in millimetres; painting multiplies it by scale, and mouse positions are
 * divided by it. Object rects are relative to their band, and ObjectRect adds the left margin and
 * BandTop for painting and hit testing alike. A press selects and starts a drag, moves write the
 * selected object's rect, and the release ends it. After bands or objects are removed, Relayout
 * has to run before the next event, because the stored selection is used as an index.
 */
#include "DesignCanvas.h"
#include "ReportPainter.h"
#include <QFont>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPen>
#include <QPointF>
#include <cmath>

namespace {

constexpr double kHandleMm = 1.5;
constexpr double kMinSizeMm = 1;

// Rounds to half a millimetre: 12.3 doubles to 24.6, rounds to 25 and gives 12.5.
double Snap(double mm) { return std::round(mm * 2) / 2; }

} // namespace

TDesignCanvas::TDesignCanvas(TReportTemplate& tpl, QWidget* parent) : QWidget(parent), layout(tpl)
{
    setObjectName(QStringLiteral("designCanvas"));
    // Without tracking, moves arrive only while a button is down, and the handle cursor would not
    // appear on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    Relayout();
}

void TDesignCanvas::Relayout()
{
    double height = layout.page.height;
    // BandTop of the band count is the end of the last band plus one more strip, so bands longer
    // than the page make the canvas grow.
    if (!layout.bands.empty())
        height = std::max(height, BandTop(int(layout.bands.size())) + layout.page.bottom);
    setFixedSize(qCeil(layout.page.width * scale) + 1, qCeil(height * scale) + 1);
    // Drops a selection whose band or object no longer exists, without emitting SelectionChanged.
    if (selection.band >= int(layout.bands.size()) ||
        (selection.band >= 0 && selection.object >= int(layout.bands[size_t(selection.band)].objects.size())))
        selection = {};
    update();
}

// Gives the top of the band's body, below its strip. With a top margin of 10 and heights of 20 and
// 30, band 0 starts at 14 and band 1 at 10 + 24 + 4 = 38.
double TDesignCanvas::BandTop(int band) const
{
    // Each band is drawn under a caption strip of 4 mm.
    double y = layout.page.top;
    for (int i = 0; i < band && i < int(layout.bands.size()); ++i)
        y += 4 + layout.bands[size_t(i)].height;
    return y + 4;
}

QRectF TDesignCanvas::ObjectRect(int band, int object) const
{
    const TReportObject& o = layout.bands[size_t(band)].objects[size_t(object)];
    return o.rect.translated(layout.page.left, BandTop(band));
}

TDesignCanvas::TSelection TDesignCanvas::HitTest(const QPointF& mm) const
{
    // Runs against the paint order, so the object drawn on top is found first.
    for (int b = int(layout.bands.size()) - 1; b >= 0; --b) {
        const auto& objects = layout.bands[size_t(b)].objects;
        // Lines can have a negative size, hence normalized(); the 0.7 mm margin makes thin ones
        // easier to hit.
        for (int o = int(objects.size()) - 1; o >= 0; --o)
            if (ObjectRect(b, o).normalized().adjusted(-0.7, -0.7, 0.7, 0.7).contains(mm))
                return {b, o};
    }
    // With no object hit, a band answers for its strip and body: with margin 10 and heights 20 and
    // 30, band 0 covers y from 10 to 34 and band 1 from 34 to 68. The x position doesn't matter.
    for (int b = 0; b < int(layout.bands.size()); ++b)
        if (mm.y() >= BandTop(b) - 4 && mm.y() < BandTop(b) + layout.bands[size_t(b)].height)
            return {b, -1};
    return {};
}

void TDesignCanvas::Select(TSelection s)
{
    if (s == selection)
        return;
    selection = s;
    update();
    Q_EMIT SelectionChanged();
}

void TDesignCanvas::PaintObject(QPainter& p, const TReportObject& o, const QRectF& mm) const
{
    const QRectF r(mm.topLeft() * scale, mm.size() * scale);
    // A line uses its rect only for its two ends, so a fill would paint a block around it.
    if (o.fill.isValid() && o.kind != TObjectKind::Line)
        p.fillRect(r, o.fill);
    switch (o.kind) {
    case TObjectKind::Text: {
        QFont f = ReportQFont(o.font);
        // Scales the text with the canvas: at 4 pixels per mm on a 96 dpi device, which has 3.78,
        // a 10 point font is set to about 10.6.
        f.setPointSizeF(o.font.size * scale / (p.device()->logicalDpiY() / 25.4));
        p.setFont(f);
        p.setPen(o.color);
        p.drawText(r.adjusted(0.8 * scale, 0, -0.8 * scale, 0), int(o.hAlign | o.vAlign) | (o.wordWrap ? Qt::TextWordWrap : 0), o.text);
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        p.drawRect(r);
        p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * scale)));
        if (o.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
        if (o.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
        if (o.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
        if (o.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    }
    case TObjectKind::Line:
        p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * scale)));
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case TObjectKind::Rect:
        p.setPen(QPen(o.color, std::max(1.0, o.frameWidth * scale)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    case TObjectKind::Picture:
    case TObjectKind::Barcode:
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.setBrush(QColor(240, 240, 250));
        p.drawRect(r);
        p.setPen(Qt::darkGray);
        p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 8));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                   (o.kind == TObjectKind::Picture ? QStringLiteral("图片\n") : QStringLiteral("条码\n")) + o.text);
        p.setBrush(Qt::NoBrush);
        break;
    }
}

void TDesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = layout.page.left * scale;
    const double right = (layout.page.width - layout.page.right) * scale;
    p.setPen(QPen(QColor(200, 210, 230), 1, Qt::DashLine));
    p.drawRect(QRectF(left, layout.page.top * scale, right - left, (layout.page.height - layout.page.top - layout.page.bottom) * scale));
    for (int b = 0; b < int(layout.bands.size()); ++b) {
        const TReportBand& band = layout.bands[size_t(b)];
        const double top = BandTop(b) * scale;
        const QRectF strip(left, top - 4 * scale, right - left, 4 * scale);
        const bool bandSelected = selection.band == b && selection.object < 0;
        p.fillRect(strip, bandSelected ? QColor(255, 220, 150) : QColor(225, 232, 245));
        p.setPen(QColor(70, 80, 100));
        p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 8));
        QString caption = BandKindCaption(band.kind);
        if (!band.dataset.isEmpty())
            caption += QStringLiteral("：") + band.dataset;
        if (!band.onFirstPage)
            caption += QStringLiteral("（首页不打印）");
        if (!band.condition.isEmpty())
            caption += QStringLiteral("：") + band.condition;
        p.drawText(strip.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        p.setPen(QPen(QColor(210, 210, 210), 1, Qt::DotLine));
        p.drawLine(QPointF(left, top + band.height * scale), QPointF(right, top + band.height * scale));
        for (int o = 0; o < int(band.objects.size()); ++o)
            PaintObject(p, band.objects[size_t(o)], ObjectRect(b, o));
    }
    // Drawn after all bands so that no object covers the mark.
    if (selection.band >= 0 && selection.object >= 0) {
        const QRectF mm = ObjectRect(selection.band, selection.object).normalized();
        const QRectF r(mm.topLeft() * scale, mm.size() * scale);
        p.setPen(QPen(QColor(0, 120, 215), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        p.fillRect(QRectF(r.bottomRight() - QPointF(4, 4), QSizeF(8, 8)), QColor(0, 120, 215));
    }
}

void TDesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF mm = event->position() / scale;
    const TSelection hit = HitTest(mm);
    drag = TDrag::None;
    dragChanged = false;
    if (hit.band >= 0 && hit.object >= 0) {
        const QRectF r = ObjectRect(hit.band, hit.object);
        // Compares with the selection before this press, so Select() has to come later. The first
        // press on a corner selects and moves; the next one there resizes.
        const bool onHandle = hit == selection && QLineF(mm, r.bottomRight()).length() <= kHandleMm;
        drag = onHandle ? TDrag::Resize : TDrag::Move;
        dragStart = mm;
        dragOrigin = layout.bands[size_t(hit.band)].objects[size_t(hit.object)].rect;
    }
    Select(hit);
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF mm = event->position() / scale;
    if (drag == TDrag::None || !(event->buttons() & Qt::LeftButton)) {
        const bool overHandle = selection.object >= 0 && QLineF(mm, ObjectRect(selection.band, selection.object).bottomRight()).length() <= kHandleMm;
        setCursor(overHandle ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF delta = mm - dragStart;
    // A shift under 0.25 mm on both axes still counts as a click. AboutToChange goes out once per
    // drag, while the old rect is still in place.
    if (!dragChanged) {
        if (std::abs(delta.x()) < 0.25 && std::abs(delta.y()) < 0.25)
            return;
        Q_EMIT AboutToChange();
        dragChanged = true;
    }
    TReportObject& o = layout.bands[size_t(selection.band)].objects[size_t(selection.object)];
    if (drag == TDrag::Move) {
        // Counts from the rect at the press, not from the last move, so rounding doesn't add up.
        o.rect.moveTo(Snap(dragOrigin.x() + delta.x()), Snap(dragOrigin.y() + delta.y()));
    } else {
        // A line may shrink through zero and turn round; other objects stop at 1 mm. Width 5 with
        // a delta of -7 becomes -2 for a line and 1 for the rest.
        const bool line = o.kind == TObjectKind::Line;
        o.rect.setWidth(line ? Snap(dragOrigin.width() + delta.x()) : std::max(kMinSizeMm, Snap(dragOrigin.width() + delta.x())));
        o.rect.setHeight(line ? Snap(dragOrigin.height() + delta.y()) : std::max(kMinSizeMm, Snap(dragOrigin.height() + delta.y())));
    }
    update();
    Q_EMIT Changed();
}

void TDesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    drag = TDrag::None;
}

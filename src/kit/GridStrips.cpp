/*
 * Paints two rows of header-styled cells beside a table view: band captions and footer texts. Each
 * paint reads section positions and sizes afresh from the view's horizontal header and shifts them
 * by Offset(), since strip and viewport are separate widgets. The setters only store their lists
 * and schedule a repaint. Those lists are indexed by logical column, and an entry beyond their end
 * reads as an empty text or false.
 */
#include "GridStrips.h"
#include <QHeaderView>
#include <QList>
#include <QPainter>
#include <QPaintEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

TGridStrip::TGridStrip(QTableView& v, QWidget* parent) : QWidget(parent), view(v)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TGridStrip::sizeHint() const { return {100, fontMetrics().height() + 8}; }

QHeaderView& TGridStrip::Header() const { return *view.horizontalHeader(); }

QStyleOptionHeader TGridStrip::SectionOption(const QRect& rect) const
{
    QStyleOptionHeader option;
    // Takes state, palette and font from the header; initFrom also sets the header's own
    // rectangle, so the cell's must be assigned afterwards.
    option.initFrom(&Header());
    option.rect = rect;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    return option;
}

// Both origins are mapped to the view's window, so the strip must lie in that same window. A
// viewport at x 30 and a strip at x 10 give 20.
int TGridStrip::Offset() const
{
    const QPoint viewport = view.viewport()->mapTo(view.window(), QPoint(0, 0));
    return viewport.x() - mapTo(view.window(), QPoint(0, 0)).x();
}

void TGridBandStrip::SetBands(const QStringList& b)
{
    bands = b;
    update();
}

void TGridBandStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QHeaderView& h = Header();
    const int x0 = Offset();
    p.setClipRect(QRect(x0, 0, view.viewport()->width(), height()));
    // Contiguous visible columns of the same band share one caption cell.
    int visual = 0;
    // Walks in visual order, because captions merge by what is adjacent on screen. Bands A, A, B
    // over widths 50, 60, 40 give one cell from 0 to 110 and one from 110 to 150.
    while (visual < h.count()) {
        const int logical = h.logicalIndex(visual);
        if (h.isSectionHidden(logical)) {
            ++visual;
            continue;
        }
        const QString band = bands.value(logical);
        const int left = h.sectionViewportPosition(logical);
        int right = left + h.sectionSize(logical);
        int next = visual + 1;
        for (; next < h.count(); ++next) {
            const int l = h.logicalIndex(next);
            // A hidden column neither ends the run nor widens it, whatever its band.
            if (h.isSectionHidden(l))
                continue;
            if (bands.value(l) != band)
                break;
            right = h.sectionViewportPosition(l) + h.sectionSize(l);
        }
        QStyleOptionHeader cell = SectionOption(QRect(x0 + left, 0, right - left, height()));
        cell.text = band;
        cell.textAlignment = Qt::AlignCenter;
        // Drawn as the header draws its sections, so that skins style both alike.
        h.style()->drawControl(QStyle::CE_Header, &cell, &p, &h);
        visual = next;
    }
}

void TGridFooterStrip::SetTexts(const QStringList& t, const QList<bool>& rightAligned)
{
    texts = t;
    right = rightAligned;
    update();
}

void TGridFooterStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QHeaderView& h = Header();
    const int x0 = Offset();
    QStyleOptionHeader whole = SectionOption(rect());
    // Drawn before the clip is set, so the header's look also fills the parts of the strip beside
    // the cells.
    h.style()->drawControl(QStyle::CE_HeaderSection, &whole, &p, &h);
    p.setClipRect(QRect(x0, 0, view.viewport()->width(), height()));
    for (int logical = 0; logical < h.count(); ++logical) {
        if (h.isSectionHidden(logical))
            continue;
        const QRect cell(x0 + h.sectionViewportPosition(logical), 0, h.sectionSize(logical), height());
        QStyleOptionHeader section = SectionOption(cell);
        h.style()->drawControl(QStyle::CE_HeaderSection, &section, &p, &h);
        p.setPen(kFooterColor);
        p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (right.value(logical) ? Qt::AlignRight : Qt::AlignLeft),
            texts.value(logical));
    }
}

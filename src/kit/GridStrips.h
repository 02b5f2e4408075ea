#pragma once
#include <QColor>
#include <QHeaderView>
#include <QList>
#include <QPaintEvent>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QWidget>

class QHeaderView;
class QStyleOptionHeader;
class QTableView;

// The band captions above a banded grid's header and the footer row below its
// rows. Both draw their cells at the positions of the header's sections, so
// they follow column moves, resizes and horizontal scrolling.
class TGridStrip : public QWidget {
public:
    TGridStrip(QTableView& view, QWidget* parent);
    QSize sizeHint() const override;

protected:
    QHeaderView& Header() const;
    int Offset() const; // x of the view's first pixel of cells inside the strip
    QStyleOptionHeader SectionOption(const QRect& rect) const;
    QTableView& view;
};

class TGridBandStrip : public TGridStrip {
public:
    using TGridStrip::TGridStrip;
    // Band caption of each logical column (empty: no band).
    void SetBands(const QStringList& bands);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList bands;
};

// The footer row; its texts are drawn in red, the grid's cxStyleRed.
class TGridFooterStrip : public TGridStrip {
public:
    using TGridStrip::TGridStrip;
    void SetTexts(const QStringList& texts, const QList<bool>& rightAligned);
    const QStringList& Texts() const { return texts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList texts;
    QList<bool> right;
};

inline const QColor kFooterColor = QColor(255, 0, 0); // cxStyleRed

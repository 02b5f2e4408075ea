#pragma once
#include "ReportTemplate.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointF>
#include <QWidget>
#include <functional>

// The designer's page: bands stacked as they print, their objects drawn with
// their raw texts. A click selects the object under the mouse (or the band),
// dragging moves it, dragging its lower-right handle resizes it; positions snap
// to half millimetres.
class TDesignCanvas : public QWidget {
    Q_OBJECT
public:
    struct TSelection {
        int band = -1;
        int object = -1; // -1: the band itself
        bool operator==(const TSelection&) const = default;
    };

    explicit TDesignCanvas(TReportTemplate& layout, QWidget* parent = nullptr);

    double Scale() const { return scale; } // pixels per millimetre
    const TSelection& Selection() const { return selection; }
    void Select(TSelection s);
    void Relayout(); // after the template changed shape
    // Where a band starts on the page, in millimetres from the page's top.
    double BandTop(int band) const;
    QPointF ToPixels(const QPointF& mm) const { return mm * scale; }

Q_SIGNALS:
    void SelectionChanged();
    void AboutToChange(); // before a drag changes the template: the undo point
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF ObjectRect(int band, int object) const; // page millimetres
    TSelection HitTest(const QPointF& mm) const;
    void PaintObject(class QPainter& p, const TReportObject& o, const QRectF& r) const;

    TReportTemplate& layout;
    double scale = 96 / 25.4;
    TSelection selection;
    enum class TDrag { None, Move, Resize } drag = TDrag::None;
    QPointF dragStart;
    QRectF dragOrigin;
    bool dragChanged = false;
};

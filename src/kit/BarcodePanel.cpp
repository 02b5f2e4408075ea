/*
 * A small floating frame that takes a barcode and emits it on Enter. Showing and hiding go through
 * setVisible, which keeps the strip in the window's layout in step and puts the panel back on it.
 * The event filter serves two sources: the strip, whose moves carry the panel along, and the
 * grips, whose mouse events drag it. A drag lasts until the strip next moves or resizes, or the
 * panel is shown again.
 */
#include "BarcodePanel.h"
#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace {

QPixmap GripPixmap()
{
    QPixmap pixmap(8, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    // Two columns (x 1 and 5) by four rows (y 2, 6, 10 and 14) make eight dots.
    for (int y = 2; y < 18; y += 4)
        for (int x = 1; x < 8; x += 4)
            p.drawEllipse(x, y, 2, 2);
    return pixmap;
}

} // namespace

TBarcodePanel::TBarcodePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RzPanel_Tm"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(MakeGrip());
    layout->addWidget(new QLabel(QStringLiteral("条码："), this));
    tSptm = new QLineEdit(this);
    tSptm->setObjectName(QStringLiteral("tSptm"));
    tSptm->setMinimumWidth(160);
    layout->addWidget(tSptm);
    layout->addWidget(MakeGrip());
    btnPanelClose = new QToolButton(this);
    btnPanelClose->setObjectName(QStringLiteral("btnPanelClose"));
    btnPanelClose->setText(QStringLiteral("×"));
    btnPanelClose->setAutoRaise(true);
    layout->addWidget(btnPanelClose);
    adjustSize();

    connect(btnPanelClose, &QToolButton::clicked, this, &QWidget::hide);
    connect(tSptm, &QLineEdit::returnPressed, this, [this] { Q_EMIT BarcodeEntered(tSptm->text()); });
}

QLabel* TBarcodePanel::MakeGrip()
{
    auto* grip = new QLabel(this);
    grip->setPixmap(GripPixmap());
    grip->setCursor(Qt::SizeAllCursor);
    // Only the grips are watched, so pressing the caption label does not start a drag.
    grip->installEventFilter(this);
    return grip;
}

void TBarcodePanel::ShowAndFocus()
{
    show();
    raise();
    tSptm->setFocus();
}

QString TBarcodePanel::ToggleText() const
{
    return isHidden() ? QStringLiteral("显示条码输入面板(&Z)") : QStringLiteral("隐藏条码输入面板(&Z)");
}

QAction* TBarcodePanel::AddToggleAction(QMenu& menu)
{
    QAction* action = menu.addAction(ToggleText());
    // The panel can also be hidden by its close button, so the text is worked out afresh at each
    // opening.
    connect(&menu, &QMenu::aboutToShow, action, [this, action] { action->setText(ToggleText()); });
    connect(action, &QAction::triggered, this, [this] {
        if (isHidden())
            ShowAndFocus();
        else
            hide();
    });
    return action;
}

// The strip is created without a parent; the window that lays it out takes it over. The QPointer
// turns null should the strip be destroyed first.
QWidget* TBarcodePanel::RestingPlace()
{
    if (!restingPlace) {
        restingPlace = new QWidget;
        restingPlace->setObjectName(QStringLiteral("RzPanel_TmPlace"));
        restingPlace->setFixedHeight(sizeHint().height());
        restingPlace->setVisible(!isHidden());
        restingPlace->installEventFilter(this);
    }
    return restingPlace;
}

void TBarcodePanel::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    // The strip is shown before Rest, which does nothing while it is hidden. If the layout places
    // it later, its Move event calls Rest again.
    if (restingPlace)
        restingPlace->setVisible(visible);
    if (visible)
        Rest();
}

void TBarcodePanel::Rest()
{
    if (!restingPlace || !parentWidget() || !restingPlace->isVisibleTo(parentWidget()))
        return;
    // The strip may lie inside nested widgets, so its corner is converted to the coordinates of
    // the panel's parent.
    move(restingPlace->mapTo(parentWidget(), QPoint(0, 0)));
    raise();
}

bool TBarcodePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == restingPlace) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            Rest();
        return QFrame::eventFilter(watched, event);
    }
    if (qobject_cast<QLabel*>(watched) && DragGrip(event))
        return true;
    return QFrame::eventFilter(watched, event);
}

bool TBarcodePanel::DragGrip(QEvent* event)
{
    // The cast pointer is used only in the press and move cases, where the event is a mouse event.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            dragging = true;
            // Pressed at global (500, 300) with the panel at (100, 50), the offset is (400, 250);
            // moving the mouse to (530, 310) then puts the panel at (130, 60).
            dragStart = mouse->globalPosition().toPoint() - pos();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (dragging && parentWidget()) {
            // Kept inside the window so that it cannot be lost off its edge.
            const QRect area = parentWidget()->rect();
            QPoint to = mouse->globalPosition().toPoint() - dragStart;
            // The inner max keeps the upper bound from going below 0 in a window narrower than the
            // panel, which std::clamp does not allow.
            to.setX(std::clamp(to.x(), 0, std::max(0, area.width() - width())));
            to.setY(std::clamp(to.y(), 0, std::max(0, area.height() - height())));
            move(to);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging = false;
        break;
    default:
        break;
    }
    return false;
}

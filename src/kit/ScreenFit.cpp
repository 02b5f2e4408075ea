#include "ScreenFit.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// The title bar and borders a window manager adds around a window.
const QSize kFrame(16, 40);
} // namespace

QSize ScreenRoom(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - kFrame : QSize(1024, 768) - kFrame;
}

void FitWindow(QWidget& window, const QSize& preferred, const QSize& room)
{
    window.resize(preferred.boundedTo(room).expandedTo(window.minimumSize()));
}

#pragma once
#include <QSize>
#include <QWidget>

class QWidget;

// The room a window has on its screen (the screen's available area, less the
// window frame), so windows open no larger than the screen they are on.
QSize ScreenRoom(const QWidget& window);
// Resizes a window to its preferred size, shrunk to fit the room given.
void FitWindow(QWidget& window, const QSize& preferred, const QSize& room);
inline void FitWindow(QWidget& window, const QSize& preferred) { FitWindow(window, preferred, ScreenRoom(window)); }

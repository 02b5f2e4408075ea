#pragma once
#include <QString>
#include <QWidget>

class QWidget;

// Makes the application draw with the CJK font, so that screenshots taken on a
// machine without a desktop show Chinese text instead of boxes. False when no
// CJK font is installed.
bool UseCjkFont();
// Lays out and renders a window (shown off screen if it is hidden) to a PNG file.
bool SaveScreenshot(QWidget& window, const QString& path);

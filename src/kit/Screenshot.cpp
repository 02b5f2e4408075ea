/*
 * Sets an application font that has Chinese glyphs, and renders a widget to a PNG file. A hidden
 * window is shown off screen for the grab, then hidden again with its attribute put back.
 */
#include "Screenshot.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPixmap>
#include <QWidget>

bool UseCjkFont()
{
    for (const QString& family : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")})
        if (QFontDatabase::families().contains(family)) {
            QFont font(family);
            // The application's point size is carried over, so text does not change size with the
            // family.
            font.setPointSize(QApplication::font().pointSize());
            QApplication::setFont(font);
            return true;
        }
    return false;
}

bool SaveScreenshot(QWidget& window, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool wasHidden = window.isHidden();
    // Read before the attribute is set below, so a window that already had it keeps it.
    const bool wasOffScreen = window.testAttribute(Qt::WA_DontShowOnScreen);
    if (wasHidden) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
    window.ensurePolished();
    // Layouts changed since the last event loop turn (a page switched, a button
    // hidden) settle first, so the picture shows what the screen would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const bool ok = window.grab().save(path, "PNG");
    if (wasHidden) {
        window.hide();
        window.setAttribute(Qt::WA_DontShowOnScreen, wasOffScreen);
    }
    // A folder that could not be made also ends here as false, since the save into it fails.
    return ok;
}

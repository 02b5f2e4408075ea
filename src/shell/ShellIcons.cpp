#include "ShellIcons.h"
#include <QApplication>
#include <QDir>
#include <QStyle>

namespace ShellIcons {

void UseIconTheme()
{
    // Without a desktop (offscreen, a bare X server) Qt knows no icon folders.
    const QString system = QStringLiteral("/usr/share/icons");
    if (!QIcon::themeSearchPaths().contains(system))
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << system);
    if (QDir(system + QStringLiteral("/Adwaita")).exists())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon Icon(const QString& themeName)
{
    const QIcon icon = QIcon::fromTheme(themeName);
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView) : icon;
}

} // namespace ShellIcons

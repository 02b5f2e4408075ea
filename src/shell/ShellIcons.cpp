#include "ShellIcons.h"
#include <QApplication>
#include <QDir>
#include <QStyle>

namespace ShellIcons {

void UseIconTheme()
{
    if (QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon Icon(const QString& themeName)
{
    const QIcon icon = QIcon::fromTheme(themeName);
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView) : icon;
}

} // namespace ShellIcons

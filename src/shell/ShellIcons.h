#pragma once
#include <QIcon>
#include <QString>

// Picture-button icons: the system icon theme (Adwaita's full-colour set when
// installed), else the style's standard icons.
namespace ShellIcons {

void UseIconTheme();
QIcon Icon(const QString& themeName);

} // namespace ShellIcons

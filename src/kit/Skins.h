#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QWidget;

// Skins are Qt style sheets in the home folder's skinfiles/<name>.qss; the
// shell applies the operator's skin after login.
inline const QString kDefaultSkin = QStringLiteral("iMaginary");

QString SkinFile(const QString& name);
// The names of the skins present, sorted.
QStringList InstalledSkins();
// Applies the skin to the whole application (the platform's native look off).
// False, and nothing changed, when there is no such skin file.
bool ChangeSkin(const QString& name);
// The name of the skin applied last; empty before any.
QString CurrentSkin();
// Marks a text as a warning, or back as plain text: each skin gives warnings
// a red that stays readable on its own background.
void MarkAsWarning(QWidget& text, bool warning = true);

#include "Skins.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/HomeFiles.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLatin1String>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {
QString current;
}

QString SkinFile(const QString& name) { return AppPaths::File(QStringLiteral("skinfiles/") + name + QStringLiteral(".qss")); }

QStringList InstalledSkins()
{
    QStringList names;
    for (const QString& f : QDir(AppPaths::File(QStringLiteral("skinfiles"))).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name))
        names << f.chopped(4);
    return names;
}

bool ChangeSkin(const QString& name)
{
    const HomeFiles::TRead file = HomeFiles::ReadPlain(SkinFile(name), HomeFiles::kSkinFile);
    if (name.isEmpty() || file.missing || !file.failure.isEmpty())
        return false;
    const QString sheet = QString::fromUtf8(file.bytes);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(sheet);
    current = name;
    return true;
}

QString CurrentSkin() { return current; }

void MarkAsWarning(QWidget& text, bool warning)
{
    text.setProperty("tone", warning ? QStringLiteral("warning") : QString());
    // A style sheet reads a widget's properties when it polishes the widget.
    text.style()->unpolish(&text);
    text.style()->polish(&text);
}

#include "WindowTestHelpers.h"
#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QWidget>

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ChooseMenuItem(QWidget& owner, const QString& menuName, const QString& text)
{
    for (QAction* a : owner.findChild<QMenu*>(menuName)->actions())
        if (a->text() == text)
            a->trigger();
}

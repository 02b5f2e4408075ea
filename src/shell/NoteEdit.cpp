#include "NoteEdit.h"
#include <QImage>
#include <QTextDocument>

QVariant TNoteEdit::loadResource(int type, const QUrl&)
{
    if (type != QTextDocument::ImageResource)
        return QByteArray(""); // something, or the editor reads the file itself
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    return none;
}

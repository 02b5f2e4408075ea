#include "SheetFiles.h"
#include <QFile>
#include <gtest/gtest.h>

QString Fixture(const QString& name) { return QStringLiteral(SHEET_FIXTURES "/") + name; }

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

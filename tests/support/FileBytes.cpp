/*
 * Reads and writes whole files for tests, records a failed open as a test failure, and makes noise
 * that a seed repeats.
 */
#include "FileBytes.h"
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <gtest/gtest.h>

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // EXPECT lets the function go on, so after a failed open the caller gets an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray RandomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char& b : bytes)
        b = char(gen.bounded(256));
    return bytes;
}

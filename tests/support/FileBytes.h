#pragma once
#include <QByteArray>
#include <QString>

// A file's bytes, and a file written with given bytes (failing the test when
// it cannot be read or written): for damaged and made-up files.
QByteArray FileBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// size bytes of noise, the same for the same seed.
QByteArray RandomBytes(int size, quint32 seed);

#pragma once
#include <QByteArray>
#include <QString>

// A committed workbook made by LibreOffice (see fixtures/make_fixtures.py).
QString Fixture(const QString& name);
QByteArray FileBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

#pragma once
#include "FileBytes.h"
#include <QString>

// A committed workbook made by LibreOffice (see fixtures/make_fixtures.py).
QString Fixture(const QString& name);

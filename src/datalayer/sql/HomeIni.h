#pragma once
#include "HomeFiles.h"
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// An ini file of the home (a grid layout, jxc.ini), read as the home's files
// are read (HomeFiles::ReadPlain): QSettings reads a copy of it in a folder of
// this program's own, so a pipe or a link another user left in its place
// never holds the program up, and nothing is read through a link.
class THomeIni {
public:
    THomeIni(const QString& path, const HomeFiles::TKind& kind);
    // Read, and holding what it held (a missing file holds nothing).
    bool Read() const { return settings != nullptr; }
    bool Missing() const { return read.missing; }
    // Why a file that stands there could not be read; empty otherwise.
    const QString& Failure() const { return read.failure; }
    QVariant Value(const QString& key, const QVariant& fallback = QVariant()) const;

private:
    HomeFiles::TRead read;
    QTemporaryDir copy;
    std::unique_ptr<QSettings> settings;
};

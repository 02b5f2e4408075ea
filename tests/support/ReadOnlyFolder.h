#pragma once
#include <QByteArray>
#include <QString>

// A folder this user may not write: for root, whom no permission stops, a
// read-only mount of it (as a CD); for anyone else, its write permission taken away.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder);
    ~TReadOnlyFolder();
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    bool Made() const { return made; }

private:
    QByteArray path;
    bool mounted = false;
    bool made = false;
};

#pragma once
#include <QTextEdit>

// The notepad's editor. A note holds no pictures, yet text pasted into it (a
// page's piece copied from a browser or the help) may name some, which Qt's
// editor would read itself by their names, a pipe left there holding the
// program: this one reads no file, and shows nothing in their place.
class TNoteEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;
    QVariant loadResource(int type, const QUrl& name) override;
};

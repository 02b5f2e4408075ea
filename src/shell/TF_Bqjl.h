#pragma once
#include "EditLock.h"
#include "kit/Form.h"
#include <QDateTime>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>
#include <utility>

class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTextCharFormat;
class QToolButton;

// The notepad on note.rtf, which every clerk of the home shares. One notepad
// edits at a time (it holds note.rtf.lock); it saves the whole note as it is
// typed, so no end of the program can lose a line, and again at its close,
// which a failed save lets through only on the clerk's word. The others only
// view the note, following the file, until the lock is theirs. A note this
// clerk cannot read is only viewed (empty), never written over.
class TF_Bqjl : public TForm {
public:
    explicit TF_Bqjl(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void btnClockClick();
    void btnSearchClick();
    // Each second while only viewing: the lock once free, else the file's changes.
    void FollowTheNote();

    QLabel* lReadOnly;
    QTextEdit* bqNote;
    QLineEdit* tword;
    QPushButton* btnSearch;
    QToolButton* btnClock;
    QToolButton* btnBold;
    QToolButton* btnItalic;
    QToolButton* btnUnderline;
    QFontComboBox* fontName;
    QSpinBox* fontSize;
    QToolButton* fontColor;

private:
    void MergeFormat(const QTextCharFormat& format);
    void ShowFormatOfCursor();
    void LoadNote();
    void ShowTypingFormat();
    void ShowWhetherEditing(TEditLock::TState state);
    QString ViewingText(TEditLock::TState state) const;
    void SaveAsTyped();
    QString SaveNote(bool sync); // the failure's reason, empty when saved

    std::unique_ptr<TEditLock> lock;
    QTimer follow;
    bool editing = false;
    bool loading = false;
    QString unreadable; // why the note shown could not be read, empty when it was
    // Modification time and size of the note shown; none before the first load.
    std::optional<std::pair<QDateTime, qint64>> shownFile;
};

inline TF_Bqjl* F_Bqjl = nullptr;

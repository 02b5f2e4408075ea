#pragma once
#include "kit/Form.h"
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>

class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTextCharFormat;
class QToolButton;

// The shared notepad on note.rtf: loaded at activation, saved whenever it closes.
class TF_Bqjl : public TForm {
public:
    explicit TF_Bqjl(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btnClockClick();
    void btnSearchClick();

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
    void SaveNote();
};

inline TF_Bqjl* F_Bqjl = nullptr;

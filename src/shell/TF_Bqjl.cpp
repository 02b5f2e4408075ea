#include "TF_Bqjl.h"
#include "RtfText.h"
#include "ShellIcons.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/Buttons.h"
#include "kit/ModalService.h"
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString NoteFile() { return AppPaths::File(QStringLiteral("note.rtf")); }

QToolButton* ToggleButton(const char* name, const QString& text, const QString& icon)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIcon(ShellIcons::Icon(icon));
    b->setCheckable(true);
    return b;
}

} // namespace

TF_Bqjl::TF_Bqjl(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Bqjl"));
    setWindowTitle(QStringLiteral("便签记录"));
    resize(760, 560);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnClock = new QToolButton;
    btnClock->setObjectName(QStringLiteral("btnClock"));
    btnClock->setIcon(ShellIcons::Icon(QStringLiteral("appointment-new")));
    btnClock->setToolTip(QStringLiteral("插入时间"));
    bar->addWidget(btnClock);
    btnBold = ToggleButton("btnBold", QStringLiteral("B"), QStringLiteral("format-text-bold"));
    btnItalic = ToggleButton("btnItalic", QStringLiteral("I"), QStringLiteral("format-text-italic"));
    btnUnderline = ToggleButton("btnUnderline", QStringLiteral("U"), QStringLiteral("format-text-underline"));
    for (QToolButton* b : {btnBold, btnItalic, btnUnderline})
        bar->addWidget(b);
    bar->addWidget(new QLabel(QStringLiteral("字体")));
    fontName = new QFontComboBox;
    fontName->setObjectName(QStringLiteral("fontName"));
    bar->addWidget(fontName);
    bar->addWidget(new QLabel(QStringLiteral("大小")));
    fontSize = new QSpinBox;
    fontSize->setObjectName(QStringLiteral("fontSize"));
    fontSize->setRange(6, 72);
    bar->addWidget(fontSize);
    fontColor = new QToolButton;
    fontColor->setObjectName(QStringLiteral("fontColor"));
    fontColor->setText(QStringLiteral("颜色"));
    fontColor->setIcon(ShellIcons::Icon(QStringLiteral("preferences-color")));
    fontColor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(fontColor);
    bar->addStretch(1);
    col->addLayout(bar);

    bqNote = new QTextEdit;
    bqNote->setObjectName(QStringLiteral("bqNote"));
    bqNote->setAcceptRichText(true);
    col->addWidget(bqNote, 1);

    auto* search = new QHBoxLayout;
    tword = new QLineEdit;
    tword->setObjectName(QStringLiteral("tword"));
    tword->setPlaceholderText(QStringLiteral("请输入要查找的文字信息："));
    search->addWidget(tword, 1);
    btnSearch = AddButton(search, "btnSearch", QStringLiteral("查找(F5)"));
    col->addLayout(search);

    connect(btnClock, &QToolButton::clicked, this, [this] { btnClockClick(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnBold, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        MergeFormat(f);
    });
    connect(btnItalic, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        MergeFormat(f);
    });
    connect(btnUnderline, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        MergeFormat(f);
    });
    connect(fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        MergeFormat(f);
    });
    connect(fontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QTextCharFormat f;
        f.setFontPointSize(size);
        MergeFormat(f);
    });
    connect(fontColor, &QToolButton::clicked, this, [this] {
        const QColor c = GetColor(bqNote->textColor(), this);
        if (c.isValid()) {
            QTextCharFormat f;
            f.setForeground(c);
            MergeFormat(f);
        }
    });
    connect(bqNote, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormatOfCursor(); });
    Keys().AddButton(Qt::Key_F5, btnSearch);
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TF_Bqjl::FormActivate()
{
    bqNote->clear();
    QTextCharFormat typing;
    typing.setFontFamilies({QStringLiteral("宋体")});
    typing.setFontPointSize(12);
    typing.setForeground(QColor(Qt::black));
    bqNote->setCurrentCharFormat(typing);
    QFile file(NoteFile());
    if (file.open(QIODevice::ReadOnly))
        RtfText::Read(file.readAll(), *bqNote->document());
    tword->clear();
    ShowFormatOfCursor();
}

void TF_Bqjl::FormClose() { SaveNote(); }

void TF_Bqjl::SaveNote()
{
    QSaveFile file(NoteFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(RtfText::Write(*bqNote->document()));
        file.commit();
    }
}

void TF_Bqjl::btnClockClick()
{
    bqNote->setPlainText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                         + bqNote->toPlainText());
}

void TF_Bqjl::btnSearchClick()
{
    const QString word = tword->text().trimmed();
    if (word.isEmpty())
        return;
    const QTextCursor found = bqNote->document()->find(word, 1, QTextDocument::FindWholeWords);
    if (!found.isNull())
        bqNote->setTextCursor(found);
}

void TF_Bqjl::MergeFormat(const QTextCharFormat& format) { bqNote->mergeCurrentCharFormat(format); }

void TF_Bqjl::ShowFormatOfCursor()
{
    const QTextCharFormat f = bqNote->currentCharFormat();
    const QSignalBlocker b1(fontName), b2(fontSize);
    btnBold->setChecked(f.fontWeight() >= QFont::Bold);
    btnItalic->setChecked(f.fontItalic());
    btnUnderline->setChecked(f.fontUnderline());
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        fontName->setCurrentFont(QFont(families.first()));
    if (f.fontPointSize() > 0)
        fontSize->setValue(qRound(f.fontPointSize()));
}

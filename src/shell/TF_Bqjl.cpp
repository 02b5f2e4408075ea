#include "TF_Bqjl.h"
#include "NoteEdit.h"
#include "ParagraphUpdate.h"
#include "RtfText.h"
#include "ShellIcons.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include "kit/ModalService.h"
#include "kit/Skins.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

namespace {

QString NoteFile() { return AppPaths::File(QStringLiteral("note.rtf")); }

std::pair<QDateTime, qint64> FileStamp(const QString& path)
{
    const QFileInfo file(path);
    return {file.lastModified(), file.exists() ? file.size() : -1};
}

// Who this notepad's clerk is, for the others: the operator and the system user.
QString WhoEdits()
{
    const passwd* user = ::getpwuid(::geteuid());
    const QString userName = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    return Comm::OperatorName + QStringLiteral("（") + userName + QStringLiteral("）");
}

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

    lReadOnly = new QLabel;
    lReadOnly->setObjectName(QStringLiteral("lReadOnly"));
    lReadOnly->setWordWrap(true);
    lReadOnly->hide();
    col->addWidget(lReadOnly);

    bqNote = new TNoteEdit;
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
    connect(bqNote->document(), &QTextDocument::contentsChanged, this, [this] { SaveAsTyped(); });
    follow.setInterval(1000);
    connect(&follow, &QTimer::timeout, this, [this] { FollowTheNote(); });
    Keys().AddButton(Qt::Key_F5, btnSearch);
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TF_Bqjl::FormActivate()
{
    lock = std::make_unique<TEditLock>(NoteFile());
    unreadable.clear();
    shownFile.reset();
    FollowTheNote();
    bqNote->moveCursor(QTextCursor::Start);
    ShowTypingFormat();
    tword->clear();
}

bool TF_Bqjl::FormCloseQuery()
{
    if (!editing)
        return true;
    const QString failure = SaveNote(true);
    if (failure.isEmpty())
        return true;
    // Told once what would be lost, the clerk may close unsaved: a notepad
    // that can never close keeps the whole program from going on.
    return AskYesNo(QStringLiteral("便签没有保存到 ") + QDir::toNativeSeparators(NoteFile()) + QStringLiteral("：")
                    + failure + QStringLiteral("\r\n\r\n请复制便签内容另行保存，或排除原因后再关闭。")
                    + QStringLiteral("\r\n\r\n现在关闭，没有保存的内容将会丢失。是否不保存就关闭便签？"));
}

// Released only now, after the last save: the next clerk loads the whole note.
void TF_Bqjl::FormClose()
{
    follow.stop();
    editing = false;
    lock.reset();
}

void TF_Bqjl::FollowTheNote()
{
    // A note that could not be read is looked at again before the lock is
    // taken: a notepad never edits a note it did not read.
    if (!unreadable.isEmpty() && !HomeFiles::ReadPlain(NoteFile(), HomeFiles::kNoteFile).failure.isEmpty())
        return;
    const TEditLock::TState state = lock->Take(WhoEdits());
    if (state == TEditLock::TState::Held || !unreadable.isEmpty() || FileStamp(NoteFile()) != shownFile)
        LoadNote();
    if (state == TEditLock::TState::Held && !unreadable.isEmpty())
        lock = std::make_unique<TEditLock>(NoteFile()); // let go for a clerk who can read it
    ShowWhetherEditing(state);
}

// Read apart and put on screen by the paragraphs that changed: a viewer
// follows the clerk who types without the program ever waiting on it.
void TF_Bqjl::LoadNote()
{
    shownFile = FileStamp(NoteFile());
    const HomeFiles::TRead file = HomeFiles::ReadPlain(NoteFile(), HomeFiles::kNoteFile);
    unreadable = file.failure;
    QTextDocument fresh;
    RtfText::Read(file.bytes, fresh);
    const QScopedValueRollback<bool> quiet(loading, true);
    bqNote->setWordWrapMode(NoteWrapMode(fresh));
    UpdateChangedParagraphs(*bqNote->document(), fresh);
    ShowTypingFormat();
}

void TF_Bqjl::ShowTypingFormat()
{
    QTextCharFormat typing;
    typing.setFontFamilies({QStringLiteral("宋体")});
    typing.setFontPointSize(12);
    typing.setForeground(QColor(Qt::black));
    bqNote->setCurrentCharFormat(typing);
    ShowFormatOfCursor();
}

void TF_Bqjl::ShowWhetherEditing(TEditLock::TState state)
{
    editing = state == TEditLock::TState::Held && unreadable.isEmpty();
    bqNote->setReadOnly(!editing);
    for (QWidget* w : std::initializer_list<QWidget*>{btnClock, btnBold, btnItalic, btnUnderline, fontName, fontSize,
                                                      fontColor})
        w->setEnabled(editing);
    MarkAsWarning(*lReadOnly, false);
    lReadOnly->setText(editing ? QString() : ViewingText(state));
    lReadOnly->setVisible(!editing);
    if (editing)
        follow.stop();
    else if (!follow.isActive())
        follow.start();
}

QString TF_Bqjl::ViewingText(TEditLock::TState state) const
{
    // What stands in the note's place is named first: read, it would only say it is no file.
    if (state == TEditLock::TState::NotPlainFile)
        return lock->Refusal() + QStringLiteral("。便签无法保存，这里只能查看。");
    if (!unreadable.isEmpty())
        return QStringLiteral("便签文件 ") + QDir::toNativeSeparators(NoteFile()) + QStringLiteral(" 无法读取：")
            + unreadable + QStringLiteral("。这里只能查看，不会改写它。");
    if (state == TEditLock::TState::Unopenable)
        return QStringLiteral("便签锁文件 ") + QDir::toNativeSeparators(NoteFile() + QStringLiteral(".lock"))
            + QStringLiteral(" 无法打开：") + lock->Refusal() + QStringLiteral("。便签无法保存，这里只能查看。");
    const QString holder = lock->Holder();
    return (holder.isEmpty() ? QStringLiteral("其他操作员") : QStringLiteral("操作员 ") + holder)
        + QStringLiteral(" 正在编辑便签，这里只能查看；对方关闭便签后即可在此编辑。");
}

// Each change reaches the file at once: a lost display or a kill ends the
// program without the notepad's close.
void TF_Bqjl::SaveAsTyped()
{
    if (!editing || loading)
        return;
    const QString failure = SaveNote(false);
    if (failure.isEmpty()) {
        lReadOnly->hide();
        return;
    }
    MarkAsWarning(*lReadOnly);
    lReadOnly->setText(QStringLiteral("便签没有保存：") + failure);
    lReadOnly->show();
}

// The note replaced whole, so that a viewer never reads half a note. Synced to
// the disk only at the close: what write() handed the kernel outlives every
// end of the program, and a sync of a long note at each key would make the
// typing lag. A note past its bound, or of more paragraphs than a note is
// read with, is never saved: no notepad could read it back whole. The file
// keeps the note as it last fitted.
QString TF_Bqjl::SaveNote(bool sync)
{
    if (const int paragraphs = bqNote->document()->blockCount(); paragraphs > RtfText::kMostParagraphs)
        return QStringLiteral("便签共 ") + QString::number(paragraphs) + QStringLiteral(" 段，超过了上限 ")
            + QString::number(RtfText::kMostParagraphs) + QStringLiteral(" 段，删去一些内容后即可保存");
    const QByteArray note = RtfText::Write(*bqNote->document());
    if (const QString over = HomeFiles::OverBoundText(note.size(), HomeFiles::kNoteFile); !over.isEmpty())
        return QStringLiteral("便签") + over + QStringLiteral("，删去一些内容后即可保存");
    return HomeFiles::Replace(NoteFile(), note, sync);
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

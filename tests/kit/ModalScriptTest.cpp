/*
 * Checks the script that stands in for a user at modal dialogs. Dialogs run through ExecModal are
 * given to a handler matched by object name or class, while file, printer and colour requests take
 * queued answers. A dialog with no handler, a request with no answer and anything left unused are
 * kept as problems, and a watchdog closes boxes that went round the service. Tests that expect
 * problems clear them or drop the script at their end.
 */
#include "TestHome.h"
#include "kit/ModalService.h"
#include <QColor>
#include <QDir>
#include <QStandardPaths>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A small dialog as the windows build them: named controls, OK and Cancel buttons.
class TSampleDialog : public QDialog {
public:
    TSampleDialog()
    {
        setObjectName(QStringLiteral("TF_Sample"));
        setWindowTitle(QStringLiteral("样例"));
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("edtName"));
        auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
        ok->setObjectName(QStringLiteral("btnOK"));
        auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
        cancel->setObjectName(QStringLiteral("btnCancel"));
        layout->addWidget(name);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // OK does nothing while the name is empty, so an accepted dialog proves that the handler
        // filled the field before it pressed the button.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!name->text().isEmpty())
                accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* name;
};

} // namespace

using ModalScriptTest = TTestHome;

TEST_F(ModalScriptTest, HandlerFillsTheDialogAndAcceptsIt)
{
    modal->On(QStringLiteral("TF_Sample"), [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("张三"));
        // Press only builds a handler; calling it with the dialog does the pressing, and its
        // result becomes this handler's own. It finds a button by object name, as here, or by its
        // text, as in the next test.
        return TModalScript::Press(QStringLiteral("btnOK"))(d);
    });
    TSampleDialog dialog;
    EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.name->text(), QStringLiteral("张三"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(modal->Shown(), QStringList{QStringLiteral("TF_Sample")});
}

TEST_F(ModalScriptTest, HandlersMatchByClassOrNameAndOnceComesFirst)
{
    // On stays in force and Once serves a single dialog. The first run is therefore cancelled by
    // the Once handler, and the second falls to this one, which matches by the base class. Accept
    // ends the dialog without the OK button, so the empty name does not stop it.
    modal->On(QStringLiteral("QDialog"), TModalScript::Accept());
    modal->Once(QStringLiteral("TF_Sample"), TModalScript::Press(QStringLiteral("退出(Esc)")));
    TSampleDialog dialog;
    EXPECT_EQ(ExecModal(dialog), QDialog::Rejected);
    EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
}

// At once: a dialog that ran a loop of its own would be left to the watchdog,
// whose closing is a problem of its own beside this one.
TEST_F(ModalScriptTest, UnhandledModalFailsAtOnce)
{
    TSampleDialog dialog;
    EXPECT_EQ(ExecModal(dialog), QDialog::Rejected);
    EXPECT_EQ(modal->Problems(), QStringList{QStringLiteral("unhandled modal dialog: TF_Sample \"样例\"")});
    modal->ClearProblems();
}

TEST_F(ModalScriptTest, WatchdogClosesAStrayModal)
{
    // Dropped first, because a plain assignment would build the new script while the old one still
    // existed.
    modal.reset();
    modal = std::make_unique<TModalScript>(500);
    QMessageBox box(QMessageBox::Information, QStringLiteral("系统提示"), QStringLiteral("绕过服务"));
    // Only a hang's limit, far beyond a loaded machine's lateness: a watchdog
    // that never fires leaves the problem below unrecorded.
    QTimer::singleShot(120000, &box, [&box] { box.done(QDialog::Rejected); });
    // Run directly and not through ExecModal, so no handler is asked and the watchdog has to end
    // it.
    box.exec();
    ASSERT_EQ(modal->Problems().size(), 1);
    EXPECT_TRUE(modal->Problems()[0].startsWith(QStringLiteral("stray modal closed by the watchdog")));
    modal->ClearProblems();
}

TEST_F(ModalScriptTest, FilePrinterAndColourDialogsTakeQueuedAnswers)
{
    modal->AnswerFile(QStringLiteral("/tmp/a.xlsx"));
    modal->AnswerPrinter(true);
    modal->AnswerColor(QColor(Qt::red));
    EXPECT_EQ(GetSaveFileName(nullptr, QStringLiteral("导出"), {}, QStringLiteral("*.xlsx")), QStringLiteral("/tmp/a.xlsx"));
    QPrinter printer;
    EXPECT_TRUE(ExecPrinterDialog(printer, nullptr));
    EXPECT_EQ(GetColor(Qt::white, nullptr), QColor(Qt::red));
    // Only the save dialog counts as a file request; the printer and colour dialogs are not
    // recorded there.
    ASSERT_EQ(modal->FileRequests().size(), 1);
    EXPECT_EQ(modal->FileRequests()[0].kind, TFileRequest::TKind::Save);
    EXPECT_EQ(modal->FileRequests()[0].filter, QStringLiteral("*.xlsx"));
}

// File dialogs open in the folder last used, else the documents folder, never
// the program's start folder; a proposed file name is placed there.
TEST_F(ModalScriptTest, FileDialogsStartInTheLastFolderUsed)
{
    const QString first = HomeDir() + QStringLiteral("/first");
    const QString second = HomeDir() + QStringLiteral("/second");
    // Both folders have to exist, since a remembered folder that is gone is passed over.
    QDir().mkpath(first);
    QDir().mkpath(second);
    // One answer for each of the four dialogs below, in order; an empty one is a dialog closed
    // without a choice. The first answer makes first the folder for the save dialog, whose answer
    // makes second the folder for the next. With second then removed, the last dialog falls back
    // to the documents folder.
    modal->AnswerFile(first);
    modal->AnswerFile(second + QStringLiteral("/XS26121210001.pdf"));
    modal->AnswerFile(QString());
    modal->AnswerFile(QString());
    GetExistingDirectory(nullptr, QStringLiteral("选择备份目录"));
    GetSaveFileName(nullptr, QStringLiteral("导出"), DefaultFileName(QStringLiteral("XS26121210001"), QStringLiteral("pdf")));
    GetOpenFileName(nullptr, QStringLiteral("打开"));
    QDir(second).removeRecursively();
    GetOpenFileName(nullptr, QStringLiteral("打开"));
    const QList<TFileRequest>& asked = modal->FileRequests();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[1].dir, first + QStringLiteral("/XS26121210001.pdf"));
    EXPECT_EQ(asked[2].dir, second);
    EXPECT_EQ(asked[3].dir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Outer spaces are trimmed, and characters such as / and : become underscores. An empty name
    // stays empty and does not turn into a bare suffix.
    EXPECT_EQ(DefaultFileName(QStringLiteral(" 商品/库存:查询 "), QStringLiteral("xlsx")), QStringLiteral("商品_库存_查询.xlsx"));
    EXPECT_EQ(DefaultFileName(QString(), QStringLiteral("xlsx")), QString());
}

TEST_F(ModalScriptTest, UnexpectedFileDialogAndUnusedAnswersAreProblems)
{
    EXPECT_TRUE(GetOpenFileName(nullptr, QStringLiteral("导入")).isEmpty());
    modal->Once(QStringLiteral("TF_Never"), TModalScript::Accept());
    modal->AnswerColor(Qt::blue);
    // Problems met while running come first, then those found by counting what is still queued.
    EXPECT_EQ(modal->Problems(), (QStringList{QStringLiteral("unexpected file dialog: 导入"),
                                     QStringLiteral("dialog handler for TF_Never left unused"),
                                     QStringLiteral("1 colour answer(s) left unused")}));
    modal.reset();
}

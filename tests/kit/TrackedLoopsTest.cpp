#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// The program's end closes only the modal loops it tracks (ExecModal, the Qt
// service's file, printer and colour dialogs, ExecWait): a loop run any other
// way would be left without its own close, and the end would leave the
// message loop under it. Every loop of the program's sources is run by those
// calls, in the kit files that track them, or is the message loop itself.
namespace {

const QStringList kTrackingFiles = {"kit/ModalService.cpp", "kit/OpenLoops.cpp"};
const QString kMessageLoopFile = QStringLiteral("app/Program.cpp");

// What runs a loop of its own: an exec() of a dialog, menu, drag, thread or
// event loop; the static dialogs of Qt (each runs one inside); a wait for
// events by hand.
const QRegularExpression kLoopRunners(QStringLiteral(
    R"(\bexec\s*\()"
    R"(|\bQ(?:MessageBox|InputDialog|FileDialog|ColorDialog|FontDialog|PrintDialog)\s*::\s*)"
    R"((?:information|warning|critical|question|about|aboutQt|get\w+)\s*\()"
    R"(|\bWaitForMoreEvents\b)"));

// The text as the compiler reads it: comments and the contents of string and
// character literals blanked, lines kept.
QString CodeOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i], next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u'\n') {
            state = state == Block ? Block : Code;
            out += c;
            continue;
        }
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/')
                state = Line;
            else if (c == u'/' && next == u'*')
                state = Block, ++i;
            else if (c == u'"')
                state = Str, out += c;
            else if (c == u'\'')
                state = Chr, out += c;
            else
                out += c;
            break;
        case Line:
            break;
        case Block:
            if (c == u'*' && next == u'/')
                state = Code, ++i;
            break;
        case Str:
        case Chr:
            if (c == u'\\')
                ++i;
            else if (c == (state == Str ? u'"' : u'\''))
                state = Code, out += c;
            break;
        }
    }
    return out;
}

// The lines of a source that run a loop, as "line: text".
QStringList LoopsRunIn(const QString& text)
{
    QStringList found;
    const QStringList code = CodeOnly(text).split(u'\n');
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < code.size(); ++n)
        if (kLoopRunners.match(code[n]).hasMatch())
            found << QString::number(n + 1) + QStringLiteral(": ") + lines.value(n).trimmed();
    return found;
}

TEST(TrackedLoopsTest, TheScanFindsEveryWayOfRunningALoopAndNothingElse)
{
    const struct {
        const char* code;
        bool runsALoop;
    } cases[] = {
        {"return dialog.exec();", true},
        {"box->exec();", true},
        {"QEventLoop loop;\nloop.exec();", true},
        {"menu->exec(QCursor::pos());", true},
        {"int exec() override;", true},
        {"QMessageBox::warning(this, title, text);", true},
        {"QMessageBox :: question(nullptr, a, b)", true},
        {"const QString f = QFileDialog::getOpenFileName(this);", true},
        {"QColorDialog::getColor(Qt::red)", true},
        {"QInputDialog::getText(this, a, b)", true},
        {"while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);", true},
        {"return ExecModal(*dialog);", false},
        {"ExecWait(loop);", false},
        {"conn.Exec(sql); conn.ExecControl(pragma); executed(1);", false},
        {"// dialog.exec() in a comment", false},
        {"/* a block:\n box.exec();\n */ x();", false},
        {"ShowMsg(\"dialog.exec() in a text\");", false},
        {"QMessageBox box; box.setText(text);", false},
        {"QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!LoopsRunIn(QString::fromUtf8(c.code)).isEmpty(), c.runsALoop) << c.code;
    EXPECT_EQ(LoopsRunIn(QStringLiteral("a();\n/* x\n*/ d.exec();")), QStringList{"3: */ d.exec();"});
}

TEST(TrackedLoopsTest, EveryLoopOfTheProgramRunsThroughTheTrackedCalls)
{
    const QDir src(QStringLiteral(JXC_SOURCE_TREE));
    ASSERT_TRUE(src.exists()) << JXC_SOURCE_TREE;
    QStringList untracked, scanned;
    QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next(), name = src.relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        scanned << name;
        if (kTrackingFiles.contains(name))
            continue;
        QStringList loops = LoopsRunIn(QString::fromUtf8(file.readAll()));
        // The message loop itself, which the end leaves once every modal loop is closed.
        if (name == kMessageLoopFile)
            loops.removeIf([](const QString& loop) { return loop.contains(QLatin1String("app.exec()")); });
        for (const QString& loop : loops)
            untracked << name + QStringLiteral(":") + loop;
    }
    for (const QString& name : kTrackingFiles + QStringList{kMessageLoopFile})
        EXPECT_TRUE(scanned.contains(name)) << name.toStdString() << " was not found in " << JXC_SOURCE_TREE;
    EXPECT_TRUE(untracked.isEmpty()) << "loops run outside ExecModal, the modal service's dialogs and ExecWait:\n"
                                     << untracked.join(u'\n').toStdString();
}

} // namespace

#include "BenchMain.h"
#include "ChineseNote.h"
#include "FileBytes.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "shell/EditLock.h"
#include "shell/RtfText.h"
#include "shell/TF_Bqjl.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

// The shared notepad on notes of Chinese text as clerks keep them (lines of
// 240 characters): a viewer following the note each time the clerk who edits
// it types, and a key typed into a note of a million characters, saved as the
// notepad saves it. The goal of each is well under 50 ms: the notepad is
// modal, so its program waits on each.
namespace {

QByteArray ChineseNote(int lines)
{
    QTextDocument note;
    note.setPlainText(ChineseLines(lines));
    return RtfText::Write(note);
}

class THome {
public:
    THome() { AppPaths::SetHome(dir.path()); }
    QString Note() const { return AppPaths::File(QStringLiteral("note.rtf")); }

private:
    QTemporaryDir dir;
};

// Another clerk edits the note (holding its lock) and types a key: the
// viewer's step that follows the file, its new text on screen.
void BM_ViewerFollowsAChineseNote(benchmark::State& state)
{
    const THome home;
    QByteArray note = ChineseNote(int(state.range(0)));
    WriteBytes(home.Note(), note);
    TEditLock other(home.Note() + QStringLiteral(".lock"));
    other.Take(QStringLiteral("甲"));
    TF_Bqjl viewer;
    viewer.show();
    viewer.FormActivate();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        note.insert(note.size() - 3, "\\u23383?");
        WriteBytes(home.Note(), note);
        state.ResumeTiming();
        viewer.FollowTheNote();
        QCoreApplication::processEvents();
    }
    state.counters["RTF MB"] = double(note.size()) / 1e6;
    viewer.reject();
}
BENCHMARK(BM_ViewerFollowsAChineseNote)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A key typed at the end of a note of a million characters, from the key to
// the note saved.
void BM_KeyIntoAMillionCharacterNote(benchmark::State& state)
{
    const THome home;
    TF_Bqjl notepad;
    notepad.show();
    notepad.FormActivate();
    notepad.bqNote->setPlainText(ChineseLines(4000, 250)); // a million characters
    notepad.bqNote->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        TypeText(notepad.bqNote, QStringLiteral("字"));
        QCoreApplication::processEvents();
    }
    state.counters["RTF MB"] = double(FileBytes(home.Note()).size()) / 1e6;
    notepad.reject();
}
BENCHMARK(BM_KeyIntoAMillionCharacterNote)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }

#include "BenchMain.h"
#include "ChineseNote.h"
#include "FileBytes.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/HomeFiles.h"
#include "shell/EditLock.h"
#include "shell/RtfText.h"
#include "shell/TF_Bqjl.h"
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <functional>

// The shared notepad on notes of Chinese text as clerks keep them (lines of
// 240 characters, or daily lines of a date and a sentence): a viewer
// following the note each time the clerk who edits it types; a note at its
// bound coming up; a key typed into a note at its bound, saved as the
// notepad saves it. The goal of a key or a step of the viewer is well under
// 50 ms, the notepad being modal, so that its program waits on each; a note
// at its bound, the worst one another clerk could leave there included,
// comes up within a few seconds.
namespace {

QByteArray ChineseNote(int lines)
{
    QTextDocument note;
    note.setPlainText(ChineseLines(lines));
    return RtfText::Write(note);
}

// Daily lines as many as the notepad keeps within its bound: a million characters and more.
constexpr int kDailyCharactersAtTheBound = 1150000;

QByteArray DailyNoteAtTheBound()
{
    QTextDocument note;
    note.setPlainText(DailyLines(kDailyCharactersAtTheBound));
    return RtfText::Write(note);
}

QByteArray Number(int n) { return QByteArray::number(n); }

// The worst note within the bound as far as the reader's limits go: all the
// fonts and colours its tables keep, all the changes of look and faces it
// keeps (256 of each a paragraph), words of tens of thousands of letters in
// paragraphs of the longest, and paragraphs as many as it reads.
QByteArray WorstNoteAtTheBound()
{
    const qint64 bound = HomeFiles::kNoteFile.bound;
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int font = 0; font < 256; ++font)
        rtf += "{\\f" + Number(font) + " F" + Number(font) + ";}";
    rtf += "}{\\colortbl;";
    for (int colour = 1; colour < 4096; ++colour)
        rtf += "\\red" + Number(colour % 256) + "\\green" + Number(colour / 16) + "\\blue7;";
    rtf += "}";
    int paragraphs = 1;
    for (int change = 0; change < 65536; ++change) {
        rtf += "\\f" + Number(change % 256) + "\\cf" + Number(1 + change % 4095) + (change % 2 ? "\\ul" : "\\ul0")
            + " x";
        if (change % 256 == 255) {
            rtf += "\\par ";
            ++paragraphs;
        }
    }
    const QByteArray word(65536, 'x');
    const QByteArray mark = "\\\n"; // a paragraph's end in two bytes
    for (; rtf.size() + word.size() + 5 + mark.size() * (RtfText::kMostParagraphs - paragraphs) < bound; ++paragraphs)
        rtf += word + "\\par ";
    for (; rtf.size() + mark.size() + 1 < bound && paragraphs < RtfText::kMostParagraphs; ++paragraphs)
        rtf += mark;
    return rtf + "}";
}

class THome {
public:
    THome() { AppPaths::SetHome(dir.path()); }
    QString Note() const { return AppPaths::File(QStringLiteral("note.rtf")); }

private:
    QTemporaryDir dir;
};

// A notepad come up on the note, laid out to its end.
void ComeUp(TF_Bqjl& notepad)
{
    notepad.show();
    notepad.FormActivate();
    QCoreApplication::processEvents();
    const QTextDocument& note = *notepad.bqNote->document();
    note.documentLayout()->blockBoundingRect(note.lastBlock());
}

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
    ComeUp(viewer);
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
BENCHMARK(BM_ViewerFollowsAChineseNote)->Arg(200)->Arg(2000)->Arg(3800)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A notepad opened on a note at its bound, from its activation to the note
// on screen, laid out to its end. (It goes unclosed: the worst note, written
// as the notepad writes it, no longer fits its bound, and the close would ask.)
void BM_NoteAtItsBoundComesUp(benchmark::State& state, const std::function<QByteArray()>& make)
{
    const THome home;
    const QByteArray note = make();
    if (note.size() > HomeFiles::kNoteFile.bound)
        state.SkipWithError("the note is past its bound");
    WriteBytes(home.Note(), note);
    QString refused;
    for (auto _ : state) {
        TF_Bqjl notepad;
        ComeUp(notepad);
        state.PauseTiming();
        if (!notepad.lReadOnly->isHidden())
            refused = notepad.lReadOnly->text();
        state.ResumeTiming();
    }
    if (!refused.isEmpty())
        state.SkipWithError(qUtf8Printable(refused));
    state.counters["RTF MB"] = double(note.size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_NoteAtItsBoundComesUp, daily_lines, DailyNoteAtTheBound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_NoteAtItsBoundComesUp, worst, WorstNoteAtTheBound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A key typed at the end of a note at its bound, from the key to the note
// saved (the worst note, written as the notepad writes it, no longer fits
// its bound: its key is refused once written, and says so).
void BM_KeyIntoANoteAtItsBound(benchmark::State& state, const std::function<QByteArray()>& make)
{
    const THome home;
    WriteBytes(home.Note(), make());
    TF_Bqjl notepad;
    ComeUp(notepad);
    notepad.bqNote->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        TypeText(notepad.bqNote, QStringLiteral("字"));
        QCoreApplication::processEvents();
    }
    state.counters["RTF MB"] = double(FileBytes(home.Note()).size()) / 1e6;
    state.counters["saved"] = notepad.lReadOnly->isHidden();
}
BENCHMARK_CAPTURE(BM_KeyIntoANoteAtItsBound, daily_lines, DailyNoteAtTheBound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(BM_KeyIntoANoteAtItsBound, worst, WorstNoteAtTheBound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }

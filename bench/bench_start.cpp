#include "BenchMain.h"
#include "RealisticBooks.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/ModalScript.h"
#include "shell/ShellExit.h"
#include "shell/ShellForms.h"
#include "shell/TF_MainForm.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>

// A clerk's start on the generator's books at a tenth of their size (a start
// reads none of the ledger), with the shipped files a first start copies.

namespace {

TRealisticBooks& Books()
{
    static TRealisticBooks books(100'000);
    static const bool populated = [] {
        AppPaths::PopulateHome();
        return true;
    }();
    return books;
}

// A second start while the program runs on the home, from the click to the
// process's end: the guard refuses it before any window. Most of it is the
// toolkit starting, which a loaded machine makes seconds.
void BM_SecondStart(benchmark::State& state)
{
    Books();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/jxc");
    if (!QFile::exists(program)) {
        state.SkipWithError("program not built");
        return;
    }
    QProcess first;
    first.start(program, {QStringLiteral("--home"), AppPaths::Home()});
    const QDir sessions(AppPaths::File(QStringLiteral("sessions")));
    QElapsedTimer waited;
    waited.start();
    while (sessions.entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty() && waited.elapsed() < 120000)
        QThread::msleep(20);
    if (sessions.entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty()) {
        state.SkipWithError("the first start took no lock");
        return;
    }
    for (auto _ : state) {
        QProcess second;
        second.start(program, {QStringLiteral("--home"), AppPaths::Home()});
        if (!second.waitForFinished(120000) || second.exitCode() != 0) {
            state.SkipWithError("the second start did not end by itself");
            break;
        }
    }
    first.kill();
    first.waitForFinished();
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// From the main window's creation to its login on screen (the goal is 1 s);
// the login is then cancelled, which ends nothing here.
void BM_MainWindowToLogin(benchmark::State& state)
{
    Books();
    RegisterShellForms();
    SetEndApplication([] {});
    TModalScript modal;
    QElapsedTimer clock;
    modal.On(QStringLiteral("TF_Login"), [&state, &clock](QDialog& login) {
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        return TModalScript::Press(QStringLiteral("btnCancel"))(login);
    });
    for (auto _ : state) {
        clock.start();
        TF_MainForm main;
        main.FormShow();
    }
    SetEndApplication({});
}
BENCHMARK(BM_MainWindowToLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }

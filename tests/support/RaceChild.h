#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// A second program on the same books: the test program started again as a
// child with its own connection to the account set of a test home. It reads
// one command a line ("approve CJ <no>", "withdraw BS <no>", "approve SK <no>", "goods new <code>",
// "goodsimport stage|run <prefix>", "scrap <line id> <qty>", "unscrap <no> <product>"), runs it at once
// and answers "ok" or "refused <the texts shown, base64>". Two children given
// the same command at the same moment race each other as two operators would.
// "count" answers "count <statements its books ran so far>"; "die <n>" makes
// the child kill itself with SIGKILL just before the n-th statement from then on,
// as a program killed in the middle of a posting.
//
// A child may instead run the whole program (TRun::Program: its start, main
// window, login and end, as main runs them, in a session of its own unless one
// is given), taking the same commands inside the program's message loop once
// logged in; when its input closes it ends through 退出系统 as a clerk does.
class TRaceChild {
public:
    enum class TRun { Books, Program };
    explicit TRaceChild(const QString& home, TRun run = TRun::Books, const QString& session = QString());
    ~TRaceChild();
    // Several children started at once, each in a session of its own: their
    // starts overlap. Started() tells of each.
    static std::vector<std::unique_ptr<TRaceChild>> StartTogether(const QString& home, TRun run, int count);

    bool Started() const { return started; }
    // 0 once the child has ended: never a pid to signal (kill(0) would signal the test's own group).
    qint64 Pid() const { return process->processId(); }
    // Sends the child a signal while it runs; an ended child gets none.
    void Signal(int signal);
    void Send(const QString& command);
    // The answer to the last command; empty when the child gave none in time.
    QString Answer();
    // The answers to the commands sent, at most `most`, fewer when the child ended first.
    QStringList Answers(int most);
    // Ends the child with SIGKILL, whatever it is doing.
    void Kill();
    // Sends the child a signal and waits for its end, its input left open; as AwaitEnd.
    int EndBy(int signal);
    // Waits for the child to end by itself, its input left open: its exit
    // code, -1 when a signal ended it or it did not end in time.
    int AwaitEnd();
    // Closes the child's input, so that it ends as it ends normally, and waits
    // for it; its exit code, -1 when it crashed or did not end in time.
    int Finish();
    // The texts of the message boxes a program child showed so far, in order.
    const QStringList& Shown() const { return shown; }
    // What the child wrote to its error output so far (passed on to the test's own as it comes).
    QString ErrorOutput();
    // Whether the child has ended by a signal.
    bool Killed() const;
    // The texts the child showed, when its answer was a refusal.
    static QString RefusalText(const QString& answer);

private:
    struct TLaunchOnly {};
    TRaceChild(const QString& home, TRun run, const QString& session, TLaunchOnly);
    void AwaitReady();
    QString ReadLine();
    void PassOnErrorOutput();
    int ExitCode() const;

    std::unique_ptr<QProcess> process;
    bool started = false;
    QStringList shown;
    QByteArray errorOutput;
};

// A command of the test program's own books beyond those above, by its first
// word: true when carried out. Registered before main (a test file's static
// object), so that the child knows it too.
using TRaceCommand = std::function<bool(const QStringList& command)>;
bool AddRaceCommand(const QString& word, TRaceCommand run);

// Whether this run of the test program is such a child; then RunRaceChild is its whole work.
bool IsRaceChild();
int RunRaceChild();

// The program's run in a child, registered before main by a test program that
// links the whole program (a test file's static object).
bool AddProgramRun(std::function<int()> run);
// The answer to one command line, as a child gives it; `shown` collects the
// texts shown meanwhile (the child's prompt adds to it).
QString AnswerRaceCommand(const QString& line, QStringList& shown);
// Counts the statements a connection runs, for "count" and "die <n>".
void CountStatementsOf(struct sqlite3* db);

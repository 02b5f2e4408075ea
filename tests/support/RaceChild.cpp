/*
 * Lets a test start its own executable again as a child and drive it over standard input and
 * output. In the child, RunRaceChild opens the books, prints "ready" and passes each line to
 * AnswerRaceCommand, which tries commands about the child itself and then Run. In the parent,
 * TRaceChild launches the process, waits for "ready", sends commands and reads the answers in the
 * order sent. Environment variables carry the home and choose between the command loop and a
 * registered program run. A SQLite trace callback counts statements, so that a child can die at a
 * chosen one.
 */
#include "RaceChild.h"
#include "LeftInPlace.h"
#include "BooksFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/imports/GoodsImport.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QLatin1Char>
#include <QLatin1String>
#include <QProcessEnvironment>
#include <QStringList>
#include <csignal>
#include <iostream>
#include <map>
#include <numeric>
#include <sqlite3.h>
#include <vector>
#include <string>

namespace {

const char* const kChildVariable = "JXC_RACE_HOME";
const char* const kProgramVariable = "JXC_RACE_PROGRAM";

// A static inside a function is built on first use, so a registration made during another file's
// static initialization finds it ready.
std::function<int()>& ProgramRun()
{
    static std::function<int()> run;
    return run;
}
// Holds for each wait for output, not for a whole answer: a part of a line that arrives starts the
// wait anew.
constexpr int kAnswerTimeoutMs = 60000;

// The child's operator answers every question with Yes and keeps what was shown.
class TYesPrompt : public IPrompt {
public:
    void Notice(const QString&, const QString& text) override { shown << text; }
    TAnswer Question(const QString&, const QString&, bool) override { return TAnswer::Yes; }
    QStringList shown;
};

using TApprove = bool (*)(const QString&);
using TWithdraw = void (*)(const QString&);

// Kinds with an approval of their own; for a code missing here Run turns to the table of stock
// kinds.
const std::map<QString, TApprove> kApprovals = {{QStringLiteral("CJ"), ApprovePurchaseReceipt},
                                                {QStringLiteral("CT"), ApprovePurchaseReturn},
                                                {QStringLiteral("XS"), ApproveSales},
                                                {QStringLiteral("XT"), ApproveSalesReturn},
                                                {QStringLiteral("DB"), [](const QString& no) {
                                                     return ApproveStockDocument(TransferKind(), no);
                                                 }},
                                                {QStringLiteral("PD"), [](const QString& no) {
                                                     return ApproveStockDocument(StockCountKind(), no);
                                                 }},
                                                {QStringLiteral("JG"), ApproveAssembly},
                                                {QStringLiteral("PL"), [](const QString& no) {
                                                     const QString refusal = ApprovePlan(no);
                                                     // ApprovePlan gives its refusal back as text, empty
                                                     // when it approved; the table needs a bool, so the
                                                     // text is shown here.
                                                     if (!refusal.isEmpty())
                                                         ShowMsg(refusal);
                                                     return refusal.isEmpty();
                                                 }},
                                                {QStringLiteral("YS"), ApprovePartyDoc},
                                                {QStringLiteral("SK"), ApprovePartyDoc},
                                                {QStringLiteral("YF"), ApprovePartyDoc},
                                                {QStringLiteral("FK"), ApprovePartyDoc}};
// These functions return nothing. Run reads their outcome from Comm::WithdrawResult, so an entry
// whose function reports by return value has to set "ok" there itself.
const std::map<QString, TWithdraw> kWithdrawals = {
    {QStringLiteral("CJ"), WithdrawPurchaseReceipt}, {QStringLiteral("CT"), WithdrawPurchaseReturn},
    {QStringLiteral("XS"), WithdrawSales},           {QStringLiteral("XT"), WithdrawSalesReturn},
    {QStringLiteral("BS"), WithdrawLoss},            {QStringLiteral("BY"), WithdrawSurplus},
    {QStringLiteral("SC"), WithdrawProductionReceipt}, {QStringLiteral("ST"), WithdrawProductionReturn},
    {QStringLiteral("JG"), WithdrawAssembly},
    {QStringLiteral("PL"), [](const QString& no) {
         if (WithdrawPlan(no))
             Comm::WithdrawResult = QStringLiteral("ok");
     }},
    {QStringLiteral("LY"), WithdrawDeptIssue},       {QStringLiteral("LT"), WithdrawDeptReturn},
    // The transfer window's own withdrawal.
    {QStringLiteral("DB"), [](const QString& no) {
         if (WithdrawTransferInWindow(no) == TWithdrawOutcome::Withdrawn)
             Comm::WithdrawResult = QStringLiteral("ok");
     }}};

// A new goods with one piece of opening stock in the main warehouse, as the goods window writes it.
bool NewGoods(const QString& goodsSn)
{
    TNewGoods goods;
    goods.columns = {{QStringLiteral("g_sn"), goodsSn}, {QStringLiteral("g_name"), goodsSn},
                     {QStringLiteral("g_kc"), 1},        {QStringLiteral("g_pjjj"), 2},
                     {QStringLiteral("g_jy"), 0},        {QStringLiteral("gc_sn"), QStringLiteral("1000")}};
    goods.classId = GoodsClassOfSn(QStringLiteral("1000")).id;
    goods.warehouseSn = QStringLiteral("100001");
    goods.stockCost = 2;
    if (WriteNewGoods(goods) == TGoodsWrite::Written)
        return true;
    ShowMsg(QStringLiteral("商品编号已经存在，请重新输入！"));
    return false;
}

// A goods import in its two steps, as the wizard takes them: "stage" maps the
// columns and lists the rows, "run" imports what is listed. Prefix "A" lists
// three rows A1..A3 with a unit column, any other prefix two rows without one,
// so that two imports mixing their maps or rows show it.
bool GoodsImport(const QString& step, const QString& prefix)
{
    // "stage" and "run" come as separate commands, so the rows must outlive the call. They are
    // kept per prefix in this process: a "run" needs an earlier "stage" with the same prefix in
    // the same child.
    static std::map<QString, TSheetRows> sheets;
    TSheetRows& sheet = sheets[prefix];
    const bool full = prefix == QLatin1String("A");
    const int count = full ? 3 : 2;
    if (step == QLatin1String("stage")) {
        // Starting empty keeps a second "stage" from adding its rows to those of the first.
        sheet = {};
        QStringList titles{QStringLiteral("商品名称"), QStringLiteral("期初库存"), QStringLiteral("预设进价")};
        if (full)
            titles << QStringLiteral("单位");
        sheet.SetColumns(titles);
        QStringList texts;
        for (int i = 1; i <= count; ++i) {
            const QString name = prefix + QString::number(i);
            // For prefix "A" and i = 2 the row is A2, 2, 20 and A件.
            sheet.AddRow({name, QString::number(i), QString::number(10 * i), prefix + QStringLiteral("件")});
            texts << QStringLiteral("[------]") + name;
        }
        ListImportFields(sheet.Columns(), QStringLiteral("jxc_goods"));
        ListImportRows(texts, true);
        return true;
    }
    // The rows come from this process's own map, but the mapping is asked for anew, so "run" works
    // with whatever ImportMapping gives at this moment.
    const std::map<QString, QString> mapping = ImportMapping();
    TGoodsImportRun run{.goodsClass = {2, QStringLiteral("1000"), GoodsClassOfSn(QStringLiteral("1000")).id},
                        .warehouseSn = QStringLiteral("100001"),
                        .warehouseName = QStringLiteral("默认仓库"),
                        .autoCode = true,
                        .runningCode = GetNextGoodsSn(QStringLiteral("2"))};
    std::vector<int> rows(size_t(count), 0);
    // Chooses all the staged rows by index: 0, 1, 2 for prefix "A".
    std::iota(rows.begin(), rows.end(), 0);
    const TImportCounts counts = RunImport(rows, [&](int row) { return ImportGoodsRow(sheet, row, mapping, run); });
    // A partial import counts as refused: with 2 of the 3 rows of "A" imported, the summary is
    // shown and the answer is false.
    if (counts.imported == count)
        return true;
    ShowMsg(ImportSummary(counts));
    return false;
}

// Scrap of an assembly's product line ("scrap <line id> <quantity>"), or its
// removal ("unscrap <number> <product>").
bool Scrap(const QStringList& command)
{
    // The removal counts as done once the call returns; an exception from it becomes a refusal in
    // AnswerRaceCommand.
    if (command[0] == QLatin1String("unscrap")) {
        RemoveAssemblyScrap(command[1], command[2]);
        return true;
    }
    const QString refusal = RecordAssemblyScrap(command[1].toLongLong(), command[2].toDouble());
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}

// The statements the child's books have run, and the one at which it dies as
// a program killed in the middle of its work does: nothing after it runs.
qint64 statementsRun = 0;
// 0 plans no death: statementsRun is raised before it is compared, so it is at least 1 by then.
qint64 dieAtStatement = 0;

int CountStatement(unsigned, void*, void*, void*)
{
    // SQLite calls this as a statement begins, so the fatal one has not done its work yet. It may
    // also call it when a trigger starts, so take statement numbers from "count" and not from
    // reading the SQL. SIGKILL cannot be caught: no destructor or rollback runs in the child.
    if (++statementsRun == dieAtStatement)
        raise(SIGKILL);
    return 0;
}

// The answer to a command about the child itself ("die <n>", "count"); empty for any other.
QString RunOnItself(const QStringList& command)
{
    if (command.size() == 2 && command[0] == QLatin1String("die")) {
        // Counted from now: after 40 statements "die 5" sets 45, so four more run and the fifth
        // does not. "die 0" sets a count already reached and has no effect.
        dieAtStatement = statementsRun + command[1].toLongLong();
        return QStringLiteral("ok");
    }
    // Answering runs no statement, so the difference between two counts is what the commands
    // between them ran.
    if (command == QStringList{QStringLiteral("count")})
        return QStringLiteral("count ") + QString::number(statementsRun);
    return QString();
}

std::map<QString, TRaceCommand>& OwnCommands()
{
    static std::map<QString, TRaceCommand> commands;
    return commands;
}

bool Run(const QStringList& command)
{
    // Registered words come first and may have any number of arguments. They take precedence over
    // a built-in command with the same first word.
    if (!command.isEmpty() && OwnCommands().count(command[0]))
        return OwnCommands().at(command[0])(command);
    // A program folds its log into the file, as its automatic checkpoint does.
    if (command == QStringList{QStringLiteral("checkpoint")}) {
        F_DataModule->ADOConn.Checkpoint();
        return true;
    }
    if (command.size() != 3)
        return false;
    if (command[0] == QLatin1String("scrap") || command[0] == QLatin1String("unscrap"))
        return Scrap(command);
    if (command[0] == QLatin1String("goodsimport"))
        return GoodsImport(command[1], command[2]);
    if (command[0] == QLatin1String("goods") && command[1] == QLatin1String("new"))
        return NewGoods(command[2]);
    if (command[0] == QLatin1String("approve") && kApprovals.count(command[1]))
        return kApprovals.at(command[1])(command[2]);
    // Any other stock document kind, by the table of stock kinds.
    if (command[0] == QLatin1String("approve") && FindStockKind(command[1]))
        return ApproveStockDocument(*FindStockKind(command[1]), command[2]);
    // WithdrawPartyDoc returns its outcome directly, so party documents are handled before the
    // table whose entries report through Comm.
    if (command[0] == QLatin1String("withdraw") && PartyDocKindOf(command[1]))
        return WithdrawPartyDoc(command[2]);
    if (command[0] == QLatin1String("withdraw") && kWithdrawals.count(command[1])) {
        // Without this, the "ok" of an earlier withdrawal would pass for the outcome of one that
        // set nothing.
        Comm::WithdrawResult.clear();
        kWithdrawals.at(command[1])(command[2]);
        return Comm::WithdrawResult == QLatin1String("ok");
    }
    // An unknown command shows no text, so its answer is a refusal with nothing to decode.
    return false;
}

} // namespace

// A word added twice keeps the later function. The constant true lets the initializer of a static
// variable do the registering.
bool AddRaceCommand(const QString& word, TRaceCommand run)
{
    OwnCommands()[word] = std::move(run);
    return true;
}

// Has to be called before RunRaceChild starts in program mode, which returns 5 when no run is
// registered.
bool AddProgramRun(std::function<int()> run)
{
    ProgramRun() = std::move(run);
    return true;
}

// The parent puts the variable into the child's environment and not into its own, so one
// executable can tell which part it plays.
bool IsRaceChild() { return qEnvironmentVariableIsSet(kChildVariable); }

// A connection holds one trace callback, so this replaces an earlier one. The counters are shared
// by the connections traced here.
void CountStatementsOf(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr); }

// In RunRaceChild, shown is the prompt's own list, so notices raised while the command runs end up
// in its refusal. A standard exception counts as a refusal too, with its text added.
QString AnswerRaceCommand(const QString& line, QStringList& shown)
{
    const QStringList command = line.split(QLatin1Char(' '));
    if (const QString answer = RunOnItself(command); !answer.isEmpty())
        return answer;
    // Otherwise the notices of an earlier command would appear in this one's refusal.
    shown.clear();
    bool done = false;
    try {
        done = Run(command);
    } catch (const std::exception& e) {
        shown << QString::fromUtf8(e.what());
    }
    if (done)
        return QStringLiteral("ok");
    // Base64 keeps text with line breaks and Chinese characters on one plain line, which the
    // parent's line-by-line reading needs. Notices shown by a command that succeeded are not sent.
    return QStringLiteral("refused ") + QString::fromLatin1(shown.join(QLatin1Char('\n')).toUtf8().toBase64());
}

int RunRaceChild()
{
    // A program that would read a file of gigabytes whole runs out of memory, not the machine.
    LimitAddressSpace(qint64(2) << 30);
    // This branch does not print "ready"; the registered run has to do so for AwaitReady to count
    // the child as started.
    if (qEnvironmentVariableIsSet(kProgramVariable))
        return ProgramRun() ? ProgramRun()() : 5;
    // Home and prompt are set before the data module is built, so that they are already in force
    // while the books open.
    AppPaths::SetHome(qEnvironmentVariable(kChildVariable));
    TYesPrompt prompt;
    SetPrompt(&prompt);
    TF_DataModule dataModule;
    TBooksFixture::SetBookSwitches();
    // Set after the books are open and switched, so those statements are not in the count.
    CountStatementsOf(F_DataModule->ADOConn.Handle());
    std::cout << "ready" << std::endl;
    std::string line;
    // Ends when the parent closes its end of the pipe, as Finish does. std::endl flushes each
    // answer, which could otherwise stay in the buffer while the parent waits for it.
    while (std::getline(std::cin, line))
        std::cout << AnswerRaceCommand(QString::fromStdString(line), prompt.shown).toStdString() << std::endl;
    // prompt is a local object, so the pointer to it is taken back before the function returns.
    SetPrompt(nullptr);
    return 0;
}

TRaceChild::TRaceChild(const QString& home, TRun run, const QString& session)
    : TRaceChild(home, run, session, TLaunchOnly{})
{
    AwaitReady();
}

// Launches without waiting, so that StartTogether can have several children starting up at once.
// started is settled later, in AwaitReady.
TRaceChild::TRaceChild(const QString& home, TRun run, const QString& session, TLaunchOnly)
    : process(std::make_unique<QProcess>())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), home);
    if (run == TRun::Program) {
        env.insert(QString::fromLatin1(kProgramVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("JXC_HOME"), home);
        // Without a given session each child gets its own: in process 4321 the first is
        // child4321-1 and the second child4321-2.
        static int children = 0;
        env.insert(QStringLiteral("XDG_SESSION_ID"),
                   session.isEmpty() ? QStringLiteral("child%1-%2").arg(QCoreApplication::applicationPid()).arg(++children)
                                     : session);
    }
    process->setProcessEnvironment(env);
    // Keeps error output out of the lines that ReadLine takes for answers.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(QCoreApplication::applicationFilePath(), {});
}

void TRaceChild::AwaitReady()
{
    // A child the system could not start is told apart from one that refused to start.
    const bool running = process->waitForStarted();
    if (!running)
        std::cerr << "the child did not start: " << process->errorString().toStdString() << std::endl;
    // A first line other than "ready", or none in time, leaves the child not started.
    started = running && ReadLine() == QLatin1String("ready");
}

std::vector<std::unique_ptr<TRaceChild>> TRaceChild::StartTogether(const QString& home, TRun run, int count)
{
    std::vector<std::unique_ptr<TRaceChild>> children;
    for (int i = 0; i < count; ++i)
        children.push_back(std::unique_ptr<TRaceChild>(new TRaceChild(home, run, QString(), TLaunchOnly{})));
    // Waiting inside the loop above would start the children one after another.
    for (const auto& child : children)
        child->AwaitReady();
    return children;
}

TRaceChild::~TRaceChild() { Finish(); }

int TRaceChild::Finish()
{
    // End of input ends the child's command loop, so it closes its books in the ordinary way.
    process->closeWriteChannel();
    const int code = AwaitEnd();
    // Reads on so that remaining "shown" lines reach the list; answers not yet read are dropped.
    while (!ReadLine().isEmpty()) {
    }
    return code;
}

void TRaceChild::Signal(int signal)
{
    // kill with pid 0 would signal the whole process group, the test included.
    if (const pid_t pid = pid_t(Pid()); pid > 0)
        ::kill(pid, signal);
}

// Leaves the input open, so the signal has to end the child, or AwaitEnd kills it after 30
// seconds. A child that catches the signal and exits gives its exit code, one that dies of it
// gives -1.
int TRaceChild::EndBy(int signal)
{
    Signal(signal);
    return AwaitEnd();
}

int TRaceChild::AwaitEnd()
{
    // waitForFinished is also false for a process that has already ended; Kill then finds nothing
    // to do.
    if (!process->waitForFinished(30000))
        Kill();
    PassOnErrorOutput();
    return ExitCode();
}

int TRaceChild::ExitCode() const
{
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QString TRaceChild::ErrorOutput()
{
    PassOnErrorOutput();
    return QString::fromUtf8(errorOutput);
}

void TRaceChild::PassOnErrorOutput()
{
    // Reading takes the output off the process, so it is both passed on and kept for ErrorOutput.
    const QByteArray more = process->readAllStandardError();
    std::cerr.write(more.constData(), more.size());
    errorOutput += more;
}

void TRaceChild::Kill()
{
    process->kill();
    // Until QProcess has noticed the end, state() still says Running and Killed() would be false.
    process->waitForFinished();
}

bool TRaceChild::Killed() const
{
    // CrashExit covers an end by signal, whether from Kill or from the child's own "die".
    return process->state() == QProcess::NotRunning && process->exitStatus() == QProcess::CrashExit;
}

void TRaceChild::Send(const QString& command)
{
    process->write((command + QLatin1Char('\n')).toUtf8());
    // QProcess buffers what is written; the wait moves it into the pipe without an event loop. It
    // does not mean that the child has acted on the command.
    process->waitForBytesWritten(1000);
}

QString TRaceChild::Answer() { return ReadLine(); }

QStringList TRaceChild::Answers(int most)
{
    QStringList answers;
    while (answers.size() < most) {
        const QString answer = ReadLine();
        // An empty line stands for a child that died or stayed silent, so a short list shows how
        // far a killed child came.
        if (answer.isEmpty())
            break;
        answers << answer;
    }
    return answers;
}

QString TRaceChild::RefusalText(const QString& answer)
{
    if (!answer.startsWith(QLatin1String("refused")))
        return QString();
    // Skips the eight characters of "refused ". An answer without text arrives trimmed to
    // "refused" and gives an empty string.
    return QString::fromUtf8(QByteArray::fromBase64(answer.mid(8).toLatin1()));
}

QString TRaceChild::ReadLine()
{
    for (;;) {
        // One read may bring several lines, so the buffer is looked at before waiting. Lines a
        // child wrote before it died are still handed out.
        while (!process->canReadLine()) {
            const bool more = process->waitForReadyRead(kAnswerTimeoutMs);
            PassOnErrorOutput();
            if (!more)
                return QString();
        }
        const QString line = QString::fromUtf8(process->readLine()).trimmed();
        // "shown " lines are notices and not answers: they are decoded into the list and the
        // reading goes on.
        if (!line.startsWith(QLatin1String("shown ")))
            return line;
        shown << QString::fromUtf8(QByteArray::fromBase64(line.mid(6).toLatin1()));
    }
}

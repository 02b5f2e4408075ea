#include "BenchMain.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/DocumentBook.h"
#include "documents/PartyGoodsRule.h"
#include "purchasing/PurchaseKinds.h"
#include "sales/SalesKinds.h"
#include "sales/SalesReturnKind.h"
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <iostream>
#include <memory>

// The owner's switches 采购退货时只能退该供货商供应的商品 and 销售退货时只能退向该客户
// 销售过的商品 on the shared generator's books with a million lines of each kind
// a return takes back (approved purchase receipts and sales): the rule's check
// of a 50-line return, refused at its first line, at its last or allowed
// whole, beside the goods picker's join for the same party; one scanned goods;
// and the save and approval of such a return through the books' functions,
// with the switch on and off, while another program writes beside them.
//
// Three parties of each kind return the 50 goods of their latest approved
// document: the busy one ("100001", a quarter of all documents), an ordinary
// one (about a hundred documents) and one whose only document that is.
// JXC_BENCH_RULE_LINES=n writes n lines of each kind instead of a million.

namespace {

constexpr int kReturnLines = 50;
const QString kNeverTaken = QStringLiteral("N0000001"); // a goods nobody ever bought or sold

struct TSide {
    const char* name;
    const TDocumentKind& (*kind)();
    QString parties[3]; // busy, ordinary, one document
};
const TSide kSides[] = {{"purchase_return", PurchaseReturnKind, {"100001", "100500", "109999"}},
                        {"sales_return", SalesReturnKind, {"100001", "100500", "109999"}}};
const char* const kPartyNames[] = {"busy", "ordinary", "one_document"};
enum TWhere { First, Last, None };
const char* const kWhereNames[] = {"refused_first", "refused_last", "allowed"};

QString PartySnOf(int i) { return QString::number(100001 + i); }
const TDocumentKind& Kind(int side) { return kSides[side].kind(); }
const QString& Party(int side, int party) { return kSides[side].parties[party]; }

// The latest approved document of the party in the kind returned: 50 goods,
// none the pseudo goods, each once.
QStringList LatestGoods(const TDocumentKind& kind, const QString& party, int latest)
{
    QStringList goods;
    for (int i = 0; i < kReturnLines; ++i)
        goods << TRealisticBooks::GoodsSn((latest * 97 + i * 89) % TRealisticBooks::kGoods);
    const TDocumentKind& source = *kind.returnOf;
    const QString no = source.prefix + QStringLiteral("991231") + QString::number(10001 + latest);
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,ck_sn,%3,%4,u_sn,a_name) values (?,?,'100001','2025-12-31',1,"
                               "'100001','admin')")
                    .arg(source.header, source.party->sn, source.date, source.status),
                {no, party});
    for (const QString& g : goods)
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,%2,%3,%4,a_name) values (?,?,10,1,10,'admin')")
                        .arg(source.lines, source.price, source.qty, source.amount),
                    {no, g});
    return goods;
}

// The books once: the generator's, the documents, the three parties' latest
// documents and the drafts of the returns checked, under numbers of their own.
struct TRuleBooks {
    QStringList goods[2][3];
    QString draft[2][3][3]; // side, party, where

    TRuleBooks()
    {
        TRealisticBooks& books = RealisticBooks();
        bool sized = false;
        const int lines = qEnvironmentVariableIntValue("JXC_BENCH_RULE_LINES", &sized);
        books.WriteTradeDocuments(sized ? lines : 1'000'000);
        TTransaction tx;
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0")); // every goods on sale, as the picker lists them
        ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn,g_jy) "
                                   "values (?,'从未进销的商品','CW',0,0,0,0,'1000',0)"),
                    {kNeverTaken});
        ExecSqlText(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_forbid) "
                                   "values ('109999','只进过一次货','ZJ',0,0)"));
        ExecSqlText(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_forbid,kt_sn) "
                                   "values ('109999','只买过一次','ZM',0,0,'1000')"));
        for (int side = 0; side < 2; ++side)
            for (int party = 0; party < 3; ++party) {
                goods[side][party] = LatestGoods(Kind(side), Party(side, party), side * 3 + party);
                for (int where = First; where <= None; ++where) {
                    QStringList lines = goods[side][party];
                    if (where == First)
                        lines.front() = kNeverTaken;
                    if (where == Last)
                        lines.back() = kNeverTaken;
                    draft[side][party][where] = Kind(side).prefix + QStringLiteral("R%1%2%3").arg(side).arg(party).arg(where);
                    for (const QString& g : lines)
                        InsertLine(Kind(side), {draft[side][party][where], g, 10, 1, 10});
                }
            }
        tx.Commit();
    }
};

TRuleBooks& RuleBooks()
{
    static TRuleBooks books;
    Comm::Param_cs_ct = QStringLiteral("1");
    Comm::Param_cs_xt = QStringLiteral("1");
    return books;
}

void BM_RuleCheckOf50Lines(benchmark::State& state)
{
    const int side = int(state.range(0)), party = int(state.range(1)), where = int(state.range(2));
    TRuleBooks& books = RuleBooks();
    const QString& number = books.draft[side][party][where];
    QString refusal;
    for (auto _ : state)
        refusal = DocumentGoodsRefusal(Kind(side), number, Party(side, party), true);
    if (refusal.isEmpty() != (where == None))
        state.SkipWithError("the rule decided otherwise");
    state.SetLabel(std::string(kSides[side].name) + "/" + kPartyNames[party] + "/" + kWhereNames[where]);
}
BENCHMARK(BM_RuleCheckOf50Lines)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {First, Last, None}})
    ->Unit(benchmark::kMillisecond);

// The goods picker's list of the party's goods: its one join of the goods with
// the lines and headers of the kind returned, every row read.
void BM_PickerJoin(benchmark::State& state)
{
    const int side = int(state.range(0)), party = int(state.range(1));
    RuleBooks();
    const TDocumentKind& kind = Kind(side);
    const TDocumentKind& bought = *kind.returnOf;
    const QString sql = QStringLiteral("select distinct a.*,a.g_kc as kc_sl from jxc_goods a,%1 c,%2 d where a.g_jy=0 "
                                       "and a.g_sn<>'00000000' and a.g_sn=c.g_sn and c.gl_djh=d.gl_djh and d.%3=1 "
                                       "and d.%4=? order by a.%5 desc")
                            .arg(bought.lines, bought.header, bought.status, bought.party->sn, kind.popularity);
    int rows = 0;
    for (auto _ : state) {
        TStatement st(F_DataModule->ADOConn, sql);
        st.Bind({Party(side, party)});
        rows = 0;
        while (st.Step())
            ++rows;
    }
    state.counters["goods"] = rows;
    state.SetLabel(std::string(kSides[side].name) + "/" + kPartyNames[party]);
}
BENCHMARK(BM_PickerJoin)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// One scanned goods of the busy party: taken (allowed) or never taken (refused).
void BM_Barcode(benchmark::State& state)
{
    const int side = int(state.range(0));
    const bool refused = state.range(1) != 0;
    TRuleBooks& books = RuleBooks();
    const QString goods = refused ? kNeverTaken : books.goods[side][0].back();
    QString refusal;
    for (auto _ : state)
        refusal = PartyGoodsRefusal(Kind(side), Party(side, 0), goods);
    if (refusal.isEmpty() == refused)
        state.SkipWithError("the rule decided otherwise");
    state.SetLabel(std::string(kSides[side].name) + (refused ? "/refused" : "/allowed"));
}
BENCHMARK(BM_Barcode)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// Another clerk's program on the same set: this bench run again as a writer
// that logs a line every 250 ms through the program's own write path until its
// input closes, then says how many writes it made and how many were refused.
class TOtherWriter {
public:
    TOtherWriter()
    {
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--writer"), AppPaths::Home()});
        process.waitForStarted();
        process.waitForReadyRead(60000); // "ready" once its set is open
        process.readLine();
    }
    // Ends the writer: {writes, refused}.
    std::pair<int, int> Finish()
    {
        process.closeWriteChannel();
        process.waitForFinished(60000);
        const QList<QByteArray> counts = process.readAllStandardOutput().trimmed().split(' ');
        return {counts.value(0).toInt(), counts.value(1).toInt()};
    }

private:
    QProcess process;
};

int RunWriter(const QString& home)
{
    AppPaths::SetHome(home);
    TF_DataModule dataModule;
    std::cout << "ready" << std::endl;
    int writes = 0, refused = 0;
    pollfd input{0, POLLIN, 0};
    while (poll(&input, 1, 250) == 0) {
        ++writes;
        try {
            WriteLog(QStringLiteral("另一个程序写入"));
        } catch (const EDbError& e) {
            ++refused;
            std::cerr << e.Message().toStdString() << std::endl;
        }
    }
    std::cout << writes << ' ' << refused << std::endl;
    return 0;
}

// The busy party's 50-line return saved (SaveDraft) and approved
// (ApproveDocument) as the window does with approve-on-save, the switch on or off.
void BM_SaveAndApproveReturn(benchmark::State& state)
{
    const int side = int(state.range(0));
    const bool on = state.range(1) != 0;
    TRuleBooks& books = RuleBooks();
    *(side == 0 ? &Comm::Param_cs_ct : &Comm::Param_cs_xt) = on ? QStringLiteral("1") : QStringLiteral("0");
    const TDocumentKind& kind = Kind(side);
    TYesPrompt prompt;
    SetPrompt(&prompt);
    const QString today = TRealisticBooks::Today();
    TOtherWriter other;
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDraftHeader h;
        h.number = GetNewDocNoForDate(kind.header, QStringLiteral("gl_djh"), kind.prefix, today);
        h.date = today;
        h.partySn = Party(side, 0);
        h.warehouseSn = QStringLiteral("100001");
        h.handlerSn = QStringLiteral("100001");
        h.due = h.paid = 10.0 * kReturnLines;
        h.settle = 1;
        for (const QString& g : books.goods[side][0])
            InsertLine(kind, {h.number, g, 10, 1, 10});
        state.ResumeTiming();
        posted += ApproveDocument(kind, SaveDraft(kind, h)) ? 1 : 0;
    }
    const auto [writes, refused] = other.Finish();
    SetPrompt(nullptr);
    if (posted != int(state.iterations()))
        state.SkipWithError("a return was not posted");
    state.counters["other_writes"] = writes;
    state.counters["other_refused"] = refused;
    state.SetLabel(std::string(kSides[side].name) + (on ? "/switch_on" : "/switch_off"));
}
BENCHMARK(BM_SaveAndApproveReturn)->ArgsProduct({{0, 1}, {1, 0}})->Iterations(10)->Unit(benchmark::kMillisecond);

// What the party index costs the postings: an 8-line sale saved and approved
// through the books' functions with the sales headers' party index and
// without it (dropped for the run, then made again).
void BM_SaveAndApproveSale(benchmark::State& state)
{
    const bool indexed = state.range(0) != 0;
    RuleBooks();
    const TDocumentKind& kind = SalesKind();
    TYesPrompt prompt;
    SetPrompt(&prompt);
    if (!indexed)
        ExecSqlText(QStringLiteral("drop index ix_jxc_lsxsd_kh_sn"));
    const QString today = TRealisticBooks::Today();
    int posted = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDraftHeader h;
        h.number = GetNewDocNoForDate(kind.header, QStringLiteral("gl_djh"), kind.prefix, today);
        h.date = today;
        h.partySn = PartySnOf(n++ % 1000);
        h.warehouseSn = QStringLiteral("100001");
        h.handlerSn = QStringLiteral("100001");
        h.due = h.paid = 80;
        h.settle = 1;
        for (int l = 0; l < 8; ++l)
            InsertLine(kind, {h.number, TRealisticBooks::GoodsSn((n * 31 + l * 7) % TRealisticBooks::kGoods), 10, 1, 10});
        state.ResumeTiming();
        posted += ApproveDocument(kind, SaveDraft(kind, h)) ? 1 : 0;
    }
    if (!indexed)
        ExecSqlText(QStringLiteral("create index ix_jxc_lsxsd_kh_sn on jxc_lsxsd (kh_sn)"));
    SetPrompt(nullptr);
    if (posted != int(state.iterations()))
        state.SkipWithError("a sale was not posted");
    state.SetLabel(indexed ? "with_party_index" : "without_party_index");
}
BENCHMARK(BM_SaveAndApproveSale)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--writer") {
        QCoreApplication app(argc, argv);
        return RunWriter(QString::fromLocal8Bit(argv[2]));
    }
    return RunCoreBenchmarks(argc, argv);
}

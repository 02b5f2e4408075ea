/*
 * Times laying out and exporting reports, with the data prepared before the timing loops.
 * ListOf5000 reads its query results into an in-memory dataset, so the report it returns can be
 * used after the local books object is gone. The photo benchmark builds its template in code and
 * writes its own picture files under a temporary home. It measures memory as well as time: the
 * peak is reset just before the export and read just after.
 */
#include "BenchMemory.h"
#include "FileBytes.h"
#include "RealisticBooks.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Connection.h"
#include "report/Report.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 5,000-row list report: the shipped purchase list over the purchase
// receipts of the realistic books (at an eighth of their size, which holds that many).
TReport ListOf5000()
{
    TRealisticBooks books(125'000);
    // Values are added by position, so these names must follow the order of the select list, whose
    // own column names differ: k_rq becomes j_jhrq and k_yfje becomes j_yfje.
    auto rows = std::make_shared<TTableDataset>(QStringList{"gl_djh", "j_jhrq", "ghs_name", "j_yfje", "j_sfje", "u_name", "a_name", "j_note"});
    TStatement receipts(F_DataModule->ADOConn,
                        QStringLiteral("select k.gl_djh,k.k_rq,g.ghs_name,k.k_yfje,k.k_sfje,u.u_name,k.a_name,k.k_note "
                                       "from jxc_ysyfk k join jxc_ghsxx g on g.ghs_sn=k.k_ghskh left join jxc_user u "
                                       "on u.u_sn=k.u_sn where k.k_djlx='CJ' order by k.k_rq,k.id limit 5000"));
    while (receipts.Step())
        rows->AddRow({receipts.Value(0), receipts.Value(1), receipts.Value(2), receipts.Value(3), receipts.Value(4),
                      receipts.Value(5), receipts.Value(6), receipts.Value(7)});
    TReport report;
    report.LoadFromFile(QStringLiteral(JXC_SOURCE_RESOURCES) + QStringLiteral("/report/cgjhdjb.fr3"));
    report.SetDataset(QStringLiteral("cgjhdjb"), rows);
    report.SetVariable(QStringLiteral("comName"), QStringLiteral("华联商贸有限公司"));
    report.SetVariable(QStringLiteral("date1"), QStringLiteral("2026-12-01"));
    report.SetVariable(QStringLiteral("date2"), QStringLiteral("2026-12-31"));
    return report;
}

void BM_Prepare5000Rows(benchmark::State& state)
{
    const TReport report = ListOf5000();
    for (auto _ : state)
        benchmark::DoNotOptimize(report.Prepare().PageCount());
}
BENCHMARK(BM_Prepare5000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPdf5000Rows(benchmark::State& state)
{
    const TReport report = ListOf5000();
    QTemporaryDir dir;
    for (auto _ : state)
        report.ExportPdf(dir.filePath(QStringLiteral("list.pdf")));
}
BENCHMARK(BM_ExportPdf5000Rows)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Photos as a phone takes them, 3000 × 2000, of a few kinds: each file its
// own (a byte of its own past the picture's end).
void WriteGoodsPhotos(int goods)
{
    // Only ten pictures are drawn and encoded; the goods share them in turn, and the appended
    // number makes the files differ. Goods 7 and 17 both show kind 7, but their files end in "7"
    // and "17".
    QList<QByteArray> kinds;
    for (int k = 0; k < 10; ++k) {
        QImage photo(3000, 2000, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 3000, 2000);
        sky.setColorAt(0, QColor::fromHsv(36 * k, 160, 230));
        // The modulo keeps the hue within 0 to 359: k = 7 gives 252 + 120 = 372, so 12.
        sky.setColorAt(1, QColor::fromHsv((36 * k + 120) % 360, 200, 90));
        p.fillRect(photo.rect(), sky);
        for (int i = 0; i < 400; ++i) {
            p.setPen(QPen(QColor::fromHsv((i * 37 + k) % 360, 200, 200), 3));
            p.drawLine(i * 7, 0, 3000 - i * 5, 2000);
        }
        p.end();
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        photo.save(&jpeg, "JPG", 85);
        kinds << jpeg.buffer();
    }
    QDir().mkpath(AppPaths::File(QStringLiteral("picture")));
    for (int g = 0; g < goods; ++g)
        WriteBytes(AppPaths::File(QStringLiteral("picture/G%1.jpg").arg(g)), kinds[g % kinds.size()] + QByteArray::number(g));
}

// A list of 500 goods, each printed with its photo (30 mm square) beside its
// code, exported to PDF: the pictures held at once stay bounded. The goal is a
// peak resident memory under 500 MB (peak_MB).
void BM_ExportPdf500GoodsPhotos(benchmark::State& state)
{
    QTemporaryDir home;
    // Must come before WriteGoodsPhotos, which takes its paths from AppPaths::File; the directory
    // is deleted when home goes out of scope.
    AppPaths::SetHome(home.path());
    constexpr int kGoods = 500;
    WriteGoodsPhotos(kGoods);
    TReportBand rows;
    rows.kind = TBandKind::MasterData;
    rows.dataset = QStringLiteral("frxDBDataset1");
    rows.height = 32;
    // The path is filled in for each row: G17 gives picture/G17.jpg, so g_sn must match the file
    // names WriteGoodsPhotos writes.
    rows.objects.push_back({TObjectKind::Picture, QStringLiteral("Pic"), {0, 0, 30, 30},
                            QStringLiteral("picture/[frxDBDataset1.\"g_sn\"].jpg")});
    rows.objects.push_back({TObjectKind::Text, QStringLiteral("Code"), {40, 0, 40, 8}, QStringLiteral("[frxDBDataset1.\"g_sn\"]")});
    TReportTemplate layout;
    layout.bands = {rows};
    auto goods = std::make_shared<TTableDataset>(QStringList{QStringLiteral("g_sn")});
    for (int g = 0; g < kGoods; ++g)
        goods->AddRow({QStringLiteral("G%1").arg(g)});
    TReport report;
    report.SetTemplate(layout);
    report.SetDataset(QStringLiteral("frxDBDataset1"), goods);
    const QString pdf = home.filePath(QStringLiteral("goods.pdf"));
    // Drawing and encoding the photos also takes memory, and the reset keeps that out of peak_MB.
    // One photo decoded at 32 bits a pixel takes 3000 * 2000 * 4 bytes, 24 MB, so holding all 500
    // at once would take 12 GB.
    ResetPeakResident();
    for (auto _ : state)
        report.ExportPdf(pdf);
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
}
BENCHMARK(BM_ExportPdf500GoodsPhotos)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

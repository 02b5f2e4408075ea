#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/imports/GoodsImport.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/sql/SqlFunctions.h"
#include "sheet/ExcelConnection.h"
#include "sheet/SheetReader.h"
#include "sheet/XlsxWriter.h"
#include <QCoreApplication>
#include <QLatin1Char>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

// A goods import of 20,000 rows in the goods template's 21 columns, written by
// libxlsxwriter as Excel writes it (shared strings, number cells), read into
// XLSConn and walked as the goods import walks it, then imported whole. The
// same workbook saved as .xls by LibreOffice, when it is installed, is read
// and imported too (argument 1; argument 0 is the .xlsx).

namespace {

constexpr int kRows = 20000;

const QStringList kTitles = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "预设进价", "预设售价", "一级价格",
    "二级价格", "三级价格", "四级价格", "五级价格", "零售价", "成本均价", "成本总额", "最低库存", "期初库存", "商品条码",
    "所在货架", "生产厂商", "备注"};

void WriteGoodsSheet(const QString& path)
{
    const QStringList units = {"个", "箱", "千克", "米"};
    TXlsxWriter book(path);
    book.AddSheet(QStringLiteral("商品信息"), kTitles);
    for (int i = 0; i < kRows; ++i) {
        const double price = 1.5 + (i % 977) * 0.25;
        book.AddRow({QStringLiteral("0001%1").arg(i + 1, 6, 10, QLatin1Char('0')),
            QStringLiteral("测试商品 O'Neil %1 号").arg(i), units[i % units.size()],
            QStringLiteral("%1×%2mm").arg(10 + i % 40).arg(20 + i % 13), i % 3 ? QVariant() : QVariant(QStringLiteral("红")),
            price, price * 1.3, price * 1.25, price * 1.2, price * 1.15, price * 1.1, price * 1.05, price * 1.4, QVariant(),
            price * (i % 50), 5.0, double(i % 50), QStringLiteral("69%1").arg(100000000000LL + i), QStringLiteral("A-%1").arg(i % 30),
            QStringLiteral("杭州五金厂"), i % 10 ? QVariant() : QVariant(QStringLiteral("含 ' 引号的备注"))});
    }
    book.Save();
}

class TSheetBench {
public:
    TSheetBench()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        InstallExcelLoader();
        path = home.filePath(QStringLiteral("goods20000.xlsx"));
        WriteGoodsSheet(path);
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (!office.isEmpty()
            && QProcess::execute(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                                          QStringLiteral("--outdir"), home.path(), path})
                   == 0)
            xlsPath = home.filePath(QStringLiteral("goods20000.xls"));
    }
    // The workbook of a benchmark's argument: 0 the .xlsx, 1 the .xls (empty without LibreOffice).
    QString File(const benchmark::State& state) const { return state.range(0) == 0 ? path : xlsPath; }
    QString path;
    QString xlsPath;

private:
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;
};

// The process's peak resident memory so far, in MB (run one benchmark per
// process to read it as that benchmark's peak; LibreOffice's run is not counted).
void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

TSheetBench& Bench()
{
    static TSheetBench bench;
    return bench;
}

void BM_ReadSheet20000Rows(benchmark::State& state)
{
    const QString path = Bench().File(state);
    if (path.isEmpty())
        state.SkipWithError("no .xls: LibreOffice is not installed");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSheetFile(path).rows.size());
    ReportPeakMemory(state);
}
BENCHMARK(BM_ReadSheet20000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a wizard does: open the file into XLSConn, list the tables, read the sheet.
void BM_OpenXlsx20000RowsIntoXLSConn(benchmark::State& state)
{
    const QString path = Bench().path;
    TQuery& excel = F_DataModule->Q(QStringLiteral("Q_Excel"));
    for (auto _ : state) {
        OpenExcelFile(path);
        excel.Open(QStringLiteral("select * from [") + ExcelTableNames().first() + QStringLiteral("] "));
        if (excel.RecordCount() != kRows)
            state.SkipWithError("rows lost");
        excel.Close();
        CloseExcelFile();
    }
}
BENCHMARK(BM_OpenXlsx20000RowsIntoXLSConn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goods wizard's work on the file, without its windows: read the sheet,
// map the columns, list the rows, then import every row (goods, stock row,
// opening ledger row, lists) each in its own transaction, with the progress
// callback the cancellable dialog gets. Each run starts from books without goods.
void BM_ImportGoods20000Rows(benchmark::State& state)
{
    const QString path = Bench().File(state);
    if (path.isEmpty())
        state.SkipWithError("no .xls: LibreOffice is not installed");
    Comm::OperatorName = QStringLiteral("admin");
    Comm::PriceDecimals = 2;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sql : {"delete from jxc_goods where g_sn<>'00000000'", "delete from jxc_kcsp",
                                "delete from jxc_goodslist"})
            ExecSqlText(QString::fromLatin1(sql));
        state.ResumeTiming();
        OpenExcelFile(path);
        const TSheetRows sheet = TSheetRows::Read(FirstSheetName());
        CloseExcelFile();
        ListImportFields(sheet.Columns(), QStringLiteral("jxc_goods"));
        const std::map<QString, QString> mapping = ImportMapping();
        QStringList texts;
        std::vector<int> rows;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            texts << ImportedGoodsName(sheet, r, mapping);
            rows.push_back(r);
        }
        ListImportRows(texts, true);
        TGoodsImportRun run{.goodsClass = {2, QStringLiteral("1000"), GoodsClassOfSn(QStringLiteral("1000")).id},
                            .warehouseSn = QStringLiteral("100001"),
                            .warehouseName = QStringLiteral("主仓库"), .autoCode = false};
        int steps = 0;
        const TImportCounts counts = RunImport(rows, [&](int row) { return ImportGoodsRow(sheet, row, mapping, run); },
                                               [&steps](int, int) { return ++steps > 0; });
        if (counts.imported != kRows)
            state.SkipWithError("rows not imported");
    }
    ReportPeakMemory(state);
}
BENCHMARK(BM_ImportGoods20000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

/*
 * Holds a template with its variables and datasets and turns them into pages on demand. Each
 * output runs Prepare, which hands the template and two lookups to the builder, then passes the
 * result to the function or preview window that draws it. Printing and PDF share one painting
 * loop. PDF and PNG are made in memory and stored through SaveOutput, which throws on failure,
 * whereas a print that cannot start shows a message and returns false.
 */
#include "Report.h"
#include "ReportBuilder.h"
#include "ReportPainter.h"
#include "PdfTextMap.h"
#include "ReportOutputs.h"
#include "ReportPreview.h"
#include "kit/ModalService.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Prompt.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLatin1Char>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString kPrintFailed = QStringLiteral("打印失败：没有可用的打印机，未打印任何内容！");

QPageLayout PageLayoutOf(const QSizeF& mm)
{
    // The size is given upright and the orientation apart: 297 by 210 becomes 210 by 297 in
    // landscape, so the fuzzy match can recognise A4. A square page counts as portrait.
    const QSizeF portrait(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

bool PaintAll(QPagedPaintDevice& device, const TPreparedReport& prepared)
{
    QPainter p(&device);
    // A painter that cannot start on the device ends here, before any page is drawn; PrintPrepared
    // turns this into its message.
    if (!p.isActive())
        return false;
    for (int i = 0; i < prepared.PageCount(); ++i) {
        // The device already stands on its first page when painting starts, so a new one is begun
        // only between pages.
        if (i > 0)
            device.newPage();
        PaintReportPage(p, prepared, i);
    }
    return true;
}

} // namespace

void TReport::LoadFromFile(const QString& path)
{
    // Clear leaves the datasets bound, so a query may be bound before the template is loaded.
    // After a missing file the file name stays empty, and the title with it.
    Clear();
    SetTemplate(TReportTemplate::LoadFile(path));
    if (QFileInfo::exists(path))
        fileName = path;
}

void TReport::Clear()
{
    layout.Clear();
    fileName.clear();
    exportName.clear();
    variables.clear();
}

void TReport::SetTemplate(TReportTemplate t)
{
    layout = std::move(t);
    variables.clear();
    for (const auto& [name, value] : layout.variables)
        SetVariable(name, value);
}

void TReport::SetVariable(const QString& name, const QVariant& value)
{
    // Names are keyed in lower case, so Date1 and date1 are one variable; every lookup must lower
    // its name the same way.
    variables[name.toLower()] = value;
}

QVariant TReport::Variable(const QString& name) const
{
    const auto it = variables.find(name.toLower());
    return it == variables.end() ? QVariant() : it->second;
}

bool TReport::HasVariable(const QString& name) const { return variables.count(name.toLower()) > 0; }

QStringList TReport::VariableNames() const
{
    QStringList names;
    for (const auto& v : variables)
        names << v.first;
    return names;
}

void TReport::SetDataset(const QString& name, std::shared_ptr<IReportDataset> dataset)
{
    datasets[name] = std::move(dataset);
}

void TReport::BindQuery(const QString& name, const TQuery& query)
{
    SetDataset(name, std::make_shared<TQueryDataset>(query));
}

IReportDataset* TReport::Dataset(const QString& name) const
{
    // An exact name wins; failing that, the first one in map order that differs only in case is
    // taken. The report keeps ownership of the dataset.
    auto it = datasets.find(name);
    if (it == datasets.end())
        it = std::find_if(datasets.begin(), datasets.end(),
                          [&](const auto& d) { return d.first.compare(name, Qt::CaseInsensitive) == 0; });
    return it == datasets.end() ? nullptr : it->second.get();
}

QStringList TReport::DatasetNames() const
{
    QStringList names;
    for (const auto& d : datasets)
        names << d.first;
    return names;
}

TPreparedReport TReport::Prepare() const
{
    // The builder gets a copy of the template, so later edits to the report do not reach pages
    // already prepared. The lookups refer back to this report, and the builder goes when the call
    // returns.
    TReportBuilder builder(
        std::make_shared<const TReportTemplate>(layout), [this](const QString& name) { return Variable(name); },
        [this](const QString& name) { return Dataset(name); });
    return builder.Build();
}

bool TReport::Print(QPrinter& printer) const { return PrintPrepared(printer, Prepare()); }

bool TReport::PrintToDefaultPrinter() const
{
    // Asked before the pages are laid out, so without a default printer no work is done for
    // nothing.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowMsg(kPrintFailed);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    return PrintPrepared(printer, Prepare());
}

bool TReport::PrintWithDialog(QWidget* parent)
{
    // Prepared before the dialog, which then opens with the report's paper size, and the same
    // pages are printed afterwards.
    const TPreparedReport prepared = Prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayoutOf(prepared.pageSize));
    return ExecPrinterDialog(printer, parent) && PrintPrepared(printer, prepared);
}

QString TReport::Title() const { return QFileInfo(fileName).completeBaseName(); }

void TReport::ExportPdf(const QString& path) const { WritePdf(path, Prepare(), Title()); }

QStringList TReport::ExportPng(const QString& path, int dpi) const { return WritePng(path, Prepare(), dpi); }

void TReport::ExportHtml(const QString& path) const { WriteHtml(path, Prepare(), Title()); }

void TReport::ExportXlsx(const QString& path) const { WriteSheet(path, Prepare(), Title()); }

void TReport::ShowPreview(QWidget* parent)
{
    TReportPreview preview(Prepare(), Title(), parent);
    preview.SetExportName(ExportName());
    ExecModal(preview);
}

bool PrintPrepared(QPrinter& printer, const TPreparedReport& prepared)
{
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(prepared.pageSize));
    if (PaintAll(printer, prepared))
        return true;
    ShowMsg(kPrintFailed);
    return false;
}

void WritePdf(const QString& path, const TPreparedReport& prepared, const QString& title)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the bytes are used, so nothing can still write to
        // the buffer while its text maps are patched.
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("jxc"));
        writer.setTitle(title);
        writer.setPageLayout(PageLayoutOf(prepared.pageSize));
        PaintAll(writer, prepared);
    }
    MendPdfTextMap(pdf.buffer());
    SaveOutput(path, pdf.buffer());
}

void SaveOutput(const QString& path, const QByteArray& bytes)
{
    // Replace returns the cause of a failure as text, empty on success.
    if (const QString failure = HomeFiles::Replace(path, bytes); !failure.isEmpty())
        throw EDbError(QStringLiteral("无法保存文件：") + QDir::toNativeSeparators(path) + QStringLiteral("（") + failure
                       + QStringLiteral("）"));
}

QStringList WritePng(const QString& path, const TPreparedReport& prepared, int dpi)
{
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList files;
    for (int i = 0; i < prepared.PageCount(); ++i) {
        // The first page takes the path as given, later ones add their number: a.png, a_2.png,
        // a_3.png.
        const QString file = i == 0 ? path : base + QLatin1Char('_') + QString::number(i + 1) + QStringLiteral(".png");
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!RenderReportPage(prepared, i, dpi).save(&png, "PNG"))
            throw EDbError(QStringLiteral("无法保存图片：") + file);
        SaveOutput(file, png.buffer());
        files << file;
    }
    return files;
}

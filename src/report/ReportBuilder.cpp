/*
 * Lays a template out by moving down the pages band by band. Build places title, page header, rows
 * and summary; PlaceBand evaluates a band's texts, measures it, breaks the page if it does not fit
 * and adds its objects at height y. The texts depend on shared state: row is the master record (-1
 * before the rows, rowCount after them), line is the printed row number, and a scope bounds sums
 * and counts. FinishPage must run before the next StartPage, because the footer covers the rows
 * placed since its page began.
 */
#include "ReportBuilder.h"
#include "datalayer/sql/DayText.h"
#include "ReportDataset.h"
#include "ReportPainter.h"
#include "datalayer/sql/NumText.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// Stands for the page count until the last page is known.
const QChar kTotalPagesMark(0xE000);
// Slack in millimetres, so that rounding in added heights does not push a band that exactly fills
// the page onto the next one.
constexpr double kEps = 0.01;
constexpr double kTextPadding = 0.8; // millimetres left and right inside a text frame

} // namespace

TReportBuilder::TReportBuilder(std::shared_ptr<const TReportTemplate> tpl, TVariableLookup vars, TDatasetLookup sets)
    : layout(std::move(tpl)), variables(std::move(vars)), datasets(std::move(sets))
{
    // The bands are read through layout because tpl has been moved from. An absent band is null,
    // which PlaceBand and MeasureBand accept.
    title = layout->Band(TBandKind::ReportTitle);
    pageHeader = layout->Band(TBandKind::PageHeader);
    columnHeader = layout->Band(TBandKind::ColumnHeader);
    groupHeader = layout->Band(TBandKind::GroupHeader);
    master = layout->Band(TBandKind::MasterData);
    groupFooter = layout->Band(TBandKind::GroupFooter);
    summary = layout->Band(TBandKind::ReportSummary);
    pageFooter = layout->Band(TBandKind::PageFooter);
    data = master ? datasets(master->dataset) : nullptr;
    rowCount = data ? data->RowCount() : 0;
    fieldCount = data ? int(data->FieldNames().size()) : 0;
    allRows = {0, rowCount};
    // Without a condition there is nothing to group by. Dropping the header drops the group footer
    // too, as that is placed only while a group header is set.
    if (groupHeader && groupHeader->condition.trimmed().isEmpty())
        groupHeader = nullptr;
}

double TReportBuilder::TextHeight(const QString& text, const TReportFont& font, double width)
{
    // Measured at 720 dpi, where a point is ten pixels.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(720 / 0.0254));
        img.setDotsPerMeterY(qRound(720 / 0.0254));
        return img;
    }();
    const double pxPerMm = 720 / 25.4;
    const QFontMetricsF fm(ReportQFont(font), &device);
    // The text wraps inside the padding, a 40 mm frame at 38.4 mm, and the width is kept to at
    // least one pixel. The returned height includes one spare millimetre.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, (width - 2 * kTextPadding) * pxPerMm), 1e6),
                                     Qt::TextWordWrap, text);
    return r.height() / pxPerMm + 1.0;
}

const TParsedText& TReportBuilder::Parsed(const QString& text)
{
    auto it = parsedTexts.find(text);
    if (it == parsedTexts.end())
        it = parsedTexts.emplace(text, ParseReportText(text)).first;
    return it->second;
}

int TReportBuilder::FieldColumn(IReportDataset* ds, const QString& dataset, const QString& field)
{
    auto key = std::make_pair(dataset, field);
    auto it = fieldIndex.find(key);
    if (it == fieldIndex.end())
        it = fieldIndex.emplace(key, ds->FieldIndex(field)).first;
    return it->second;
}

IReportDataset* TReportBuilder::FindDataset(const QString& dataset)
{
    IReportDataset* ds = datasets(dataset);
    if (!ds)
        unresolved.insert(dataset);
    return ds;
}

int TReportBuilder::Column(IReportDataset* ds, const QString& dataset, const QString& field)
{
    // FindDataset has already noted a missing dataset, so only a missing field of an existing one
    // is recorded here. Either way the callers get a negative column and treat it as no value.
    const int col = ds ? FieldColumn(ds, dataset, field) : -1;
    if (ds && col < 0)
        unresolved.insert(dataset + QStringLiteral(".\"") + field + QLatin1Char('"'));
    return col;
}

QVariant TReportBuilder::FieldValue(const QString& dataset, const QString& field, int atRow)
{
    IReportDataset* ds = FindDataset(dataset);
    const int col = Column(ds, dataset, field);
    if (col < 0)
        return {};
    if (ds == data && atRow >= 0 && atRow < rowCount)
        return ds->Value(atRow, col);
    // Outside the rows (title, headers, summary) and for other datasets: the first
    // row that holds a value, so the blank rows of a filled form never hide the
    // document's number wherever the database sorted them.
    for (int r = 0; r < ds->RowCount(); ++r) {
        const QVariant v = ds->Value(r, col);
        if (!v.isNull() && v.isValid())
            return v;
    }
    return {};
}

bool TReportBuilder::BlankRow(int r) const
{
    for (int c = 0; c < fieldCount; ++c)
        if (!data->Value(r, c).isNull())
            return false;
    return true;
}

double TReportBuilder::Sum(const QString& dataset, const QString& field, const TScope& scope)
{
    IReportDataset* ds = FindDataset(dataset);
    const int col = Column(ds, dataset, field);
    if (col < 0)
        return 0;
    // Only the master's rows follow the scope, whose end is exclusive: {3, 7} adds rows 3 to 6.
    // Another dataset is summed whole.
    const TScope s = ds == data ? scope : TScope{0, ds->RowCount()};
    double total = 0;
    for (int r = s.from; r < s.to; ++r)
        total += ds->Value(r, col).toDouble();
    return total;
}

QString TReportBuilder::Evaluate(const TReportObject& object, const TParsedText& parsed, const TScope& scope)
{
    using K = TTextItem::TKind;
    QString result;
    for (const TTextItem& item : parsed) {
        switch (item.kind) {
        case K::Literal:
            result += item.text;
            break;
        case K::Variable: {
            const QVariant value = variables(item.text);
            if (!value.isValid())
                unresolved.insert(QLatin1Char('[') + item.text + QLatin1Char(']'));
            result += FormatReportValue(value, object.format);
            break;
        }
        case K::Field:
            result += FormatReportValue(FieldValue(item.dataset, item.field, row), object.format);
            break;
        case K::Page:
            // Pages begun so far, which is the number of the page now open.
            result += QString::number(out.PageCount());
            break;
        case K::TotalPages:
            result += kTotalPagesMark;
            break;
        case K::Line:
            // A blank row prints no number but is still counted: a filled, a blank and a filled
            // row show 1, nothing and 3.
            result += row >= 0 && row < rowCount && !BlankRow(row) ? QString::number(line) : QString();
            break;
        case K::Date:
            result += TodayText();
            break;
        case K::Time:
            result += QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            break;
        case K::Sum:
            // Rounding removes the residue of adding binary fractions, as in 0.1 + 0.2, before the
            // value is formatted.
            result += FormatReportValue(RoundTo(Sum(item.dataset, item.field, scope), 6), object.format);
            break;
        case K::Count: {
            IReportDataset* ds = FindDataset(item.dataset);
            // For the master this is the number of rows in the scope, blank ones included; an
            // unknown dataset counts 0.
            result += QString::number(ds == data ? scope.to - scope.from : ds ? ds->RowCount() : 0);
            break;
        }
        }
    }
    return result;
}

bool TReportBuilder::Fits(double height) const { return y + height <= bottom + kEps; }

double TReportBuilder::BandHeight(const TReportBand& band, const std::vector<QString>& texts) const
{
    double h = band.height;
    if (!band.stretch)
        return h;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const TReportObject& o = band.objects[i];
        if (o.kind != TObjectKind::Text || !o.wordWrap || texts[i].isEmpty())
            continue;
        const double need = TextHeight(texts[i], o.font, o.rect.width());
        // The largest overflow decides: a 6 mm frame in a 6 mm band whose text needs 10 mm makes
        // the band 10 mm high.
        if (need > o.rect.height())
            h = std::max(h, band.height + need - o.rect.height());
    }
    return h;
}

std::vector<QString> TReportBuilder::BandTexts(const TReportBand& band, const TScope& scope)
{
    std::vector<QString> texts(band.objects.size());
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const TReportObject& o = band.objects[i];
        // Lines and rectangles keep an empty text, so that texts and the band's objects match
        // index for index.
        if (o.kind != TObjectKind::Line && o.kind != TObjectKind::Rect)
            texts[i] = Evaluate(o, Parsed(o.text), scope);
    }
    return texts;
}

double TReportBuilder::MeasureBand(const TReportBand* band, const TScope& scope)
{
    if (!band)
        return 0;
    return band->stretch ? BandHeight(*band, BandTexts(*band, scope)) : band->height;
}

// A row that already opens its page stays there, since moving it would only leave a page without
// rows behind.
void TReportBuilder::KeepSummaryWithLastRow(const TScope& group)
{
    // Totals and signatures never stand alone on a page: when the last row fits
    // but the summary after it would not, the row starts the next page with it.
    if (!summary || row != rowCount - 1 || placedRows == pageFirstRow)
        return;
    const double last = MeasureBand(master, group);
    const int saved = row;
    // The summary is measured with row past the end, as it will be when placed; otherwise its
    // fields, and so its height, could differ.
    row = rowCount;
    const double after = MeasureBand(groupHeader ? groupFooter : nullptr, group) + MeasureBand(summary, allRows);
    row = saved;
    if (Fits(last) && !Fits(last + after)) {
        FinishPage();
        StartPage();
        PlaceBand(columnHeader, allRows);
    }
}

void TReportBuilder::PlaceBand(const TReportBand* band, const TScope& scope, double x)
{
    if (!band)
        return;
    const std::vector<QString> texts = BandTexts(*band, scope);
    const double h = BandHeight(*band, texts);
    const double grow = h - band->height;
    // A band at the very top of a page is placed even when it is too tall, as another page would
    // offer no more room.
    if (!Fits(h) && !inPageFooter && y > layout->page.top + kEps) {
        FinishPage();
        StartPage();
        if (band == master || band == groupHeader || band == groupFooter)
            PlaceBand(columnHeader, allRows);
    }
    // Taken only after a possible page break, because adding a page can move the vector's elements
    // and leave an earlier reference dangling.
    TPreparedPage& page = out.pages.back();
    const double left = layout->page.left + x;
    for (size_t i = 0; i < band->objects.size(); ++i) {
        const TReportObject& o = band->objects[i];
        QRectF r = o.rect.translated(left, y);
        // Objects that reach the band's foot grow with it, so the table's rules stay joined;
        // a rule lying along the foot moves down instead.
        if (grow > 0 && o.rect.bottom() >= band->height - kEps) {
            if (o.kind == TObjectKind::Line && o.rect.height() < kEps)
                r.translate(0, grow);
            else
                r.setHeight(r.height() + grow);
        }
        page.objects.push_back({&o, r, texts[i]});
    }
    if (band == master) {
        RecordTableRow(*band, texts);
        ++placedRows;
    }
    y += h;
}

void TReportBuilder::RecordTableRow(const TReportBand& band, const std::vector<QString>& texts)
{
    std::vector<std::pair<double, QString>> cells;
    for (size_t i = 0; i < band.objects.size(); ++i)
        if (band.objects[i].kind == TObjectKind::Text)
            cells.emplace_back(band.objects[i].rect.x(), texts[i]);
    // Cells follow their position on the page, not their order in the template; the stable sort
    // keeps template order where two share an x.
    std::stable_sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.first < b.first; });
    QStringList row;
    for (auto& c : cells)
        row << c.second;
    out.table.rows.push_back(row);
}

void TReportBuilder::StartPage(bool withHeader)
{
    out.pages.emplace_back();
    y = layout->page.top;
    // The footer's height is reserved from the start: a 297 mm page with a 10 mm lower margin and
    // an 8 mm footer takes bands down to 279 mm.
    bottom = layout->page.height - layout->page.bottom - (pageFooter ? pageFooter->height : 0);
    // The footer's scope starts here: with 20 rows placed now and 35 at the page's end, its sums
    // cover rows 20 to 34.
    pageFirstRow = placedRows;
    if (withHeader)
        PlaceBand(pageHeader, allRows);
}

void TReportBuilder::FinishPage()
{
    if (!pageFooter)
        return;
    const double saved = y;
    y = layout->page.height - layout->page.bottom - pageFooter->height;
    // The footer lies below bottom, so without this flag PlaceBand would find no room and call
    // back into FinishPage.
    inPageFooter = true;
    PlaceBand(pageFooter, {pageFirstRow, placedRows});
    inPageFooter = false;
    y = saved;
}

QString TReportBuilder::GroupKey(int r)
{
    const int saved = row;
    // Evaluate reads fields at the current row, so row is lent to the asked record and put back
    // afterwards.
    row = r;
    static const TReportObject plain;
    const QString key = Evaluate(plain, Parsed(groupHeader->condition), allRows);
    row = saved;
    return key;
}

TReportBuilder::TScope TReportBuilder::GroupScope(int first)
{
    if (!groupHeader)
        return allRows;
    const QString key = GroupKey(first);
    // Only neighbouring rows are joined, so the rows must arrive sorted by the condition: keys A,
    // A, B, A give {0, 2}, {2, 3} and {3, 4}.
    int last = first + 1;
    while (last < rowCount && GroupKey(last) == key)
        ++last;
    return {first, last};
}

void TReportBuilder::PlaceRows()
{
    if (!master)
        return;
    if (columnHeader && rowCount > 0)
        PlaceBand(columnHeader, allRows);
    const int columns = std::max(1, master->columns);
    const double columnWidth = (layout->page.width - layout->page.left - layout->page.right) / columns;
    // An empty group ending at 0 makes the first row open a real one.
    TScope group{0, 0};
    int column = 0;
    for (row = 0; row < rowCount; ++row) {
        if (row >= group.to) {
            // While a line of columns is unfinished, y still stands at its top, so it must move
            // below the line before another band follows.
            if (column > 0) {
                y += master->height;
                column = 0;
            }
            group = GroupScope(row);
            line = 0;
            if (groupHeader) {
                // The header goes to the next page unless a row fits beneath it, judged by the
                // designed heights.
                if (!Fits(groupHeader->height + master->height) && y > layout->page.top + kEps) {
                    FinishPage();
                    StartPage();
                    PlaceBand(columnHeader, allRows);
                }
                PlaceBand(groupHeader, group);
            }
        }
        ++line;
        if (columns == 1) {
            KeepSummaryWithLastRow(group);
            PlaceBand(master, group);
        } else {
            // Checked at the first column, so that the whole line of columns starts on the new
            // page.
            if (column == 0 && !Fits(master->height)) {
                FinishPage();
                StartPage();
                PlaceBand(columnHeader, allRows);
            }
            // PlaceBand moves y down; putting it back sets the next column beside this one, and
            // after the last column y stays below the line.
            const double saved = y;
            PlaceBand(master, group, column * columnWidth);
            if (++column < columns)
                y = saved;
            else
                column = 0;
        }
        if (groupHeader && row + 1 == group.to) {
            if (column > 0) {
                y += master->height;
                column = 0;
            }
            const int saved = row;
            PlaceBand(groupFooter, group);
            row = saved;
        }
    }
    if (column > 0)
        y += master->height;
    // Past the end, so the summary's fields take the first value found in the data rather than the
    // last row's.
    row = rowCount;
}

TPreparedReport TReportBuilder::Build()
{
    out = TPreparedReport();
    // The result shares the template because the source pointers of its objects point into it and
    // must stay valid after the builder is gone.
    out.layout = layout;
    out.pageSize = QSizeF(layout->page.width, layout->page.height);
    row = -1;
    placedRows = 0;
    unresolved.clear();
    if (master && !data)
        unresolved.insert(master->dataset);
    // The page header is held back here because on the first page it stands below the title, and
    // only if onFirstPage is set.
    StartPage(false);
    PlaceBand(title, allRows);
    if (pageHeader && pageHeader->onFirstPage)
        PlaceBand(pageHeader, allRows);
    PlaceRows();
    PlaceBand(summary, allRows);
    FinishPage();

    const QString total = QString::number(out.PageCount());
    for (TPreparedPage& page : out.pages)
        for (TPreparedObject& o : page.objects)
            if (o.text.contains(kTotalPagesMark))
                o.text.replace(kTotalPagesMark, total);
    if (columnHeader && !out.pages.empty()) {
        // The header row of the spreadsheet: the column header's texts as printed, left to right.
        std::vector<std::pair<double, QString>> cells;
        // Header cells are recognised by address, since source points to the very object in the
        // column header band. Without rows that band is not placed, and the header stays empty.
        for (const TPreparedObject& o : out.pages.front().objects)
            if (o.source->kind == TObjectKind::Text &&
                std::any_of(columnHeader->objects.begin(), columnHeader->objects.end(), [&](const TReportObject& c) { return &c == o.source; }))
                cells.emplace_back(o.rect.x(), o.text);
        std::stable_sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& c : cells)
            out.table.header << c.second;
    }
    out.unresolved = QStringList(unresolved.begin(), unresolved.end());
    return out;
}

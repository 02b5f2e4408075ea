/*
 * Turns a report template into XML and back, and loads and saves that XML as a file. ToXml writes
 * the page, the variables and the bands and leaves each object to WriteObject; FromXml takes the
 * same path in reverse through ReadBand and ReadObject, then sorts the bands. Both directions look
 * names up in the same constant tables, so renaming an entry also stops files that carry the old
 * name from matching. Many attributes are written only when they differ from the struct defaults,
 * which makes those defaults part of the file format.
 */
#include "ReportTemplate.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1Char>
#include <QLatin1String>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>

namespace {

// The name is the ASCII identifier stored in the XML; the caption is UTF-8 text for display and
// never reaches the file.
struct TKindName {
    TBandKind kind;
    const char* name;
    const char* caption;
};
// BandKindName and BandKindCaption use the enum value as the index here, so the rows must stand in
// the order of TBandKind. MasterData is value 4 and has to stay the fifth row.
constexpr std::array<TKindName, 8> kBandKinds{{
    {TBandKind::ReportTitle, "ReportTitle", "报表标题"},
    {TBandKind::PageHeader, "PageHeader", "页眉"},
    {TBandKind::ColumnHeader, "ColumnHeader", "列标题"},
    {TBandKind::GroupHeader, "GroupHeader", "分组页眉"},
    {TBandKind::MasterData, "MasterData", "主数据"},
    {TBandKind::GroupFooter, "GroupFooter", "分组页脚"},
    {TBandKind::ReportSummary, "ReportSummary", "报表合计"},
    {TBandKind::PageFooter, "PageFooter", "页脚"},
}};

// Searched by kind when writing and by tag when reading, so the order is free. Each TObjectKind
// needs a row, because WriteObject uses the search result directly.
const std::array<std::pair<TObjectKind, const char*>, 5> kObjectTags{{
    {TObjectKind::Text, "text"},
    {TObjectKind::Line, "line"},
    {TObjectKind::Rect, "rect"},
    {TObjectKind::Picture, "picture"},
    {TObjectKind::Barcode, "barcode"},
}};

const std::array<std::pair<TBarcodeType, const char*>, 4> kBarcodeNames{{
    {TBarcodeType::Code128, "code128"},
    {TBarcodeType::Ean13, "ean13"},
    {TBarcodeType::QrCode, "qr"},
    {TBarcodeType::Auto, "auto"},
}};

// Ten significant digits without trailing zeros: 0.2 gives "0.2" and 210 gives "210". The decimal
// point is a period in every locale, which is what Attr parses.
QString Num(double v) { return QString::number(v, 'g', 10); }

// Expects the flags of one axis only. The centre flags are tested first, so right combined with
// vertical centre would come out as "center"; WriteObject therefore passes hAlign and vAlign
// separately.
QString AlignName(Qt::Alignment a)
{
    if (a & (Qt::AlignHCenter | Qt::AlignVCenter))
        return QStringLiteral("center");
    if (a & (Qt::AlignRight | Qt::AlignBottom))
        return a & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("bottom");
    return a & Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("top");
}

// An unknown word gives left, which is also the default of TReportObject. "center" is shared by
// both axes, hence separate functions for reading.
Qt::Alignment HAlign(QStringView s)
{
    return s == u"center" ? Qt::AlignHCenter : s == u"right" ? Qt::AlignRight : Qt::AlignLeft;
}

// Anything but "top" or "bottom" gives the vertical centre, again the struct default.
Qt::Alignment VAlign(QStringView s)
{
    return s == u"top" ? Qt::AlignTop : s == u"bottom" ? Qt::AlignBottom : Qt::AlignVCenter;
}

// One letter for each side, in fixed order: left and right (1 + 4 = 5) give "lr", FrameAll gives
// "ltrb".
QString FrameText(int frame)
{
    QString s;
    if (frame & FrameLeft) s += QLatin1Char('l');
    if (frame & FrameTop) s += QLatin1Char('t');
    if (frame & FrameRight) s += QLatin1Char('r');
    if (frame & FrameBottom) s += QLatin1Char('b');
    return s;
}

// Tests only whether each letter occurs, so order, repeats and unknown letters don't matter, and a
// missing attribute yields FrameNone.
int ParseFrame(QStringView s)
{
    int f = FrameNone;
    if (s.contains(u'l')) f |= FrameLeft;
    if (s.contains(u't')) f |= FrameTop;
    if (s.contains(u'r')) f |= FrameRight;
    if (s.contains(u'b')) f |= FrameBottom;
    return f;
}

void WriteObject(QXmlStreamWriter& w, const TReportObject& o)
{
    const auto tag = std::find_if(kObjectTags.begin(), kObjectTags.end(), [&](auto& t) { return t.first == o.kind; });
    w.writeStartElement(QLatin1String(tag->second));
    w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("x"), Num(o.rect.x()));
    w.writeAttribute(QStringLiteral("y"), Num(o.rect.y()));
    w.writeAttribute(QStringLiteral("w"), Num(o.rect.width()));
    w.writeAttribute(QStringLiteral("h"), Num(o.rect.height()));
    // Supplies the defaults to compare with. An attribute left out here is filled in by ReadObject
    // from the same defaults, so changing one in the header also changes the meaning of templates
    // already saved.
    const TReportObject def;
    if (o.frameWidth != def.frameWidth) w.writeAttribute(QStringLiteral("pen"), Num(o.frameWidth));
    if (o.color != def.color) w.writeAttribute(QStringLiteral("color"), o.color.name());
    // An invalid colour means no fill; the attribute is then absent and the reader leaves the fill
    // invalid.
    if (o.fill.isValid()) w.writeAttribute(QStringLiteral("fill"), o.fill.name());
    // Font settings are stored for texts and barcodes only; on other kinds they return to the
    // defaults after a save and load.
    if (o.kind == TObjectKind::Text || o.kind == TObjectKind::Barcode) {
        if (o.font.family != def.font.family) w.writeAttribute(QStringLiteral("font"), o.font.family);
        w.writeAttribute(QStringLiteral("size"), Num(o.font.size));
        if (o.font.bold) w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        if (o.font.italic) w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
        if (o.font.underline) w.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
    }
    if (o.kind == TObjectKind::Text) {
        if (o.hAlign != def.hAlign) w.writeAttribute(QStringLiteral("halign"), AlignName(o.hAlign));
        if (o.vAlign != def.vAlign) w.writeAttribute(QStringLiteral("valign"), AlignName(o.vAlign));
        if (o.frame) w.writeAttribute(QStringLiteral("frame"), FrameText(o.frame));
        if (!o.format.isEmpty()) w.writeAttribute(QStringLiteral("format"), o.format);
        if (o.wordWrap) w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
        if (o.autoShrink) w.writeAttribute(QStringLiteral("shrink"), QStringLiteral("1"));
    }
    if (o.kind == TObjectKind::Barcode) {
        const auto b = std::find_if(kBarcodeNames.begin(), kBarcodeNames.end(), [&](auto& t) { return t.first == o.barcode; });
        w.writeAttribute(QStringLiteral("type"), QLatin1String(b->second));
        // The text under the bars is on by default, so only "0" is ever written, and the reader
        // treats anything else, including absence, as on.
        if (!o.showText) w.writeAttribute(QStringLiteral("hrt"), QStringLiteral("0"));
    }
    if (!o.text.isEmpty())
        w.writeCharacters(o.text);
    w.writeEndElement();
}

// An absent attribute reads as an empty string, which fails to parse just as a malformed number
// does, so both cases give def.
double Attr(const QXmlStreamAttributes& a, const char* name, double def)
{
    const QStringView v = a.value(QLatin1String(name));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : def;
}

// Expects the reader on the object's start tag and leaves it on the matching end tag, as the loop
// in ReadBand requires.
TReportObject ReadObject(QXmlStreamReader& r, TObjectKind kind)
{
    // Taken before the element text is read, since reading the text moves the reader off the start
    // tag that carries the attributes.
    const QXmlStreamAttributes a = r.attributes();
    TReportObject o;
    o.kind = kind;
    o.name = a.value(QLatin1String("name")).toString();
    o.rect = QRectF(Attr(a, "x", 0), Attr(a, "y", 0), Attr(a, "w", 0), Attr(a, "h", 0));
    o.frameWidth = Attr(a, "pen", o.frameWidth);
    if (a.hasAttribute(QLatin1String("color"))) o.color = QColor(a.value(QLatin1String("color")));
    if (a.hasAttribute(QLatin1String("fill"))) o.fill = QColor(a.value(QLatin1String("fill")));
    if (a.hasAttribute(QLatin1String("font"))) o.font.family = a.value(QLatin1String("font")).toString();
    o.font.size = Attr(a, "size", o.font.size);
    o.font.bold = a.value(QLatin1String("bold")) == u"1";
    o.font.italic = a.value(QLatin1String("italic")) == u"1";
    o.font.underline = a.value(QLatin1String("underline")) == u"1";
    if (a.hasAttribute(QLatin1String("halign"))) o.hAlign = HAlign(a.value(QLatin1String("halign")));
    if (a.hasAttribute(QLatin1String("valign"))) o.vAlign = VAlign(a.value(QLatin1String("valign")));
    o.frame = ParseFrame(a.value(QLatin1String("frame")));
    o.format = a.value(QLatin1String("format")).toString();
    o.wordWrap = a.value(QLatin1String("wrap")) == u"1";
    o.autoShrink = a.value(QLatin1String("shrink")) == u"1";
    // A missing or unknown type matches no row and leaves the default, Code128.
    for (const auto& [type, name] : kBarcodeNames)
        if (a.value(QLatin1String("type")) == QLatin1String(name))
            o.barcode = type;
    o.showText = a.value(QLatin1String("hrt")) != u"0";
    // Child elements are skipped instead of raising an error, so an unexpected child inside an
    // object doesn't make the whole template fail.
    o.text = r.readElementText(QXmlStreamReader::SkipChildElements);
    return o;
}

TReportBand ReadBand(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    TReportBand b;
    const QStringView kind = a.value(QLatin1String("kind"));
    // An unknown kind matches nothing, and the band stays MasterData, the struct default.
    for (const TKindName& k : kBandKinds)
        if (kind == QLatin1String(k.name))
            b.kind = k.kind;
    b.name = a.value(QLatin1String("name")).toString();
    b.height = Attr(a, "height", b.height);
    b.dataset = a.value(QLatin1String("dataset")).toString();
    b.condition = a.value(QLatin1String("condition")).toString();
    // At least one column, whatever the file says: "0" or a negative number becomes 1, and a
    // fraction such as "2.7" is cut to 2.
    b.columns = std::max(1, int(Attr(a, "columns", 1)));
    b.stretch = a.value(QLatin1String("stretch")) == u"1";
    b.onFirstPage = a.value(QLatin1String("firstpage")) != u"0";
    // Ends at the band's own end tag, provided each pass consumes its element completely.
    while (r.readNextStartElement()) {
        const auto tag = std::find_if(kObjectTags.begin(), kObjectTags.end(),
                                      [&](auto& t) { return r.name() == QLatin1String(t.second); });
        // Without the skip, the next call would step into the unknown element, and its end tag
        // would be taken for the end of the band.
        if (tag == kObjectTags.end())
            r.skipCurrentElement();
        else
            b.objects.push_back(ReadObject(r, tag->first));
    }
    return b;
}

} // namespace

QString BandKindName(TBandKind kind)
{
    return QLatin1String(kBandKinds[size_t(kind)].name);
}

QString BandKindCaption(TBandKind kind)
{
    // The captions are Chinese and need UTF-8 decoding, whereas Latin-1 is enough for the ASCII
    // names.
    return QString::fromUtf8(kBandKinds[size_t(kind)].caption);
}

QStringList BandKindNames()
{
    QStringList names;
    for (const TKindName& k : kBandKinds)
        names << QLatin1String(k.name);
    return names;
}

QByteArray TReportTemplate::ToXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    // An empty element still accepts the attributes that follow and closes itself, so it has no
    // writeEndElement of its own.
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("width"), Num(page.width));
    w.writeAttribute(QStringLiteral("height"), Num(page.height));
    w.writeAttribute(QStringLiteral("left"), Num(page.left));
    w.writeAttribute(QStringLiteral("top"), Num(page.top));
    w.writeAttribute(QStringLiteral("right"), Num(page.right));
    w.writeAttribute(QStringLiteral("bottom"), Num(page.bottom));
    for (const auto& [name, value] : variables) {
        w.writeStartElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeCharacters(value);
        w.writeEndElement();
    }
    for (const TReportBand& b : bands) {
        w.writeStartElement(QStringLiteral("band"));
        // The kind and the height are always written; the other band attributes appear only when
        // they differ from what ReadBand assumes for a missing one.
        w.writeAttribute(QStringLiteral("kind"), BandKindName(b.kind));
        if (!b.name.isEmpty()) w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("height"), Num(b.height));
        if (!b.dataset.isEmpty()) w.writeAttribute(QStringLiteral("dataset"), b.dataset);
        if (!b.condition.isEmpty()) w.writeAttribute(QStringLiteral("condition"), b.condition);
        if (b.columns > 1) w.writeAttribute(QStringLiteral("columns"), QString::number(b.columns));
        if (b.stretch) w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        if (!b.onFirstPage) w.writeAttribute(QStringLiteral("firstpage"), QStringLiteral("0"));
        for (const TReportObject& o : b.objects)
            WriteObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

TReportTemplate TReportTemplate::FromXml(const QByteArray& xml, const QString& fileName)
{
    TReportTemplate t;
    QXmlStreamReader r(xml);
    // Empty input, or text that isn't XML, already fails here because no start element is found.
    if (!r.readNextStartElement() || r.name() != u"report")
        throw EDbError(QStringLiteral("报表模板格式不正确：") + fileName);
    while (r.readNextStartElement()) {
        if (r.name() == u"page") {
            const QXmlStreamAttributes a = r.attributes();
            // Each missing measure keeps its default, so a page element without attributes gives
            // 210 x 297 with margins of 10.
            t.page.width = Attr(a, "width", t.page.width);
            t.page.height = Attr(a, "height", t.page.height);
            t.page.left = Attr(a, "left", t.page.left);
            t.page.top = Attr(a, "top", t.page.top);
            t.page.right = Attr(a, "right", t.page.right);
            t.page.bottom = Attr(a, "bottom", t.page.bottom);
            // Moves to the end of the page element; otherwise its end tag would stop the loop and
            // the variables and bands after it would be lost.
            r.skipCurrentElement();
        } else if (r.name() == u"variable") {
            const QString name = r.attributes().value(QLatin1String("name")).toString();
            // Duplicates are kept in file order. Unlike in ReadObject, a child element here is an
            // error, which the check after the loop turns into an exception.
            t.variables.emplace_back(name, r.readElementText());
        } else if (r.name() == u"band") {
            t.bands.push_back(ReadBand(r));
        } else {
            r.skipCurrentElement();
        }
    }
    // The loop stops in the same way at the end of the report and at an XML error, so only this
    // check keeps a truncated file from passing as a shorter template.
    if (r.hasError())
        throw EDbError(QStringLiteral("报表模板格式不正确：") + fileName + QStringLiteral("（") + r.errorString() + QStringLiteral("）"));
    t.SortBands();
    return t;
}

TReportTemplate TReportTemplate::LoadFile(const QString& path)
{
    // A template another clerk left unreadable, or anything but a plain file, is no template.
    const HomeFiles::TRead read = HomeFiles::ReadPlain(path, HomeFiles::kTemplateFile);
    if (!read.failure.isEmpty() || read.missing)
        return {};
    // Content that was read but can't be parsed throws EDbError, unlike the cases above, and the
    // message carries the file name without its folder.
    return FromXml(read.bytes, QFileInfo(path).fileName());
}

void TReportTemplate::SaveFile(const QString& path) const
{
    // The XML is complete before the disk is touched. Each later step runs only while failure is
    // empty, so an oversized template creates no folder and the first failure is the one reported.
    const QByteArray xml = ToXml();
    // Never a template the program would refuse to read back.
    QString failure = HomeFiles::OverBoundText(xml.size(), HomeFiles::kTemplateFile);
    if (failure.isEmpty())
        failure = HomeFiles::MakeFolder(QFileInfo(path).absolutePath());
    if (failure.isEmpty())
        failure = HomeFiles::Replace(path, xml);
    if (!failure.isEmpty())
        throw EDbError(QStringLiteral("无法保存报表模板：") + path + QStringLiteral("（") + failure + QStringLiteral("）"));
}

// The pointer refers into the bands vector: adding, removing or sorting bands can invalidate it or
// leave it on a different band.
const TReportBand* TReportTemplate::Band(TBandKind kind) const
{
    for (const TReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

TReportBand* TReportTemplate::Band(TBandKind kind)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is legal because the object is not const here.
    return const_cast<TReportBand*>(std::as_const(*this).Band(kind));
}

void TReportTemplate::SortBands()
{
    // Enum order is print order. The sort is stable, so several bands of one kind, such as two
    // MasterData bands, keep their relative order.
    std::stable_sort(bands.begin(), bands.end(), [](const TReportBand& a, const TReportBand& b) { return a.kind < b.kind; });
}

QString TReportTemplate::UniqueObjectName(const QString& prefix) const
{
    // Takes the lowest free number: with Text1 and Text3 present, the prefix "Text" gives "Text2".
    // The comparison is case-sensitive and covers the objects of all bands.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        const bool taken = std::any_of(bands.begin(), bands.end(), [&](const TReportBand& b) {
            return std::any_of(b.objects.begin(), b.objects.end(), [&](const TReportObject& o) { return o.name == name; });
        });
        if (!taken)
            return name;
    }
}

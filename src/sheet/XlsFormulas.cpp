#include "XlsFormulas.h"
#include "CellText.h"
#include "SheetTable.h"
#include "datalayer/sql/DbError.h"
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Record types of the BIFF5 and BIFF8 workbook stream.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kBiff8 = 0x0600;

EDbError Truncated() { return EDbError(QStringLiteral("xls: truncated workbook stream")); }

// Releases a GObject of libgsf when the scope ends.
template <typename T>
struct TGsfRef {
    T* p = nullptr;
    ~TGsfRef()
    {
        if (p)
            g_object_unref(p);
    }
};

struct TRecord {
    quint16 type = 0;
    QByteArrayView data;
};

// Walks the records of the stream from an offset.
class TRecords {
public:
    TRecords(const QByteArray& stream, qsizetype at) : stream(stream), pos(at) {}

    bool Next(TRecord& r)
    {
        if (pos + 4 > stream.size())
            return false;
        const auto* head = reinterpret_cast<const uchar*>(stream.constData() + pos);
        r.type = qFromLittleEndian<quint16>(head);
        const quint16 length = qFromLittleEndian<quint16>(head + 2);
        if (pos + 4 + length > stream.size())
            throw Truncated();
        r.data = QByteArrayView(stream.constData() + pos + 4, length);
        pos += 4 + length;
        return true;
    }
    // The next record when it is of this type (a string's continuation).
    bool NextOf(quint16 type, TRecord& r)
    {
        const qsizetype at = pos;
        if (Next(r) && r.type == type)
            return true;
        pos = at;
        return false;
    }

private:
    const QByteArray& stream;
    qsizetype pos;
};

quint16 U16(QByteArrayView d, qsizetype at)
{
    if (at + 2 > d.size())
        throw Truncated();
    return qFromLittleEndian<quint16>(d.data() + at);
}

quint8 U8(QByteArrayView d, qsizetype at)
{
    if (at >= d.size())
        throw Truncated();
    return quint8(d[at]);
}

// Characters of a BIFF8 string: one byte each (compressed) or UTF-16LE.
QString Chars(QByteArrayView d, qsizetype at, int count, bool wide)
{
    const qsizetype bytes = qsizetype(count) * (wide ? 2 : 1);
    if (at + bytes > d.size())
        throw Truncated();
    if (!wide)
        return QString::fromLatin1(d.data() + at, count);
    QString s(count, Qt::Uninitialized);
    std::memcpy(s.data(), d.data() + at, size_t(bytes));
    for (QChar& c : s)
        c = QChar(qFromLittleEndian(c.unicode()));
    return s;
}

// A BIFF8 string of cch characters whose flags byte stands at `at`; the
// characters may run on into CONTINUE records, each opening with its own flags.
QString Biff8String(QByteArrayView d, qsizetype at, int cch, TRecords* more)
{
    QString text;
    for (;;) {
        const bool wide = U8(d, at) & 0x01;
        const qsizetype room = (d.size() - at - 1) / (wide ? 2 : 1);
        const int take = int(std::min<qsizetype>(room, cch - text.size()));
        text += Chars(d, at + 1, take, wide);
        if (text.size() == cch)
            return text;
        TRecord next;
        if (!more || !more->NextOf(kContinue, next))
            throw Truncated();
        d = next.data;
        at = 0;
    }
}

// A BIFF5 string in the workbook's code page: plain ASCII reads as it is.
bool Biff5String(QByteArrayView bytes, QString& text)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    text = QString::fromLatin1(bytes.data(), bytes.size());
    return true;
}

// The bytes of a record and the CONTINUE records after it, read as one run.
// Characters split between records go on with a flags byte of their own.
class TContinued {
public:
    TContinued(QByteArrayView first, TRecords& more) : data(first), more(more) {}

    quint8 U8()
    {
        Need();
        return quint8(data[at++]);
    }
    quint16 U16() { return quint16(U8() | (U8() << 8)); }
    quint32 U32() { return quint32(U16()) | (quint32(U16()) << 16); }
    void Skip(quint32 bytes)
    {
        for (; bytes > 0; --bytes)
            U8();
    }
    // Reads cch characters; true when one of them is NUL.
    bool CharsHoldNul(int cch, bool wide)
    {
        bool nul = false;
        for (int i = 0; i < cch; ++i) {
            if (at >= data.size()) {
                Need();
                wide = U8() & 0x01;
            }
            nul |= (wide ? U16() : U8()) == 0;
        }
        return nul;
    }

private:
    void Need()
    {
        if (at < data.size())
            return;
        TRecord next;
        if (!more.NextOf(kContinue, next))
            throw Truncated();
        data = next.data;
        at = 0;
    }

    QByteArrayView data;
    qsizetype at = 0;
    TRecords& more;
};

// The indexes of the shared strings holding a NUL character. libfreexl
// hands strings out NUL-terminated, so such a string would read cut short.
std::set<quint32> SharedStringsWithNul(const TRecord& sst, TRecords& records)
{
    std::set<quint32> found;
    TContinued d(sst.data, records);
    try {
        d.Skip(4);
        const quint32 count = d.U32();
        for (quint32 i = 0; i < count; ++i) {
            const int cch = d.U16();
            const quint8 flags = d.U8();
            const quint16 runs = flags & 0x08 ? d.U16() : 0;
            const quint32 ext = flags & 0x04 ? d.U32() : 0;
            if (d.CharsHoldNul(cch, flags & 0x01))
                found.insert(i);
            d.Skip(4 * quint32(runs) + ext);
        }
    } catch (const EDbError&) {
        // A table cut short: the strings read so far are all it can tell.
    }
    return found;
}

struct TGlobals {
    quint16 version = 0;
    bool encrypted = false;
    bool date1904 = false;
    std::vector<TNumberKind> xfKinds; // by XF index
    std::map<QString, quint32> sheets; // worksheet name -> offset of its BOF
    std::set<quint32> stringsWithNul; // shared strings, by index
};

TGlobals ReadGlobals(const QByteArray& stream)
{
    TGlobals g;
    std::map<int, TNumberKind> formats;
    std::vector<int> xfFormats;
    TRecords records(stream, 0);
    TRecord r;
    while (records.Next(r) && r.type != kEof) {
        switch (r.type) {
        case kBof:
            g.version = U16(r.data, 0);
            break;
        case kFilePass:
            g.encrypted = true;
            return g; // what follows is encrypted
        case kDateMode:
            g.date1904 = U16(r.data, 0) != 0;
            break;
        case kFormat: {
            const int id = U16(r.data, 0);
            QString code;
            if (g.version == kBiff8)
                code = Biff8String(r.data, 4, U16(r.data, 2), &records);
            else if (3 + U8(r.data, 2) <= r.data.size())
                code = QString::fromLatin1(r.data.data() + 3, U8(r.data, 2));
            formats[id] = NumberKindOfFormat(code);
            break;
        }
        case kXf:
            xfFormats.push_back(U16(r.data, 2));
            break;
        case kSst:
            g.stringsWithNul = SharedStringsWithNul(r, records);
            break;
        case kBoundSheet: {
            const quint32 offset = qFromLittleEndian<quint32>(r.data.data());
            const int cch = U8(r.data, 6);
            QString name;
            if (g.version == kBiff8)
                name = Biff8String(r.data, 7, cch, nullptr);
            else if (!Biff5String(r.data.sliced(7, std::min<qsizetype>(cch, r.data.size() - 7)), name))
                name.clear();
            g.sheets.emplace(name, offset);
            break;
        }
        default:
            break;
        }
    }
    for (const int id : xfFormats) {
        const auto it = formats.find(id);
        g.xfKinds.push_back(it != formats.end() ? it->second : NumberKindOfBuiltinFormat(id));
    }
    return g;
}

QString ErrorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERR");
    }
}

// The text of a STRING record: the string result of the formula before it.
QString StringResult(const TRecord& r, quint16 version, TRecords& records)
{
    const int cch = U16(r.data, 0);
    if (version == kBiff8)
        return Biff8String(r.data, 2, cch, &records);
    QString text;
    if (r.data.size() < 2 + cch || !Biff5String(r.data.sliced(2, cch), text))
        return UnreadableCell(QStringLiteral("无法识别的文字"));
    return text;
}

} // namespace

QByteArray XlsWorkbookStream(const QString& path)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });
    const QByteArray file = QFile::encodeName(path);
    TGsfRef<GsfInput> input{gsf_input_stdio_new(file.constData(), nullptr)};
    if (!input.p)
        throw EDbError(QStringLiteral("%1: cannot be opened").arg(path));
    TGsfRef<GsfInfile> ole{gsf_infile_msole_new(input.p, nullptr)};
    if (!ole.p)
        throw EDbError(QStringLiteral("%1: no OLE2 container").arg(path));
    TGsfRef<GsfInput> book{gsf_infile_child_by_name(ole.p, "Workbook")};
    if (!book.p)
        book.p = gsf_infile_child_by_name(ole.p, "Book"); // BIFF5
    if (!book.p)
        throw EDbError(QStringLiteral("%1: no workbook stream").arg(path));
    const gsf_off_t size = gsf_input_size(book.p);
    if (size <= 0 || size > gsf_off_t(1) << 30)
        throw EDbError(QStringLiteral("%1: workbook stream of %2 bytes").arg(path).arg(size));
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    if (!gsf_input_read(book.p, size_t(size), reinterpret_cast<guint8*>(stream.data())))
        throw EDbError(QStringLiteral("%1: workbook stream unreadable").arg(path));
    return stream;
}

bool XlsStreamEncrypted(const QByteArray& stream) { return ReadGlobals(stream).encrypted; }

namespace {

// Each record of the worksheet's own substream (charts embedded in it have
// substreams of their own), given with the walk to read its continuations.
void WalkSheet(const QByteArray& stream, quint32 offset, const std::function<void(const TRecord&, TRecords&)>& visit)
{
    TRecords records(stream, qsizetype(offset));
    TRecord r;
    int depth = 0;
    while (records.Next(r)) {
        if (r.type == kBof) {
            ++depth;
        } else if (r.type == kEof) {
            if (--depth <= 0)
                break;
        } else if (depth == 1) {
            visit(r, records);
        }
    }
}

// Whether a LABEL record's inline string holds a NUL character.
bool LabelHoldsNul(const TRecord& r, quint16 version, TRecords& records)
{
    const int cch = U16(r.data, 6);
    if (version == kBiff8)
        return Biff8String(r.data, 8, cch, &records).contains(QChar(0));
    return r.data.sliced(8, std::min<qsizetype>(cch, r.data.size() - 8)).contains('\0');
}

} // namespace

std::map<std::pair<int, int>, QString> XlsFormulaCells(const QByteArray& stream, const QString& sheetName)
{
    const TGlobals g = ReadGlobals(stream);
    std::map<std::pair<int, int>, QString> cells;
    const auto sheet = g.sheets.find(sheetName);
    if (g.encrypted || sheet == g.sheets.end())
        return cells;
    std::pair<int, int> pendingString{-1, -1};
    WalkSheet(stream, sheet->second, [&](const TRecord& r, TRecords& records) {
        if (r.type == kLabelSst || r.type == kLabel) {
            const std::pair<int, int> at{U16(r.data, 0), U16(r.data, 2)};
            const bool nul = r.type == kLabel ? LabelHoldsNul(r, g.version, records)
                                              : g.stringsWithNul.count(U16(r.data, 6) | quint32(U16(r.data, 8)) << 16) > 0;
            if (nul)
                cells[at] = UnreadableCell(QStringLiteral("含空字符"));
        } else if (r.type == kFormula) {
            const std::pair<int, int> at{U16(r.data, 0), U16(r.data, 2)};
            const int xf = U16(r.data, 4);
            if (r.data.size() < 14)
                throw Truncated();
            pendingString = {-1, -1};
            if (U16(r.data, 12) != 0xFFFF) {
                const quint64 bits = qFromLittleEndian<quint64>(r.data.data() + 6);
                double value = 0;
                std::memcpy(&value, &bits, sizeof value);
                const TNumberKind kind = size_t(xf) < g.xfKinds.size() ? g.xfKinds[size_t(xf)] : TNumberKind::Number;
                cells[at] = NumberCellText(value, kind, g.date1904);
                return;
            }
            switch (U8(r.data, 6)) {
            case 0: // the string follows in a STRING record
                cells[at] = UnreadableCell(QStringLiteral("无计算结果"));
                pendingString = at;
                break;
            case 1:
                cells[at] = U8(r.data, 8) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                break;
            case 2:
                cells[at] = UnreadableCell(ErrorText(U8(r.data, 8)));
                break;
            case 3:
                cells[at] = QString();
                break;
            default:
                cells[at] = UnreadableCell(QStringLiteral("无法识别的结果"));
            }
        } else if (r.type == kString && pendingString.first >= 0) {
            cells[pendingString] = StringResult(r, g.version, records);
            pendingString = {-1, -1};
        }
    });
    return cells;
}

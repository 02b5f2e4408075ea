/*
 * Draws the next code or document number from what the tables already hold, and moves drafts off a
 * number that several operators share. A draw looks up the largest stored value and adds one, so a
 * number just drawn can be drawn again until a row carrying it is stored. GetNewDocNoForDate
 * serves both new documents and ResolveDraftDocNo, which calls it inside its own transaction.
 * Goods codes are proposed by ProposedGoodsSn and tested against the class prefix before they are
 * handed out. Unreadable stored codes, bad dates and used-up ranges surface as EDbError.
 */
#include "Numbering.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "PaymentLog.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>

namespace {

constexpr int kLastSerial = 99999;
constexpr int kClassCodeLimit = 16; // no class below a code this long

// Codes are digit strings; a stored code that is not one stops the caller.
qint64 CodeValue(const QString& code)
{
    bool ok = false;
    const qint64 v = code.trimmed().toLongLong(&ok);
    if (!ok)
        throw EDbError(QStringLiteral("'%1' is not a valid integer value").arg(code));
    return v;
}

// An empty text means the column holds no code yet; "100007" gives "100008".
QString NextCode(const QString& largest)
{
    return largest.isEmpty() ? QStringLiteral("100001") : QString::number(CodeValue(largest) + 1);
}

QDate DocDate(const QString& text)
{
    // Only the part before the first space is read. A part that is not a number converts to 0,
    // which QDate rejects as a month or day, so such texts end in the exception below.
    const QStringList parts = text.section(u' ', 0, 0).split(u'-');
    QDate d;
    if (parts.size() == 3)
        d = QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    if (!d.isValid())
        throw EDbError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

// The like pattern of texts beginning with a stem.
QString StartsWith(const QString& stem) { return stem + QLatin1Char('%'); }

// The texts beginning with a stem that ends in a digit are those from the stem
// up to, not including, the stem with that digit raised by one. The number
// columns compare without case, as like does, so the range matches exactly
// what "like 'stem%'" matched, and the column's index answers it by a seek.
QString AfterStem(const QString& stem)
{
    Q_ASSERT(!stem.isEmpty() && stem.back().isDigit());
    QString after = stem;
    // A final 9 becomes ":", the character right after "9", so the range also holds for days such
    // as the 9th or 19th.
    after.back() = QChar(after.back().unicode() + 1);
    return after;
}

bool HasLedgerDocuments(const QString& prefix)
{
    static const QStringList kPrefixes = {"YF", "FK", "YS", "SK"};
    return kPrefixes.contains(prefix);
}

// Numeric goods codes only: Access's isnumeric on a code column.
const QString kNumericCode = QStringLiteral("g_sn<>'' and g_sn not glob '*[^0-9]*'");

// With the length fixed and digits only, the largest text is also the largest number.
QString LargestGoodsSn(const QString& classPrefix, int length)
{
    return GetSqlValue(QStringLiteral("select max(g_sn) from jxc_goods where length(g_sn)=? and ") + kNumericCode
                           + QStringLiteral(" and g_sn like ?"),
                       {length, StartsWith(classPrefix)});
}

// The goods code after the largest 8-digit code of the class, or the first.
QString NextEightDigitGoodsSn(const QString& classPrefix, const QString& first)
{
    const QString largest = LargestGoodsSn(classPrefix, 8);
    if (largest.isEmpty())
        return first;
    bool ok = false;
    const qint64 v = largest.toLongLong(&ok);
    return ok ? QString::number(v + 1) : first;
}

// Follows the length of the goods code added last in the class, capped at 8 digits. If adding one
// leaves the class, the 8-digit range is tried: for class "1000", "100099" would become "100100",
// so the search moves on to "10000001" or the number after the largest 8-digit code.
QString ProposedGoodsSn(const QString& classPrefix, const QString& first)
{
    const QString latest = GetSqlValue(QStringLiteral("select g_sn from jxc_goods where ") + kNumericCode
                                       + QStringLiteral(" and g_sn like ? order by id desc limit 1"),
                                       {StartsWith(classPrefix)});
    if (latest.isEmpty())
        return NextEightDigitGoodsSn(classPrefix, first);
    const QString largest = LargestGoodsSn(classPrefix, int(std::min<qsizetype>(latest.size(), 8)));
    bool ok = false;
    const qint64 v = largest.toLongLong(&ok);
    // No code of the capped length, as when the latest one is longer than 8 digits, leaves an
    // empty text that fails to convert, and numbering starts at the first code.
    if (!ok || v == 0)
        return first;
    const QString next = QString::number(v + 1);
    return next.startsWith(classPrefix) ? next : NextEightDigitGoodsSn(classPrefix, first);
}

// Header and line tables of the documents whose drafts are renumbered at approval.
struct TDraftTables {
    const char* prefix;
    const char* header;
    const char* lines;
    const char* status;
    const char* date;
};

const TDraftTables kDraftTables[] = {
    {"CJ", "jxc_jhd", "jxc_jhsp", "j_status", "j_jhrq"},
    {"CT", "jxc_thd", "jxc_thsp", "th_status", "th_thrq"},
    {"XS", "jxc_lsxsd", "jxc_lsxssp", "ls_status", "ls_xsrq"},
    {"XT", "jxc_xsthd", "jxc_xsthsp", "th_status", "th_xsrq"},
};

const TDraftTables& DraftTables(const QString& prefix)
{
    for (const TDraftTables& t : kDraftTables)
        if (prefix == QLatin1String(t.prefix))
            return t;
    throw EDbError(QStringLiteral("no draft documents for the prefix ") + prefix);
}

} // namespace

QString GetNextSn(const QString& table, const QString& column)
{
    return NextCode(GetSqlValue(QStringLiteral("select max(%1) as sn from %2").arg(column, table)));
}

QString GetNextCatalogSn(const QString& table, const QString& column)
{
    return NextCode(GetCatalogValue(QStringLiteral("select max(%1) as sn from %2").arg(column, table)));
}

QString GetNewDocNo(const QString& table, const QString& column, const QString& prefix)
{
    return GetNewDocNoForDate(table, column, prefix, TodayText());
}

// A number is the 2-character prefix, 6 date digits and a 5-digit serial. After "XS24010110007"
// comes "XS24010110008".
QString GetNewDocNoForDate(const QString& table, const QString& column, const QString& prefix, const QString& date)
{
    const QDate day = DocDate(date);
    const QString stem = prefix + day.toString(QStringLiteral("yyMMdd"));
    QString largest = GetSqlValue(
        QStringLiteral("select max(%1) as sn from %2 where %1>=? and %1<?").arg(column, table), {stem, AfterStem(stem)});
    // A number may exist in the ledger or the payment log without being in the document's own
    // table, so the largest of the sources counts. They share one stem, which makes the text
    // comparison a comparison of serials.
    if (HasLedgerDocuments(prefix)) {
        const QString registered = GetSqlValue(
            QStringLiteral("select max(gl_djh) as sn from jxc_ysyfk_dj where gl_djh>=? and gl_djh<?"), {stem, AfterStem(stem)});
        if (!registered.isEmpty() && largest < registered)
            largest = registered;
    }
    if (prefix == QLatin1String("XS")) {
        const QString paid = LargestPaidOrderNo(stem);
        if (!paid.isEmpty() && largest < paid)
            largest = paid;
    }
    // An empty or shorter text has no full serial to continue from, so the day starts at 10001.
    if (largest.size() <= 12)
        return stem + QStringLiteral("10001");
    // Position 8 assumes a two-character prefix. The floor of 10000 lifts lower stored serials, so
    // the result has five digits.
    const qint64 serial = std::max<qint64>(CodeValue(largest.mid(8, 5)), 10000) + 1;
    if (serial > kLastSerial)
        throw EDbError(prefix + QStringLiteral("单据在") + day.toString(QStringLiteral("yyyy-MM-dd"))
                       + QStringLiteral("的单据号已用完（流水号已到99999），请换一个日期！"));
    return stem + QString::number(serial);
}

bool IsDocNoTakenByOthers(const QString& table, const QString& column, const QString& number)
{
    // Rows of the number not staged by this login on this seat.
    return GetSqlValue(QStringLiteral("select count(*)-coalesce(sum(case when %1 then 1 else 0 end),0) from %2 where %3=?")
                           .arg(OwnRow(), table, column),
                       {Comm::OperatorName, number})
               .toInt()
        > 0;
}

bool IsDocNoOfDate(const QString& number, const QString& prefix, const QString& date)
{
    // The date is parsed only for a 13-character number; a shorter or longer one gives false
    // without testing the date.
    return number.size() == 13 && number.startsWith(prefix + DocDate(date).toString(QStringLiteral("yyMMdd")));
}

QString GetNextGoodsSn(const QString& classPrefix)
{
    // Pads the class to seven digits and ends with 1: "1000" gives "10000001".
    const QString first = QString(classPrefix + QStringLiteral("000000")).left(7) + u'1';
    const QString next = ProposedGoodsSn(classPrefix, first);
    if (!next.startsWith(classPrefix))
        throw EDbError(QStringLiteral("类别号") + classPrefix
                       + QStringLiteral("下的商品编号已用完，请手工输入商品编号！"));
    return next;
}

QString GetNextClassSn(const QString& key)
{
    const QString parentKey = GetSqlValue(QStringLiteral("select gc_pid from jxc_goodsclass where gc_key=?"), {key});
    // Rows whose parent key is "1" are the top level, with codes from 1000 to 9999.
    if (parentKey == QLatin1String("1")) {
        const QString largest =
            GetSqlValue(QStringLiteral("select max(gc_sn) as gcsn from jxc_goodsclass where length(gc_sn)=4"));
        if (largest.isEmpty())
            return QStringLiteral("1000");
        const qint64 next = CodeValue(largest) + 1;
        if (next > 9999)
            throw EDbError(QStringLiteral("一级类别的编号已用完（已到9999），不能再增加一级类别！"));
        return QString::number(next);
    }
    const QString parentSn = GetSqlValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_key=?"), {parentKey});
    // Codes grow 4, 7, 10, 13, 16 digits, so a 16-digit parent is the deepest level and takes no
    // children.
    if (parentSn.size() >= kClassCodeLimit)
        throw EDbError(QStringLiteral("该类别层数已到底层，不能添加下级类别！"));
    const QString largest =
        GetSqlValue(QStringLiteral("select max(gc_sn) as gcsn from jxc_goodsclass where gc_sn like ? and length(gc_sn)=?"),
                    {StartsWith(parentSn), parentSn.size() + 3});
    if (largest.isEmpty())
        return parentSn + QStringLiteral("100");
    // Only the last three digits count up: under "1000", "1000104" is followed by "1000105".
    // Stopping at 999 keeps the code at its level's length.
    const qint64 next = CodeValue(largest.right(3)) + 1;
    if (next > 999)
        throw EDbError(QStringLiteral("类别") + parentSn
                       + QStringLiteral("的下级类别编号已用完（已到999），不能再增加下级类别！"));
    return largest.chopped(3) + QString::number(next);
}

void ResolveDraftDocNo(const QString& number, const QString& prefix)
{
    const TDraftTables& t = DraftTables(prefix);
    const QString header = QLatin1String(t.header);
    const QString lines = QLatin1String(t.lines);
    const QString status = QLatin1String(t.status);
    // The test and the renumbering share one write transaction.
    TTransaction tx;
    // A single header with the number has no rival, and nothing has been written yet, so there is
    // nothing to commit.
    if (GetSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(header), {number}) == QLatin1String("1"))
        return;
    const QString approvedBy = GetSqlValue(
        QStringLiteral("select a_name from %1 where %2=1 and gl_djh=? order by id desc limit 1").arg(header, status),
        {number});
    // The approved document keeps the number. Its operator's leftover draft headers under that
    // number are deleted, and if no other draft remains the work is done.
    if (!approvedBy.isEmpty()) {
        ExecSqlText(QStringLiteral("delete from %1 where %2=0 and gl_djh=? and a_name=?").arg(header, status),
                    {number, approvedBy});
        if (GetSqlValue(QStringLiteral("select count(*) from %1 where %2=0 and gl_djh=?").arg(header, status), {number})
            == QLatin1String("0")) {
            tx.Commit();
            return;
        }
    }

    TQuery& holders = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
    OpenQuery(holders,
              QStringLiteral("select a_name,min(id) as rid from %1 where %2=0 and gl_djh=? group by a_name order by a_name")
                  .arg(header, status),
              {number});
    // One holder keeps the number: the approved document if there is one, otherwise the first
    // operator by name. With drafts of A, B and C and nothing approved, A stays while B and C are
    // renumbered.
    bool keeperSeen = !approvedBy.isEmpty();
    for (holders.First(); !holders.Eof(); holders.Next()) {
        if (!keeperSeen) {
            keeperSeen = true;
            continue;
        }
        const QString name = holders.FieldByName(QStringLiteral("a_name")).AsString();
        const QString rid = holders.FieldByName(QStringLiteral("rid")).AsString();
        // The new number is drawn for the draft's own date, not today's.
        const QString date =
            GetSqlValue(QStringLiteral("select %1 from %2 where id=?").arg(QLatin1String(t.date), header), {rid}).left(10);
        // The draw reads the lines table, so a holder's lines have to be renumbered before the
        // next holder's turn for that draw to see the number as used.
        const QString renumbered = GetNewDocNoForDate(lines, QStringLiteral("gl_djh"), prefix, date);
        ExecSqlText(QStringLiteral("update %1 set gl_djh=? where id=?").arg(header), {renumbered, rid});
        ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=? and a_name=?").arg(lines),
                    {renumbered, number, name});
        // The operator's oldest header was just renumbered and survives; further drafts of the
        // same operator under the old number are removed.
        ExecSqlText(QStringLiteral("delete from %1 where %2=0 and gl_djh=? and a_name=? and id<>?").arg(header, status),
                    {number, name, rid});
    }
    holders.Close();
    tx.Commit();
}

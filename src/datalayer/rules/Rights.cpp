/*
 * Answers rights questions from strings of role flags, replaces punctuation in typed text, reads
 * switch texts, writes the log and clears scratch rows. HasRight and OperatorHasRight fetch one
 * module column of a role through RightColumn and let RightAt test a single position in it. The
 * functions tied to the logged-in operator take the name or role number from Comm, so Comm must be
 * filled first.
 */
#include "Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QChar>
#include <QDateTime>
#include <QLatin1String>

namespace {

const QStringList kRightColumns = {"cggl", "xsgl", "kcgl", "tjgl", "wlzk", "rcgl", "qtcz"};

// The column name is spliced into the statement, so only the module columns pass.
const QString& RightColumn(const QString& column)
{
    if (!kRightColumns.contains(column))
        throw EDbError(QStringLiteral("no such rights column: ") + column);
    return column;
}

// With "101", n = 1 and 3 give true; 2, 0 and 4 give false, the last two without reading the text.
bool RightAt(const QString& rights, int n) { return n >= 1 && n <= rights.size() && rights.at(n - 1) == u'1'; }

QString Sanitised(const QString& text, bool arithmetic)
{
    QString out;
    // Each character yields at most one, so the input's length is enough room.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\'': out += u'‘'; break;
        case u'?': out += u'？'; break;
        case u'%': out += u'％'; break;
        case u'!': out += u'！'; break;
        case u'$': out += u'￥'; break;
        case u'&': out += u'＆'; break;
        case u',': out += u'，'; break;
        case u'@': out += u'＠'; break;
        case u'~': out += u'～'; break;
        case u'"': out += u'“'; break;
        case u'^':
        case u'`': break;
        case u'(': out += arithmetic ? u'（' : c; break;
        case u')': out += arithmetic ? u'）' : c; break;
        case u'+': out += arithmetic ? u'＋' : c; break;
        case u'-': out += arithmetic ? u'－' : c; break;
        case u'/': out += arithmetic ? u'／' : c; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

bool HasRight(const QString& column, int n)
{
    return RightAt(GetSqlValue(QStringLiteral("select ") + RightColumn(column) + QStringLiteral(" from jxc_role where r_sn=?"),
                               {Comm::OperatorRoleSn}),
                   n);
}

bool OperatorHasRight(const QString& column, int n, const QString& operatorName)
{
    return RightAt(GetSqlValue(QStringLiteral("select a.") + RightColumn(column)
                                   + QStringLiteral(" from jxc_role a,jxc_admin b where a.r_sn=b.r_sn and b.a_name=?"),
                               {operatorName}),
                   n);
}

void WriteLog(const QString& note)
{
    // The condition matches no row, so the query opens with the table's columns but no data, ready
    // for Append.
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_log where 1>2"));
    q.Append();
    q.FieldByName(QStringLiteral("log_time")) = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    q.FieldByName(QStringLiteral("a_name")) = Comm::OperatorName;
    q.FieldByName(QStringLiteral("log_note")) = note;
    q.Post();
    q.Close();
}

QString SafeSqlText(const QString& text) { return Sanitised(text, true); }

QString SafeNameText(const QString& text) { return Sanitised(text, false); }

// The empty test is the one difference from IsNotFalseText; other texts, "false" in lower case
// included, count as on.
bool IsTrueText(const QString& text) { return !text.isEmpty() && IsNotFalseText(text); }

bool IsNotFalseText(const QString& text) { return text != QLatin1String("0") && text != QLatin1String("False"); }

int TotalDecimals() { return IsTrueText(Comm::Param_cs_zjews) ? Comm::Param_cs_jews.toInt() : Comm::PriceDecimals; }

int PosAfterNth(const QString& what, const QString& text, int n)
{
    // An empty text would be found at every step, so it is answered here.
    if (what.isEmpty())
        return 0;
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const int at = text.indexOf(what, sum);
        if (at < 0)
            break;
        // One past the match is both its 1-based position and the next start, so overlapping
        // matches count: "aa" in "aaa" with n = 2 gives 2.
        sum = at + 1;
    }
    return sum;
}

void ClearOperatorTemp()
{
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where ") + OwnRow(), {Comm::OperatorName});
    ExecSqlText(QStringLiteral("delete from jxc_scjgdpltmp where ") + OwnRow(), {Comm::OperatorName});
}

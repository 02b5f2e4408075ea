/*
 * Checks each sheet row of a bill's materials, keeps the verdicts in jxc_tempspxf, and later turns
 * the accepted rows into bill lines. StageBillRows must run first, because ImportBillRows never
 * looks at the sheet and takes only the operator's scratch rows. The counts that staging returns
 * are handed on to ImportBillRows, which adds the bill writer's refusals to them, and
 * BillImportSummary then puts the final figures into words.
 */
#include "BillImport.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QSet>
#include <QVariant>

namespace {

struct TStaged {
    QVariant qty; // NULL when the cell is empty or no number
    int status = 0;
    QString note = QStringLiteral("可顺利导入");
};

// The tests in their order; each one that applies replaces the one before.
TStaged StageRow(const QString& code, const QString& qtyCell, const QString& billKey)
{
    TStaged s;
    // Each call overwrites the last reason, so an unknown code with the quantity "abc" ends with
    // the note about the quantity, not the one about the goods.
    const auto refuse = [&s](const char* why) {
        s.status = 2;
        s.note = QString::fromUtf8(why);
    };
    if (!GetSqlValue(QStringLiteral("select pl_gsn from jxc_plxx where g_sn=? and pl_gsn=? limit 1"), {billKey, code})
             .isEmpty())
        refuse("该配料已存在");
    // The bill writer refuses a product as its own material: the review says so beforehand.
    if (code.compare(billKey, Qt::CaseInsensitive) == 0)
        refuse("商品不能作为自身的配料");
    if (GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"), {code}).isEmpty())
        refuse("商品不存在");
    double qty = 0;
    const TNumberCell read = ReadImportNumber(qtyCell, qty);
    if (qtyCell.isEmpty())
        refuse("数量不能为空");
    else if (read == TNumberCell::OutOfRange)
        refuse("数量超出允许范围");
    else if (read != TNumberCell::Number)
        refuse("数量不是数字");
    else if (qty <= 0)
        refuse("数量不能为零或负数");
    // The quantity is kept apart from the verdict: a row refused for -3 still shows that figure in
    // the review.
    if (!qtyCell.isEmpty() && ImportNumber(qtyCell, qty))
        s.qty = qty;
    return s;
}

} // namespace

TBillImportCounts StageBillRows(const TSheetRows& sheet, const QString& billKey)
{
    TTransaction tx;
    ClearOperatorTemp();
    TBillImportCounts counts;
    counts.total = sheet.RowCount();
    QSet<QString> importable; // materials of the rows above that will be imported
    for (int r = 0; r < sheet.RowCount(); ++r) {
        const QString code = sheet.CellAt(r, 0).trimmed();
        TStaged s = StageRow(code, sheet.CellAt(r, 1).trimmed(), billKey);
        // An unreadable cell overrides the tests above, which saw only its text, and the quantity
        // read from it is dropped. This precedes the duplicate test, so such a row never claims
        // its code.
        const QString unreadable = sheet.UnreadableReasonAt(r, {0, 1});
        if (!unreadable.isEmpty()) {
            s.status = 2;
            s.note = unreadable;
            s.qty = QVariant();
        }
        // A bill holds a material once: a later row of the same one is refused, as the bill writer would.
        if (s.status == 0 && importable.contains(code)) {
            s.status = 2;
            s.note = QStringLiteral("该配料在前面的行中已有");
        }
        // Only accepted rows claim their code: if the first row of a material has quantity 0 and a
        // later one 5, the later row can still be imported.
        if (s.status == 0)
            importable.insert(code);
        if (s.status == 2)
            ++counts.refused;
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,ts_dzl,ts_note,a_name,a_seat) values (?,?,?,?,?,seat())"),
                    {code, s.qty, s.status, s.note, Comm::OperatorName});
    }
    tx.Commit();
    return counts;
}

QString StagedBillRowsSql()
{
    // The left join keeps rows whose code matches no goods, with the goods columns NULL, so that
    // refused rows appear too.
    return QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a left join jxc_goods b "
                          "on a.g_sn=b.g_sn where ") + OwnRow(QStringLiteral("a")) + QStringLiteral(" order by a.id");
}

TBillImportCounts ImportBillRows(const QString& billKey, const QString& warehouseSn, TBillImportCounts counts)
{
    TQuery& rows = OpenSelect(QStringLiteral("select g_sn,ts_sl from jxc_tempspxf where ts_dzl=0 and ") + OwnRow() + QStringLiteral(" order by id"),
                              {Comm::OperatorName});
    struct TRow {
        QString code;
        double qty;
    };
    // The rows are copied out and the query closed before the first line is added, so no read of
    // the scratch table is open during the writes.
    std::vector<TRow> importable;
    for (rows.First(); !rows.Eof(); rows.Next())
        importable.push_back({rows.Fields(0).AsString(), rows.Fields(1).AsFloat()});
    rows.Close();
    // A non-empty answer from AddBillLine counts as a refusal. With 10 rows read, 3 refused in
    // staging and 1 here, refused becomes 4 and the summary reports 6 imported.
    for (const TRow& r : importable)
        if (!AddBillLine(billKey, QString(), r.code, r.qty, warehouseSn).isEmpty())
            ++counts.refused;
    ClearOperatorTemp();
    return counts;
}

QString BillImportSummary(const TBillImportCounts& c)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("导入完毕") + gap + QStringLiteral("共") + QString::number(c.total) + QStringLiteral("条记录") + gap +
           QStringLiteral("成功导入") + QString::number(c.total - c.refused) + QStringLiteral("条") + gap +
           QStringLiteral("失败") + QString::number(c.refused) + QStringLiteral("条");
}

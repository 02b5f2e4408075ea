/*
 * Turns the rows of an imported sheet into document lines in two steps. StageImportRows passes
 * each row through CheckImportRow and stores it with its status and reason, refused ones included,
 * so that they can be reviewed. ImportStagedLines then moves the rows with status 0 or 1 into the
 * document and empties the staging. Status 0 is in order, 1 is a goods name that differs from the
 * master record but still imports, and 2 is refused.
 */
#include "DocumentLineImport.h"
#include "documents/DocumentBook.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"

namespace {

// A later refusal replaces the earlier reason, so the order of the checks below decides what the
// operator reads.
void Refuse(TImportedLine& line, const QString& why)
{
    line.status = 2;
    line.statusText = why;
}

// A sheet's number cell the books cannot take: "单价不是数字", "数量超出允许范围".
QString NumberRefusal(const QString& caption, TNumberCell cell)
{
    return caption + (cell == TNumberCell::OutOfRange ? QStringLiteral("超出允许范围") : QStringLiteral("不是数字"));
}

} // namespace

TImportedLine CheckImportRow(const TImportCells& cells, const TLineImportColumns& columns)
{
    const QString& qty = cells.qty;
    TImportedLine line;
    line.goodsSn = cells.code.trimmed();
    line.note = cells.note.trimmed();
    line.statusText = QStringLiteral("可顺利导入");
    TQuery& g = OpenSelect(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {line.goodsSn});
    const bool found = !g.IsEmpty();
    const QString masterName = found ? g.Fields(0).AsString() : QString();
    g.Close();
    if (found && masterName != cells.name.trimmed()) {
        line.status = 1;
        line.statusText = QStringLiteral("商品名称和编号不一致");
    }
    if (!found)
        Refuse(line, QStringLiteral("商品不存在"));
    // The pseudo goods balances a document's total; as a line it would post a profit from nothing.
    if (found && line.goodsSn.compare(kPseudoGoodsSn, Qt::CaseInsensitive) == 0)
        Refuse(line, QStringLiteral("优惠商品不能导入"));
    if (qty.trimmed().isEmpty())
        Refuse(line, QStringLiteral("数量不能为空"));
    const TNumberCell priceCell = ReadImportNumber(cells.price, line.price);
    const TNumberCell qtyCell = ReadImportNumber(qty, line.qty);
    const bool priceOk = priceCell == TNumberCell::Number;
    const bool qtyOk = qtyCell == TNumberCell::Number;
    // Converted first, so the quantity that is tested, priced and stored is the one HeldQty
    // returns.
    if (qtyOk)
        line.qty = HeldQty(line.qty);
    if (!qty.trimmed().isEmpty() && qtyOk && line.qty <= 0)
        Refuse(line, QStringLiteral("数量不能为零或负数"));
    if (columns.refuseNegativePrice && priceOk && line.price < 0)
        Refuse(line, QStringLiteral("单价不能为负数"));
    if (!priceOk)
        Refuse(line, NumberRefusal(QStringLiteral("单价"), priceCell));
    if (!qtyOk)
        Refuse(line, NumberRefusal(QStringLiteral("数量"), qtyCell));
    // A negative column index means the sheet has no discount column. With one, 3 at 10 and rate
    // 0.8 give 24.
    if (columns.rate < 0) {
        line.amount = LineAmount(line.qty, line.price);
    } else {
        double rate = 0;
        if (ReadImportNumber(cells.rate, rate) == TNumberCell::OutOfRange)
            Refuse(line, NumberRefusal(QStringLiteral("折扣"), TNumberCell::OutOfRange));
        line.rate = ImportDiscountRate(cells.rate);
        line.amount = line.qty * line.price * line.rate;
    }
    // Refused rows are staged too, so an amount outside the range is replaced by 0.
    if (!FitsBooks(line.amount)) {
        Refuse(line, QStringLiteral("金额超出允许范围"));
        line.amount = 0;
    }
    return line;
}

// Clearing the operator's staging rows and filling them again form one transaction, so the review
// never mixes two sheets.
int StageImportRows(const TSheetRows& rows, const TLineImportColumns& c,
                    const std::function<double(const QString& goodsSn)>& cost)
{
    TTransaction tx;
    ClearOperatorTemp();
    int refused = 0;
    for (int r = 0; r < rows.RowCount(); ++r) {
        TImportedLine line = CheckImportRow(
            {rows.CellAt(r, c.code), rows.CellAt(r, c.name), rows.CellAt(r, c.price), rows.CellAt(r, c.qty),
             rows.CellAt(r, c.note), c.rate < 0 ? QString() : rows.CellAt(r, c.rate)},
            c);
        // A cell that cannot be read refuses its row, whatever the others hold.
        const QString unreadable = rows.UnreadableReasonAt(r, {c.code, c.name, c.price, c.qty, c.note, c.rate});
        if (!unreadable.isEmpty())
            Refuse(line, unreadable);
        // Counted only here, after the last check that can refuse the row.
        refused += line.status == 2 ? 1 : 0;
        // Refused rows are not priced, and without a cost function the cost is 0.
        const double unitCost = line.status != 2 && cost ? cost(line.goodsSn) : 0;
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,ghs_sn,a_name,a_seat,"
                                   "t_ph,ts_cbj,ts_zcb) values (?,?,?,?,?,?,?,?,seat(),?,?,?)"),
                    {line.goodsSn, line.price, line.qty, line.amount, line.rate, line.statusText,
                     QString::number(line.status), Comm::OperatorName, line.note.left(64), unitCost,
                     unitCost * line.qty});
    }
    tx.Commit();
    return refused;
}

// The period is checked before a number is settled. New lines and the emptied staging commit
// together, so imported rows are not left behind to be imported again. The number returned may
// differ from the one passed in.
QString ImportStagedLines(const TDocumentKind& kind, const QString& number, const QString& date)
{
    TTransaction tx;
    RefuseClosedPeriod(date);
    const QString inForce = KeepNumberOwn(kind, number, date);
    InsertStagedLines(kind, inForce, QStringLiteral("and (ghs_sn='0' or ghs_sn='1')"));
    ClearOperatorTemp();
    tx.Commit();
    return inForce;
}

// With 10 rows and 3 refused it reports 7 imported.
QString LineImportSummary(int rows, int refused)
{
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(rows) + QStringLiteral("条记录\r\n\r\n成功导入")
        + QString::number(rows - refused) + QStringLiteral("条\r\n\r\n失败") + QString::number(refused)
        + QStringLiteral("条\r\n\r\n重复的商品不能导入！");
}

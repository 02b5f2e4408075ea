/*
 * Takes transfer lines from a sheet in two steps, each in its own transaction. StageTransferRows
 * checks each row and stores it with a status and a text in the operator's temporary rows.
 * ImportTransferLines then turns the rows with status 0 or 1 into priced lines of a transfer and
 * empties the staging. Between the steps the data lives only in jxc_tempspxf, so the status
 * written by the first is what the second relies on.
 */
#include "TransferImport.h"
#include "StockKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/DocumentBook.h"
#include <vector>

namespace {

// The verdict on one row; status is stored as text in ghs_sn and text in ts_note.
struct TStagedRow {
    int status = 0;
    QString text;
};

// The checks of one row, later texts overriding earlier ones as the design has them.
TStagedRow CheckRow(const QString& code, const QString& name, const QString& unit, const QString& spec,
                    const QString& qty)
{
    TStagedRow r{0, QStringLiteral("可顺利导入")};
    TQuery& goods = OpenSelect(QStringLiteral("select g_name,dw_name,gg_name from jxc_goods where g_sn=?"), {code});
    const bool found = !goods.IsEmpty();
    if (found) {
        // Each mismatch replaces the one before, so a row with both a wrong unit and a wrong name
        // reports the name. All three are warnings and leave the row importable.
        if (unit != goods.FieldByName(QStringLiteral("dw_name")).AsString())
            r = {1, QStringLiteral("单位不一致")};
        if (spec != goods.FieldByName(QStringLiteral("gg_name")).AsString())
            r = {1, QStringLiteral("规格型号位不一致")};
        if (name != goods.FieldByName(QStringLiteral("g_name")).AsString())
            r = {1, QStringLiteral("商品名称和编号不一致")};
    }
    goods.Close();
    double q = 0;
    const TNumberCell read = ReadImportNumber(qty, q);
    // The test for zero or less uses the held quantity, the same value that is staged later, so a
    // quantity that becomes zero there is refused.
    q = HeldQty(q);
    // Refusals come after the warnings so that status 1 can never replace status 2. For missing
    // goods with an empty quantity the text about the quantity wins.
    if (!found)
        r = {2, QStringLiteral("商品不存在")};
    if (qty.isEmpty())
        r = {2, QStringLiteral("数量不能为空")};
    else if (read == TNumberCell::OutOfRange)
        r = {2, QStringLiteral("数量超出允许范围")};
    else if (read != TNumberCell::Number)
        r = {2, QStringLiteral("数量不是有效的数字")};
    else if (q <= 0)
        r = {2, QStringLiteral("数量不能为零或负数")};
    return r;
}

} // namespace

int StageTransferRows(const TSheetRows& rows)
{
    TTransaction tx;
    ClearOperatorTemp();
    int refused = 0;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const QString code = rows.CellAt(i, 0).trimmed();
        // Column 4 is left out because nothing is read from it.
        const QString name = rows.CellAt(i, 1).trimmed();
        // A cell that cannot be read is never taken for an empty one: it refuses its row.
        const QString unreadable = rows.UnreadableReasonAt(i, {0, 1, 2, 3, 5});
        if ((code.isEmpty() || name.isEmpty()) && unreadable.isEmpty())
            continue;
        const QString qty = rows.CellAt(i, 5).trimmed();
        TStagedRow r = CheckRow(code, name, rows.CellAt(i, 2).trimmed(), rows.CellAt(i, 3).trimmed(), qty);
        // Set after CheckRow so that the reason replaces whatever was concluded from the cell's
        // contents.
        if (!unreadable.isEmpty())
            r = {2, unreadable};
        refused += r.status == 2 ? 1 : 0;
        double q = 0;
        // A quantity that is no number is staged as null. CheckRow has given such a row status 2,
        // so the null never reaches ImportTransferLines.
        const bool number = !qty.isEmpty() && ReadImportNumber(qty, q) == TNumberCell::Number;
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,ghs_sn,ts_note,a_name,a_seat) "
                                   "values (?,?,?,?,?,seat())"),
                    {code, number ? QVariant(HeldQty(q)) : QVariant(), QString::number(r.status), r.text,
                     Comm::OperatorName});
    }
    tx.Commit();
    return refused;
}

TStagedImport ImportTransferLines(const QString& number, const QString& date, const QString& warehouseSn)
{
    TTransaction tx;
    RefuseClosedPeriod(date);
    // The number may come back changed, so lines and result use inForce and not the number passed
    // in.
    const QString inForce = KeepNumberOwn(TransferDocumentKind(), number, date);
    TQuery& staged = OpenSelect(QStringLiteral("select g_sn,ts_sl from jxc_tempspxf where %1 and "
                                               "(ghs_sn='0' or ghs_sn='1') order by id")
                                    .arg(OwnRow()),
                                {Comm::OperatorName});
    struct TLine {
        QString goodsSn;
        double qty;
    };
    // The staged rows are copied and the query closed before prices are looked up and lines
    // inserted.
    std::vector<TLine> lines;
    for (staged.First(); !staged.Eof(); staged.Next())
        lines.push_back({staged.FieldByName(QStringLiteral("g_sn")).AsString(),
                         staged.FieldByName(QStringLiteral("ts_sl")).AsFloat()});
    staged.Close();
    const bool bySale = TransferPricedBySale();
    for (const TLine& l : lines) {
        const double price = TransferPrice(l.goodsSn, warehouseSn, date);
        const double sale = GoodsSalePrice(l.goodsSn);
        // Both prices are stored on the line; bySale only decides which of them the amount is
        // computed from.
        ExecSqlText(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name,a_seat) "
                                   "values (?,?,?,?,?,?,?,seat())"),
                    {inForce, l.goodsSn, l.qty, price, sale, LineAmount(l.qty, bySale ? sale : price),
                     Comm::OperatorName});
    }
    // Must be counted before ClearOperatorTemp, or staged would be 0. The count includes refused
    // rows.
    const TStagedImport imported{inForce, StagedRowCount(), int(lines.size())};
    ClearOperatorTemp();
    tx.Commit();
    return imported;
}

int StagedRowCount()
{
    return GetSqlValue(QStringLiteral("select count(*) from jxc_tempspxf where ") + OwnRow(), {Comm::OperatorName}).toInt();
}

QString TransferImportSummary(const TStagedImport& imported)
{
    // The failures are the difference: 10 staged and 8 written report 2.
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(imported.staged)
        + QStringLiteral("条记录\r\n\r\n成功导入") + QString::number(imported.written) + QStringLiteral("条\r\n\r\n失败")
        + QString::number(imported.staged - imported.written) + QStringLiteral("条");
}

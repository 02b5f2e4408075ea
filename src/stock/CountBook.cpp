/*
 * Puts goods on a stock count, either one scanned code at a time or from a workbook in two stages.
 * StageCountRows judges the sheet's rows and stores each with its verdict in jxc_tempspxf;
 * ImportCountLines later turns those with status 0 into lines of jxc_kcpdsp. Both ways apply
 * CountRefusal. KeepNumberOwn may put another number in force, so callers must go on with the
 * number returned.
 */
#include "CountBook.h"
#include "CountKinds.h"
#include "TransferImport.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/sql/Transaction.h"
#include "documents/DocumentBook.h"
#include <QSet>

namespace {

const QString kOnCount = QStringLiteral("该商品已经存在，不能重复盘点！");
const QString kNotInWarehouse = QStringLiteral("当前仓库中不存在该商品");

struct TStagedRow {
    int status = 0;
    QString text;
};

// The checks of one row, later ones overriding earlier ones; a goods counted
// already (on the count or higher in the sheet) is refused as the barcode
// entry and the picker refuse it.
TStagedRow CheckRow(const QString& code, const QString& qty, const QString& number, const QString& warehouseSn,
                    const QSet<QString>& staged)
{
    // The quantity tests form one chain and the goods tests a second that may overwrite it: a
    // quantity of -5 with an unknown code ends with the text about the code.
    TStagedRow r{0, QStringLiteral("可顺利导入")};
    double q = 0;
    const TNumberCell read = ReadImportNumber(qty, q);
    // The sign is tested on the value HeldQty gives, the same conversion StageCountRows applies
    // before storing.
    q = HeldQty(q);
    if (qty.isEmpty())
        r = {2, QStringLiteral("数量不能为空")};
    else if (read == TNumberCell::OutOfRange)
        r = {2, QStringLiteral("数量超出允许范围")};
    else if (read != TNumberCell::Number)
        r = {2, QStringLiteral("数量不是有效的数字")};
    else if (q < 0)
        r = {2, QStringLiteral("数量不能为负数")};
    if (GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"), {code}).isEmpty())
        r = {2, QStringLiteral("商品编号不正确")};
    else if (!ReadBookStock(code, warehouseSn).exists)
        r = {2, kNotInWarehouse};
    else if (r.status == 0 && (staged.contains(code) || !CountRefusal(code, number, warehouseSn).isEmpty()))
        r = {2, kOnCount};
    return r;
}

} // namespace

QString CountRefusal(const QString& goodsSn, const QString& number, const QString& warehouseSn)
{
    // This test comes first, so goods already on the count get that message even when their stock
    // row is gone.
    if (!GetSqlValue(QStringLiteral("select id from jxc_kcpdsp where g_sn=? and gl_djh=? limit 1"), {goodsSn, number})
             .isEmpty())
        return kOnCount;
    if (!ReadBookStock(goodsSn, warehouseSn).exists)
        return kNotInWarehouse;
    return QString();
}

TCountScan AddCountedGoods(const QString& code, const QString& number, const QString& date, const QString& warehouseSn)
{
    TTransaction tx;
    // One text may be the code of one goods and the barcode of another; the ordering makes the
    // choice between them repeatable.
    const QString goods =
        GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=? or g_sptm=? order by g_sn"), {code, code});
    if (goods.isEmpty())
        return {number, QStringLiteral("没有找到与该条码匹配的商品，请检查！")};
    if (const QString refusal = CountRefusal(goods, number, warehouseSn); !refusal.isEmpty())
        return {number, refusal};
    const TBookStock book = ReadBookStock(goods, warehouseSn);
    const QString inForce = KeepNumberOwn(StockCountDocumentKind(), number, date);
    // The counted quantity starts equal to the book quantity, so the amount is a plain 0: a book
    // stock of 12 gives pd_sl 12 and kc_sl 12, a difference of none.
    ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,pd_sl,kc_sl,pd_dj,pd_zje,g_sn,a_name,a_seat) "
                               "values (?,?,?,?,0,?,?,seat())"),
                {inForce, book.qty, book.qty, book.cost, goods, Comm::OperatorName});
    tx.Commit();
    return {inForce, QString()};
}

int StageCountRows(const TSheetRows& rows, const QString& number, const QString& warehouseSn)
{
    TTransaction tx;
    ClearOperatorTemp();
    int refused = 0;
    QSet<QString> staged;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const QString qty = rows.CellAt(i, 0).trimmed();
        const QString code = rows.CellAt(i, 1).trimmed();
        const QString unreadable = rows.UnreadableReasonAt(i, {0, 1});
        // A row whose cells came out empty because they were unreadable is not blank: it is staged
        // with its reason.
        if (qty.isEmpty() && code.isEmpty() && unreadable.isEmpty())
            continue;
        TStagedRow r = CheckRow(code, qty, number, warehouseSn, staged);
        if (!unreadable.isEmpty())
            r = {2, unreadable};
        // Only importable rows are remembered. If goods A appears with "x" and again with 5, the
        // first row is refused and the second still importable; a third row with A is then a
        // duplicate.
        if (r.status == 0)
            staged.insert(code);
        refused += r.status == 2 ? 1 : 0;
        double q = 0;
        // Read again because CheckRow keeps its number to itself. Text that is no number is stored
        // as null, not as 0.
        const bool isNumber = !qty.isEmpty() && ReadImportNumber(qty, q) == TNumberCell::Number;
        const TBookStock book = ReadBookStock(code, warehouseSn);
        // The staging columns are borrowed: ts_dj holds the cost, ts_zje the book quantity and
        // ghs_sn the status. ImportCountLines reads them back by the same assignment, so the two
        // must change together.
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,ghs_sn,a_name,a_seat) "
                                   "values (?,?,?,?,1,?,?,?,seat())"),
                    {code, book.cost, isNumber ? QVariant(HeldQty(q)) : QVariant(), book.qty, r.text,
                     QString::number(r.status), Comm::OperatorName});
    }
    tx.Commit();
    return refused;
}

TStagedImport ImportCountLines(const QString& number, const QString& date)
{
    TTransaction tx;
    RefuseClosedPeriod(date);
    const QString inForce = KeepNumberOwn(StockCountDocumentKind(), number, date);
    struct TLine {
        QString goodsSn;
        double counted, book, cost;
    };
    // The lines are collected first because the query also reads jxc_kcpdsp, the table the loop
    // below inserts into; the inner block ends the statement before that.
    std::vector<TLine> lines;
    {
        TStatement st(F_DataModule->ADOConn,
                      QStringLiteral("select g_sn,ts_sl,ts_zje,ts_dj from jxc_tempspxf where %1 and ghs_sn='0' "
                                     "and g_sn not in (select g_sn from jxc_kcpdsp where gl_djh=?) order by id")
                          .arg(OwnRow()));
        st.Bind({Comm::OperatorName, inForce});
        while (st.Step())
            lines.push_back({st.Text(0), st.Text(1).toDouble(), st.Text(2).toDouble(), st.Text(3).toDouble()});
    }
    // Book quantity and cost are those of the staging, not read anew, and CountAmount works from
    // the same figures.
    for (const TLine& l : lines)
        ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name,a_seat,pd_dj,pd_zje) "
                                   "values (?,?,?,?,?,seat(),?,?)"),
                    {inForce, l.goodsSn, l.counted, l.book, Comm::OperatorName, l.cost,
                     CountAmount(l.cost, l.counted, l.book)});
    // StagedRowCount must be taken before ClearOperatorTemp empties the rows it counts.
    const TStagedImport imported{inForce, StagedRowCount(), int(lines.size())};
    ClearOperatorTemp();
    tx.Commit();
    return imported;
}

/*
 * Turns one spreadsheet row into a new goods record, with its cost figures made consistent, and
 * writes it under a typed or automatic code. ImportGoodsRow drives the work: it rejects unreadable
 * cells, has ImportedGoods compute the columns, checks the name, settles the code through
 * WriteNewGoods, and only then extends the unit, model, colour and shelf lists. The run object is
 * shared by successive rows, and its runningCode carries the automatic numbering from one row to
 * the next, so the same object must be passed for the whole import.
 */
#include "GoodsImport.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1String>
#include <QVariant>

namespace {

QString CellRefusal(const QString& caption, bool outOfRange)
{
    return QStringLiteral("导入失败,") + caption + (outOfRange ? QStringLiteral("超出允许范围!") : QStringLiteral("不是数字!"));
}

class TRowCells {
public:
    TRowCells(const TSheetRows& s, int r, const std::map<QString, QString>& m) : sheet(s), row(r), mapping(m) {}

    bool Mapped(const QString& field) const { return mapping.count(field) > 0; }
    QString Raw(const QString& field) const
    {
        const auto it = mapping.find(field);
        return it == mapping.end() ? QString() : sheet.Cell(row, it->second);
    }
    QString Trimmed(const QString& field) const { return Raw(field).trimmed(); }
    // The trimmed cell, NULL when the column is not mapped.
    QVariant OrNull(const QString& field, int length = 0) const
    {
        // NULL means the column is not mapped; a mapped but empty cell gives an empty string. A
        // length of 0 means the text is not cut.
        if (!Mapped(field))
            return QVariant();
        const QString text = Trimmed(field);
        return length > 0 ? text.left(length) : text;
    }
    // A number cell: 0 when empty; records the first cell that is not a number.
    double Number(const QString& field, const QString& caption, QString& refusal) const
    {
        // Only the first refusal is kept, so the order of the calls decides which caption the user
        // sees when several cells are bad.
        double value = 0;
        const TNumberCell read = ReadImportNumber(Raw(field), value);
        if (read != TNumberCell::Number && refusal.isEmpty())
            refusal = CellRefusal(caption, read == TNumberCell::OutOfRange);
        return value;
    }

private:
    // Both the sheet and the mapping are held by reference, so this object must not outlive them.
    const TSheetRows& sheet;
    int row;
    const std::map<QString, QString>& mapping;
};

} // namespace

QString ImportedGoodsCode(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping)
{
    return ImportText(TRowCells(sheet, row, mapping).Raw(QStringLiteral("g_sn")));
}

QString ImportedGoodsName(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping)
{
    return ImportText(TRowCells(sheet, row, mapping).Raw(QStringLiteral("g_name")));
}

// Expects a code of digits only: text that is not a whole number counts as 0 and gives "1", and
// leading zeros are lost, so "0099" gives "100".
QString NextRunningCode(const QString& code) { return QString::number(code.toLongLong() + 1); }

TImportedGoods ImportedGoods(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                             const TGoodsImportClass& goodsClass, const QString& supplierSn)
{
    const TRowCells cells(sheet, row, mapping);
    TImportedGoods g;
    // This refers to the field of the result, so cells.Number records a refusal straight into it.
    // The work goes on after a refusal, and the caller must test the field before using the
    // columns.
    QString& refusal = g.refusal;
    double avg = cells.Number(QStringLiteral("g_pjjj"), QStringLiteral("成本均价"), refusal);
    double total = cells.Number(QStringLiteral("g_hyj"), QStringLiteral("成本总额"), refusal);
    // The opening stock enters the books as the walk keeps running stock.
    const double qty = HeldQty(cells.Number(QStringLiteral("g_kc"), QStringLiteral("期初库存"), refusal));
    // A total with a quantity overrides the average typed in the sheet: total 100 and quantity 8
    // give 12.5. The total itself stays as typed, even where the rounded average times the
    // quantity differs from it slightly.
    double price = cells.Number(QStringLiteral("g_jj"), QStringLiteral("预设进价"), refusal);
    // The average cost follows from the total and the quantity when both are given.
    if (total != 0 && qty != 0)
        avg = RoundTo(total / qty, Comm::PriceDecimals);
    // A tiny quantity makes the average too large to multiply by another.
    if (!FitsEntry(avg) && refusal.isEmpty())
        refusal = CellRefusal(QStringLiteral("成本均价"), true);
    // Average and purchase price stand in for each other when one is 0; if both are 0 they stay
    // so.
    if (avg == 0)
        avg = price;
    if (price == 0)
        price = avg;
    // This must follow the fallback above: a row with only a price of 5 and a quantity of 10 has
    // its average set to 5 first, and so gets a total of 50.
    if (avg != 0 && qty != 0 && total == 0)
        total = qty * avg;
    const QString name = ImportedGoodsName(sheet, row, mapping);
    QVariantMap& c = g.columns;
    c[QStringLiteral("g_name")] = name.left(128);
    c[QStringLiteral("g_jm")] = GetPyCode(cells.Trimmed(QStringLiteral("g_name"))).left(32);
    c[QStringLiteral("g_zhxs")] = 1;
    g.unit = cells.Raw(QStringLiteral("dw_name"));
    c[QStringLiteral("dw_name")] = g.unit;
    c[QStringLiteral("dw_name2")] = g.unit;
    for (const char* column : {"g_jj", "g_scjj", "g_cbj"})
        c[QLatin1String(column)] = price;
    c[QStringLiteral("g_pjjj")] = avg;
    c[QStringLiteral("g_hyj")] = total;
    c[QStringLiteral("g_kc")] = qty;
    const char* prices[][2] = {{"g_sj", "预设售价"}, {"g_sj1", "一级价格"}, {"g_sj2", "二级价格"},
                               {"g_sj3", "三级价格"}, {"g_sj4", "四级价格"}, {"g_sj5", "五级价格"}};
    for (const auto& p : prices)
        c[QLatin1String(p[0])] = cells.Number(QLatin1String(p[0]), QString::fromUtf8(p[1]), refusal);
    // The cast drops the fraction, so 5.9 is kept as 5. An unmapped column is stored as NULL,
    // which differs from the 0 of an empty cell.
    if (cells.Mapped(QStringLiteral("g_zdkc")))
        c[QStringLiteral("g_zdkc")] = qint64(cells.Number(QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), refusal));
    else
        c[QStringLiteral("g_zdkc")] = QVariant();
    c[QStringLiteral("g_sccs")] = cells.OrNull(QStringLiteral("g_sccs"));
    c[QStringLiteral("g_bz")] = cells.OrNull(QStringLiteral("g_bz"));
    c[QStringLiteral("gg_name")] = cells.OrNull(QStringLiteral("gg_name"), 64);
    c[QStringLiteral("color_name")] = cells.OrNull(QStringLiteral("color_name"), 64);
    // Taken from the cut column values, so the lists receive the same 64 characters the goods
    // keeps. A NULL column becomes an empty string, which EnsureListed skips.
    g.spec = c[QStringLiteral("gg_name")].toString();
    g.colour = c[QStringLiteral("color_name")].toString();
    c[QStringLiteral("g_sptm")] = cells.Trimmed(QStringLiteral("g_sptm"));
    // The default shelf applies only when the column is not mapped; a mapped but empty cell leaves
    // the goods without a shelf name.
    g.shelf = cells.Mapped(QStringLiteral("hj_name")) ? cells.Trimmed(QStringLiteral("hj_name")) : QStringLiteral("默认货架");
    c[QStringLiteral("hj_name")] = g.shelf;
    c[QStringLiteral("ghs_sn")] = supplierSn;
    c[QStringLiteral("gc_cid")] = goodsClass.classNumber;
    c[QStringLiteral("gc_sn")] = goodsClass.classSn;
    for (const char* column : {"g_tjsp", "g_cgpl", "g_xspl", "g_jy", "g_tsjf", "g_clxs", "g_tjqx", "g_dxdz", "g_tj",
                               "g_yjlx", "g_tssp", "g_tclb", "g_tc"})
        c[QLatin1String(column)] = 0;
    c[QStringLiteral("g_dzll")] = 1;
    c[QStringLiteral("g_tym")] = QString();
    for (const char* column : {"g_tcje", "g_jgpl", "g_plpl"})
        c[QLatin1String(column)] = QVariant();
    g.stockCost = price;
    return g;
}

namespace {

// Adds a name to its list when the list does not hold it yet.
void EnsureListed(const QString& table, const QString& codeColumn, const QString& nameColumn, const QString& name,
                  const QStringList& extraColumns = {}, const QVariantList& extraValues = {})
{
    // An empty name must stop here: the lookup below takes an empty result to mean "not listed",
    // so it would add another blank entry each time.
    if (name.isEmpty())
        return;
    if (!GetSqlValue(QStringLiteral("select %1 from %2 where %1=? limit 1").arg(nameColumn, table), {name}).isEmpty())
        return;
    // Table and column names go into the SQL text itself and must be fixed names from the code;
    // the values are bound. The placeholders are counted from the columns, so extraColumns and
    // extraValues must be equally long.
    const QStringList columns = QStringList{codeColumn, nameColumn} + extraColumns;
    QVariantList values{GetNextSn(table, codeColumn), name};
    values += extraValues;
    ExecSqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                values);
}

void CompleteLists(const TImportedGoods& g)
{
    EnsureListed(QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"), QStringLiteral("dw_name"), g.unit);
    EnsureListed(QStringLiteral("jxc_ggxh"), QStringLiteral("gg_sn"), QStringLiteral("gg_name"), g.spec);
    EnsureListed(QStringLiteral("jxc_color"), QStringLiteral("color_sn"), QStringLiteral("color_name"), g.colour);
    EnsureListed(QStringLiteral("jxc_hjxx"), QStringLiteral("hj_sn"), QStringLiteral("hj_name"), g.shelf,
                 {QStringLiteral("hj_wz"), QStringLiteral("hj_flag")}, {QStringLiteral("默认位置"), QStringLiteral("0")});
}

TNewGoods NewGoods(const TImportedGoods& g, const QString& code, const TGoodsImportRun& run)
{
    // Built afresh for each code that is tried; between attempts for one row only g_sn differs.
    TNewGoods goods;
    goods.columns = g.columns;
    goods.columns[QStringLiteral("g_sn")] = code;
    goods.classId = run.goodsClass.classId;
    goods.warehouseSn = run.warehouseSn;
    goods.warehouseName = run.warehouseName;
    goods.stockCost = g.stockCost;
    return goods;
}

} // namespace

TRowOutcome ImportGoodsRow(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                           TGoodsImportRun& run)
{
    // The retail price is listed, never imported.
    const QString unreadable = UnreadableMappedCell(sheet, row, mapping, {QStringLiteral("g_lsj")});
    if (!unreadable.isEmpty())
        return TRowOutcome::Refused(unreadable);
    const TImportedGoods g = ImportedGoods(sheet, row, mapping, run.goodsClass, run.supplierSn);
    if (!g.refusal.isEmpty())
        return TRowOutcome::Refused(g.refusal);
    // The name is compared as it will be stored, already cut to 128 characters, so two long names
    // that differ only after that point count as the same.
    if (run.uniqueName && !GetSqlValue(QStringLiteral("select g_name from jxc_goods where g_name=? limit 1"),
                                       {g.columns.value(QStringLiteral("g_name"))})
                               .isEmpty())
        return TRowOutcome::Refused(QStringLiteral("导入失败,商品名称已经存在!"));
    QString code = run.autoCode ? QString() : ImportedGoodsCode(sheet, row, mapping);
    // An empty code cell also draws an automatic code, even when the run is set to use the sheet's
    // codes.
    const bool drawn = code.isEmpty();
    if (drawn)
        code = run.runningCode;
    // With runningCode 10000001 and the first two codes taken, the loop writes 10000003, and the
    // step after success leaves 10000004 for the next row. A typed code is tried once, because
    // drawn is false.
    TGoodsWrite written;
    // A drawn code that some goods took meanwhile (typed by hand, imported
    // before) is passed over, so an automatic code never refuses a row.
    while ((written = WriteNewGoods(NewGoods(g, code, run))) == TGoodsWrite::CodeTaken && drawn)
        code = run.runningCode = NextRunningCode(run.runningCode);
    if (written == TGoodsWrite::CodeTaken)
        return TRowOutcome::Refused(QStringLiteral("导入失败,商品编号已经存在!"));
    if (written == TGoodsWrite::NeedsWarehouse)
        return TRowOutcome::Refused(QStringLiteral("导入失败,没有选择导入仓库!"));
    if (written == TGoodsWrite::ClassGone)
        return TRowOutcome::Refused(QStringLiteral("导入失败,所选商品类别已不存在!"));
    // Moves on only after a successful write, so a row refused for another reason leaves the code
    // it tried to the next row.
    if (drawn)
        run.runningCode = NextRunningCode(run.runningCode);
    // Comes after the write, so a refused row adds no names to the lists.
    CompleteLists(g);
    return TRowOutcome::Imported();
}

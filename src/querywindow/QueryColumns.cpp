/*
 * Builds the grid columns of the query windows, so that the same field gets the same caption,
 * width and footer in each list. StatisticsColumns assembles a whole list from QueryColumn, while
 * the Band, Footer and Hidden helpers make single columns whose footer the caller chooses.
 */
#include "QueryColumns.h"
#include <map>
#include <QLatin1String>

TGridColumn QueryColumn(const QString& field, const QString& caption, int width)
{
    TGridColumn c{field, caption, true, width};
    // The footer depends on the field name alone. With the number and date side by side, twelve
    // rows read "记录数：" under the first and 12 under the second. Other fields keep the column's
    // default footer.
    if (field == QLatin1String("gl_djh")) {
        c.footer = TFooterKind::Text;
        c.footerText = QStringLiteral("记录数：");
    } else if (field == QLatin1String("gl_kdrq")) {
        c.footer = TFooterKind::Count;
    } else if (field == QLatin1String("gl_sl") || field == QLatin1String("gl_zje")) {
        c.footer = TFooterKind::Sum;
    }
    return c;
}

QList<TGridColumn> StatisticsColumns(const QString& dateCaption, const QStringList& beforeWarehouse,
                                     const QStringList& afterWarehouse, const QStringList& last)
{
    // Caption and width of the fields a window may add itself; gc_name, for example, gives 商品类别 at
    // width 80.
    static const std::map<QString, std::pair<const char*, int>> own{
        {QStringLiteral("gc_name"), {"商品类别", 80}},  {QStringLiteral("u_name"), {"经办人", 60}},
        {QStringLiteral("g_sccs"), {"产品产地", 80}},   {QStringLiteral("kh_address"), {"客户地址", 100}},
        {QStringLiteral("z_name"), {"所属地区", 70}},   {QStringLiteral("gl_note"), {"单据备注", 100}},
    };
    const auto add = [](QList<TGridColumn>& columns, const QStringList& fields) {
        // at() throws std::out_of_range for a field that is not in the table, so a new optional
        // field must be entered there first.
        for (const QString& f : fields)
            columns << QueryColumn(f, QString::fromUtf8(own.at(f).first), own.at(f).second);
    };
    QList<TGridColumn> c{QueryColumn("gl_djh", "单据号", 120), QueryColumn("gl_kdrq", dateCaption, 125),
                         QueryColumn("ghs_name", "相关单位", 110), QueryColumn("g_sn", "商品编号"),
                         QueryColumn("g_name", "商品名称", 110), QueryColumn("gl_dj", "单价", 70),
                         QueryColumn("gl_sl", "数量", 70), QueryColumn("gl_zje", "总金额"),
                         QueryColumn("dw_name", "单位", 45), QueryColumn("gg_name", "规格型号"),
                         QueryColumn("color_name", "颜色", 50)};
    // Passing {"gc_name"} here puts 商品类别 between the colour and the warehouse; an empty list adds
    // nothing.
    add(c, beforeWarehouse);
    c << QueryColumn("ck_name", "仓库名称");
    add(c, afterWarehouse);
    c << QueryColumn("t_ph", "备注");
    add(c, last);
    return c;
}

TGridColumn BandColumn(const char* field, const char* caption, const char* band, int width, bool visible)
{
    // Field names are plain ASCII, while caption and band may hold Chinese text and are therefore
    // read as UTF-8.
    TGridColumn c{QLatin1String(field), QString::fromUtf8(caption), visible, width};
    c.band = QString::fromUtf8(band);
    return c;
}

TGridColumn BandSum(const char* field, const char* caption, const char* band, int width)
{
    TGridColumn c = BandColumn(field, caption, band, width);
    c.footer = TFooterKind::Sum;
    return c;
}

TGridColumn FooterColumn(const char* field, const char* caption, int width, TFooterKind footer, const char* footerText)
{
    TGridColumn c{QLatin1String(field), QString::fromUtf8(caption), true, width};
    c.footer = footer;
    c.footerText = QString::fromUtf8(footerText);
    return c;
}

TGridColumn HiddenColumn(const char* field, const char* caption, TFooterKind footer)
{
    // The fixed width of 60 does not show while the column is hidden; the footer kind is still set
    // on it.
    TGridColumn c = FooterColumn(field, caption, 60, footer);
    c.visible = false;
    return c;
}

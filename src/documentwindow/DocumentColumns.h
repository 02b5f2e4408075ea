#pragma once
#include "kit/GridColumn.h"

// The grid columns of the document windows: plain, summed in the footer, or
// counting the rows under "记录数：".
inline TGridColumn Column(const QString& field, const QString& caption, int width = 80)
{
    return TGridColumn{field, caption, true, width};
}

inline TGridColumn SumColumn(const QString& field, const QString& caption, int width = 80)
{
    return TGridColumn{field, caption, true, width, {}, {}, TFooterKind::Sum};
}

inline TGridColumn CountColumn(const QString& field, const QString& caption, int width = 80,
                               const QString& prefix = QStringLiteral("记录数："))
{
    return TGridColumn{field, caption, true, width, {}, {}, TFooterKind::Count, prefix};
}

// The same from a kind's table of columns: the field in ASCII, the caption in UTF-8.
inline TGridColumn Column(const char* field, const char* caption, int width = 80)
{
    return Column(QString::fromLatin1(field), QString::fromUtf8(caption), width);
}

inline TGridColumn SumColumn(const char* field, const char* caption, int width = 80)
{
    return SumColumn(QString::fromLatin1(field), QString::fromUtf8(caption), width);
}

inline TGridColumn CountColumn(const char* field, const char* caption, int width = 80)
{
    return CountColumn(QString::fromLatin1(field), QString::fromUtf8(caption), width);
}

// The columns many stock lists share, with their usual captions and widths; a
// kind's table takes them from here instead of spelling each again.
struct TStockColumns {
    TGridColumn code = Column("g_sn", "商品编号", 90), name = Column("g_name", "商品名称", 150),
                unit = Column("dw_name", "单位", 45), model = Column("gg_name", "规格型号", 80),
                colour = Column("color_name", "颜色", 50), price = Column("dj", "单价", 70),
                warehouse = Column("ck_name", "仓库名称", 80), handler = Column("u_name", "经办人", 60),
                operatorName = Column("a_name", "操作员", 60), checker = Column("checker", "审核人", 60),
                checkDate = Column("chkrq", "审核日期", 85);
};

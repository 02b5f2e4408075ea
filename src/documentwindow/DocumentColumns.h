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

#include "QueryColumns.h"

TGridColumn QueryColumn(const QString& field, const QString& caption, int width)
{
    TGridColumn c{field, caption, true, width};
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

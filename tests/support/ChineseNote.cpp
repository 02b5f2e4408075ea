/*
 * Builds Chinese sample text of a wanted size. One function computes characters by arithmetic, the
 * other cycles six ready sentences under dated headings; equal arguments always give equal text.
 */
#include "ChineseNote.h"
#include <QChar>
#include <QLatin1Char>
#include <QStringList>

QString ChineseLines(int lines, int lineLength)
{
    QString text;
    text.reserve(lines * (lineLength + 1));
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += QLatin1Char('\n');
        for (int i = 0; i < lineLength; ++i)
            text += QChar(char16_t(0x4e00 + (line * 7919 + i * 31) % 20000));
    }
    return text;
}

QString DailyLines(int characters)
{
    static const QStringList lines = {
        QStringLiteral("联系供货商王经理，明天上午送货200件，请仓库提前腾出货位。"),
        QStringLiteral("盘点二号仓库，发现毛巾缺货3箱，已通知采购部门补货。"),
        QStringLiteral("客户李先生来电，订单CJ26121510001改为周五发货，运费由我方承担。"),
        QStringLiteral("收到华联超市货款12,500.00元，已入账，发票下周寄出。"),
        QStringLiteral("提醒：下周一上午九点召开销售例会，各门店带好本月报表。"),
        QStringLiteral("张师傅反映三号货架松动，需要请人维修，暂时不要放重物。"),
    };
    QString text;
    for (int line = 0; text.size() < characters; ++line) {
        if (line % 6 == 0)
            text += QStringLiteral("2026-%1-%2 %3:%4\n")
                        .arg(1 + line / 6 % 12, 2, 10, QLatin1Char('0'))
                        .arg(1 + line / 6 % 28, 2, 10, QLatin1Char('0'))
                        .arg(8 + line % 10, 2, 10, QLatin1Char('0'))
                        .arg(line % 60, 2, 10, QLatin1Char('0'));
        // Stepping by 5 through six sentences still uses each: 0, 5, 4, 3, 2, 1.
        text += lines[(line * 5) % lines.size()] + QLatin1Char('\n');
    }
    text.truncate(characters);
    return text;
}

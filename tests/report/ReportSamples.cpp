/*
 * Supplies the sample data for printing a purchase receipt: the path of a template in the source
 * tree, a table of generated lines and the header variables. The rows are computed from their
 * index, so tests can state exact values for a given count.
 */
#include "ReportSamples.h"
#include <QChar>

// JXC_SOURCE_RESOURCES must expand to a string literal, as QStringLiteral accepts nothing else;
// the directory is therefore fixed when the tests are built.
QString ShippedTemplate(const QString& name)
{
    return QStringLiteral(JXC_SOURCE_RESOURCES) + QStringLiteral("/report/") + name;
}

std::shared_ptr<TTableDataset> PurchaseLines(int count)
{
    auto lines = std::make_shared<TTableDataset>(QStringList{"id", "gl_djh", "g_sn", "g_name", "gg_name", "dw_name", "jh_sl",
                                                             "jh_dj", "jh_zje", "t_ph"});
    const QStringList names{"东北大米", "金龙鱼调和油5L", "海天酱油", "雀巢速溶咖啡(特浓装)1.2kg", "农夫山泉550ml"};
    for (int i = 0; i < count; ++i) {
        const double qty = 1 + i % 7;
        const double price = 12.5 + i;
        // The values follow the column order declared above. Row 0 gets code 01010001, quantity 1,
        // price 12.5 and amount 12.5; row 1 gets 01010002, 2, 13.5 and 27. Quantities run from 1
        // to 7 and start over, and the note is set on the first row alone.
        lines->AddRow({i + 1, "CJ26121210001", QString("0101%1").arg(i + 1, 4, 10, QChar('0')), names[i % names.size()],
                       i % 2 ? "10kg/袋" : "箱", i % 2 ? "袋" : "箱", qty, price, qty * price, i == 0 ? "加急" : ""});
    }
    return lines;
}

void SetPurchaseVariables(TReport& report)
{
    report.SetVariable("comName", "华联商贸有限公司");
    report.SetVariable("comTele", "0571-88886666");
    report.SetVariable("comAddress", "杭州市西湖区文三路 100 号");
    report.SetVariable("comLxr", "王经理");
    report.SetVariable("ghsName", "杭州粮油批发市场");
    report.SetVariable("ghsLxr", "李四");
    report.SetVariable("ghsTele", "13800001111");
    report.SetVariable("ghsAddress", "杭州市余杭区粮油大道 8 号");
    report.SetVariable("ckName", "总仓库");
    report.SetVariable("jhDate", "2026-12-12");
    report.SetVariable("uName", "张三");
    report.SetVariable("checker", "admin");
    report.SetVariable("Note", "月底结清");
    report.SetVariable("xxyh", "0");
    // The amounts are fixed and not summed from PurchaseLines, so they do not follow its count.
    // The two values in words below spell out this same 1234.5 and must be changed with it.
    report.SetVariable("xxyf", "1234.5");
    report.SetVariable("xxsf", "1234.5");
    report.SetVariable("yf", "壹仟贰佰叁拾肆元伍角");
    report.SetVariable("sf", "壹仟贰佰叁拾肆元伍角");
}

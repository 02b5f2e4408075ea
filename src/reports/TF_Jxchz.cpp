#include "TF_Jxchz.h"
#include "datalayer/sql/Comm.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "querywindow/ClassPanel.h"
#include "querywindow/QueryColumns.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QLineEdit>

namespace {

const QStringList kKeywordColumns{"g_sn", "g_jm", "g_name", "gg_name"};

QStringList Prefixed(const QString& alias)
{
    QStringList out;
    for (const QString& c : kKeywordColumns)
        out << alias + c;
    return out;
}

// The figures of one ledger row of the period, by kind. The discount goods
// "00000000" carries amounts only: its purchases as inflow, its sales as
// outflow. Counts and opening rows enter signed (a shortage lowers the
// inflow); the other kinds enter by size on their side. With the cost switch
// (the first two marks) sales and customer returns are valued at their cost.
const char* const kMovementSums =
    "select g_sn,"
    "sum(case when g_sn='00000000' then 0 when %1 then abs(gl_sl) when gl_flag in ('pd','qc') then gl_sl else 0 end)"
    " as rksl,"
    "sum(case when g_sn='00000000' then (case when gl_flag='cj' then gl_zje else 0 end)"
    " when ?=1 and (gl_flag='xt' or (gl_flag='xs' and gl_sl<0)) then abs(gl_zcb)"
    " when %1 then abs(gl_zje) when gl_flag in ('pd','qc') then gl_zje else 0 end) as rkzje,"
    "sum(case when g_sn='00000000' then 0 when %2 then abs(gl_sl) else 0 end) as cksl,"
    "sum(case when g_sn='00000000' then (case when gl_flag='xs' then gl_zje else 0 end)"
    " when ?=1 and gl_flag='xs' and gl_sl>0 then abs(gl_zcb) when %2 then abs(gl_zje) else 0 end) as ckzje "
    "from jxc_goodslist a where (g_sn<>'00000000' or gl_flag in ('cj','xs'))";
const char* const kInflow = "(gl_flag in ('cj','xt','lt','sc','jg','by') or (gl_flag='db' and gl_sl>0) or "
                            "(gl_flag='xs' and gl_sl<0))";
const char* const kOutflow = "(gl_flag in ('ct','ly','st','pl','bs','bf') or (gl_flag='db' and gl_sl<0) or "
                             "(gl_flag='xs' and gl_sl>0))";

// The ledger row holding a goods' balance in a warehouse as of a bound: the
// largest id on the largest date within it (the ledger's walk order).
QString BalanceRow(const char* bound)
{
    return QStringLiteral("(select x.id from jxc_goodslist x where x.g_sn=p.g_sn and x.ck_sn=p.ck_sn and x.gl_kdrq") +
           QLatin1String(bound) + QStringLiteral("? order by x.gl_kdrq desc,x.id desc limit 1)");
}

} // namespace

TF_Jxchz::TF_Jxchz(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Jxchz"), parent)
{
    setWindowTitle(QStringLiteral("进销存汇总表"));
    AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinClick(); });
    AddCommand("btn_Export", QStringLiteral("导出"), [this] { btn_ExportClick(); });
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    const auto check = [this](QBoxLayout* row, const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(QLatin1String(name));
        row->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { Search(); });
        return box;
    };
    chkCbj = check(ButtonRow(), "chkCbj", QStringLiteral("按成本价统计"));
    ButtonRow()->addStretch(1);
    AddDateRange(QStringLiteral("查询日期："));
    AddClassFilter();
    AddKeyword(QStringLiteral("商品相关信息："), false, "tkey");
    AddWarehouse();
    AddSearchButton("btnSearch1", QStringLiteral("汇总(F2)"));
    chkBq = check(FilterRow(), "chkBq", QStringLiteral("统计本期"));
    grid->SetBanded(true);
    grid->SetAutoWidth(true);
    TGridColumn number = BandColumn("g_sn", "商品编号", "商品信息", 90);
    number.footer = TFooterKind::Text;
    number.footerText = QStringLiteral("记录数：");
    TGridColumn name = BandColumn("g_name", "商品名称", "商品信息", 120);
    name.footer = TFooterKind::Count;
    grid->SetColumns({number, name, BandColumn("dw_name", "单位", "商品信息", 45), BandColumn("gg_name", "规格型号", "商品信息"),
                      BandColumn("color_name", "颜色", "商品信息", 50, false), BandColumn("gc_name", "类别名称", "商品信息"),
                      BandSum("gl_kc", "数量", "上期结存"), BandSum("gl_kczje", "金额", "上期结存", 80),
                      BandSum("rksl", "数量", "本期入库"), BandSum("rkzje", "金额", "本期入库", 80),
                      BandSum("cksl", "数量", "本期出库"), BandSum("ckzje", "金额", "本期出库", 80),
                      BandSum("glkc", "数量", "期末存量"), BandSum("glkczje", "金额", "期末存量", 80)});
    SetListPrint({QStringLiteral("jxchzb.fr3"), QStringLiteral("jxchzb")});
    SetExportWhenEmpty(true);
    DropCopyItem();
    SetCloseOnExit(true, true);
}

void TF_Jxchz::FormActivate()
{
    tKey->clear();
    dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    FillWarehouseCombo(comCk);
    classPanel->hide();
    classPanel->Reset();
    tsplb->clear();
    chkBq->setChecked(true);
    chkCbj->setChecked(false);
    Search();
    ApplyColumnRules();
}

// One statement where the design fills a per-operator work table step by step:
// the movements of the period per goods, then the opening and closing balances
// of each goods in every warehouse (the chosen one only), summed per goods.
// With 统计本期 only goods that moved in the period are listed, and their
// closing figures come from every warehouse, as their opening ones do (the
// design took them from the moving warehouses only, so a row no longer added up).
TSqlText TF_Jxchz::SearchSql()
{
    const TSqlText warehouse = WarehouseFilter(QStringLiteral("a.ck_sn"));
    const TSqlText keyword = KeywordClause(Prefixed(QStringLiteral("a.")), Keyword());
    TSqlText s;
    s.Add(QStringLiteral("with mv as (") + QString::fromLatin1(kMovementSums).arg(QLatin1String(kInflow), QLatin1String(kOutflow)),
          {int(chkCbj->isChecked()), int(chkCbj->isChecked())});
    s.Add(SumsDateRange(QStringLiteral("a.gl_kdrq"))).Add(warehouse).Add(keyword);
    s.Add(QStringLiteral(" group by a.g_sn),p as (select a.g_sn,a.ck_sn from jxc_goodslist a where a.g_sn<>'00000000' "
                         "and a.gl_kdrq<=?"),
          {RangeEndText(To())});
    s.Add(warehouse).Add(keyword);
    // The goods that moved: those summed above, the discount goods aside.
    if (chkBq->isChecked())
        s.Add(QStringLiteral(" and a.g_sn in (select g_sn from mv where g_sn<>'00000000')"));
    // Grouped rather than distinct: the pair index then yields each pair once, in order.
    s.Add(QStringLiteral(" group by a.g_sn,a.ck_sn),bal as (select p.g_sn,") + BalanceRow("<") + QStringLiteral(" as opening,") + BalanceRow("<=") +
              QStringLiteral(" as closing from p),"),
          {RangeStartText(From()), RangeEndText(To())});
    s.Add(QStringLiteral(
        "f as (select g_sn,0 as kc,0 as kczje,rksl,rkzje,cksl,ckzje,0 as glkc,0 as glkczje from mv "
        "union all select b.g_sn,o.gl_kc,o.gl_kczje,0,0,0,0,0,0 from bal b join jxc_goodslist o on o.id=b.opening "
        "union all select b.g_sn,0,0,0,0,0,0,c.gl_kc,c.gl_kczje from bal b join jxc_goodslist c on c.id=b.closing) "
        "select k.*,c.gc_name,b.g_name,b.dw_name,b.gg_name,b.color_name from (select g_sn,sum(kc) as gl_kc,"
        "sum(kczje) as gl_kczje,sum(rksl) as rksl,sum(rkzje) as rkzje,sum(cksl) as cksl,sum(ckzje) as ckzje,"
        "sum(glkc) as glkc,sum(glkczje) as glkczje from f group by g_sn) k,jxc_goods b,jxc_goodsclass c "
        "where k.g_sn=b.g_sn and b.gc_sn=c.gc_sn"));
    s.Add(KeywordClause(Prefixed(QStringLiteral("b.")), Keyword()));
    s.Add(ClassPrefixClause(QStringLiteral("b.gc_sn"), ClassCode()));
    return s.Add(QStringLiteral(" order by b.g_sn"));
}

void TF_Jxchz::ApplyColumnRules()
{
    for (const char* f : {"gl_kc", "rksl", "cksl", "glkc"})
        SetQtyColumnFormat(*grid, QLatin1String(f));
    for (const char* f : {"gl_kczje", "rkzje", "ckzje", "glkczje"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    for (const char* f : {"gl_kczje", "rkzje", "glkczje"})
        grid->SetColumnVisible(QLatin1String(f), Comm::ShowCostPrice);
    chkCbj->setVisible(Comm::ShowCostPrice);
    // Outflows other than sales leave at cost: their amount needs both rights.
    grid->SetColumnVisible(QStringLiteral("ckzje"), Comm::ShowCostPrice && Comm::ShowSalePrice);
    findChild<QPushButton*>(QStringLiteral("btn_Prin"))->setEnabled(Comm::ShowCostPrice && Comm::ShowSalePrice);
    grid->UpdateSummaries();
}

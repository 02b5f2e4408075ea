#include "TF_Jxcmx.h"
#include "datalayer/Comm.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include "querywindow/ClassPanel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const QStringList kKeywordColumns{"g_sn", "g_jm", "g_name", "gg_name"};

QStringList Prefixed(const QString& alias, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << alias + c;
    return out;
}

// The movement kinds: which side a ledger row stands on (1 in, 2 out, 0 not
// shown), its sign (returns, losses, consumption and transfers out are stored
// negative and shown positive) and its kind in words.
const char* const kSide =
    "case when a.gl_flag in ('qc','cj','pd','by','sc','lt','jg','xt') or (a.gl_flag='xs' and a.gl_sl<0) "
    "or (a.gl_flag='db' and a.gl_sl>0) then 1 "
    "when a.gl_flag in ('ct','bs','st','ly','bf','pl') or (a.gl_flag='xs' and a.gl_sl>=0) "
    "or (a.gl_flag='db' and a.gl_sl<0) then 2 else 0 end";
const char* const kSign =
    "case when a.gl_flag in ('ct','xt','bs','st','lt','bf','pl') or (a.gl_flag in ('xs','db') and a.gl_sl<0) "
    "then -1 else 1 end";
const char* const kNote =
    "case a.gl_flag when 'qc' then '期初数' when 'cj' then '采购入库单' when 'ct' then '采购退货单' "
    "when 'xs' then case when a.gl_sl>=0 then '商品销售单' else '顾客退货单' end when 'xt' then '顾客退货单' "
    "when 'pd' then '库存盘点单' when 'db' then case when a.gl_sl>0 then '库存调拨入库' else '库存调拨出库' end "
    "when 'bs' then '商品报损' when 'by' then '商品报溢' when 'sc' then '生产入库单' when 'st' then '次品返工单' "
    "when 'ly' then '部门领用单' when 'lt' then '部门退回单' when 'jg' then '加工入库' when 'bf' then '产品报废' "
    "when 'pl' then '配料出库' end";

TGridColumn Col(const char* field, const char* caption, const char* band, int width = 70, bool visible = true)
{
    TGridColumn c{QLatin1String(field), QString::fromUtf8(caption), visible, width};
    c.band = QString::fromUtf8(band);
    return c;
}

TGridColumn Sum(const char* field, const char* caption, const char* band)
{
    TGridColumn c = Col(field, caption, band);
    c.footer = TFooterKind::Sum;
    return c;
}

} // namespace

TF_Jxcmx::TF_Jxcmx(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Jxcmx"), parent)
{
    setWindowTitle(QStringLiteral("进销存明细表"));
    AddCommand("btn_UnChk", QStringLiteral("取消审核"), [this] { btn_UnChkClick(); });
    AddCommand("btn_Jgtb", QStringLiteral("价格核对"), [this] { btn_JgtbClick(); })
        ->setEnabled(FormClassExists(QStringLiteral("TF_Jxctj_Tb")));
    AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinClick(); });
    AddCommand("btn_Export", QStringLiteral("导出"), [this] { btn_ExportClick(); });
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    const auto check = [this](QBoxLayout* row, const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(QLatin1String(name));
        row->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { chkBqClick(); });
        return box;
    };
    chkJq = new QCheckBox(QStringLiteral("精确查询"));
    chkJq->setObjectName(QStringLiteral("chkJq"));
    ButtonRow()->addWidget(chkJq);
    chkQcjz = check(ButtonRow(), "chkQcjz", QStringLiteral("查看期初建账信息"));
    chkZero = check(ButtonRow(), "chkZero", QStringLiteral("数量为0不显示"));
    ButtonRow()->addStretch(1);
    AddDateRange(QStringLiteral("查询日期："));
    AddClassFilter();
    AddKeyword(QStringLiteral("商品相关信息："), false, "tkey");
    AddWarehouse();
    chkCbj = check(FilterRow(), "chkCbj", QStringLiteral("按成本价统计"));
    AddSearchButton("btnSearch1");
    grid->SetBanded(true);
    grid->SetAutoWidth(false);
    TGridColumn number = Col("gl_djh", "单据号", "商品信息", 110);
    number.footer = TFooterKind::Count;
    number.footerText = QStringLiteral("记录数：");
    grid->SetColumns({Col("gc_name", "商品类别", "商品信息"), Col("id", "id", "商品信息", 40, false),
                      Col("gl_flag", "gl_flag", "商品信息", 40, false), number, Col("gl_kdrq", "开单日期", "商品信息", 125),
                      Col("g_sn", "商品编号", "商品信息"), Col("g_name", "商品名称", "商品信息", 100),
                      Col("dw_name", "单位", "商品信息", 40), Col("ghs_name", "相关单位", "商品信息", 100),
                      Col("gg_name", "规格型号", "商品信息"), Col("color_name", "颜色", "商品信息", 50, false),
                      Col("dnote", "单据类型", "商品信息", 80), Col("ck_name", "仓库名称", "商品信息"),
                      Col("gl_sqsl", "数量", "上期"), Col("gl_sqje", "金额", "上期"),
                      Col("rkdj", "单价", "入库"), Sum("rksl", "数量", "入库"), Sum("rkje", "金额", "入库"),
                      Col("ckdj", "单价", "出库"), Sum("cksl", "数量", "出库"), Sum("ckje", "金额", "出库"),
                      Col("gl_kc", "数量", "结存"), Col("gl_pjjj", "单价", "结存"), Col("gl_kczje", "金额", "结存"),
                      Col("gl_checker", "审核人", "其他信息"), Col("gl_chkrq", "审核日期", "其他信息", 80),
                      Col("a_name", "操作员", "其他信息"), Col("gl_note", "备注", "其他信息", 70, false),
                      Col("t_ph", "备注", "其他信息")});
    SetListPrint({QStringLiteral("jxcmxb.fr3"), QStringLiteral("jxcmxb")});
    SetExportWhenEmpty(true);
    SetCloseOnExit(true, true);
}

void TF_Jxcmx::FormActivate()
{
    tKey->clear();
    chkZero->hide();
    chkQcjz->setChecked(false);
    chkJq->setChecked(false);
    if (!Comm::LedgerGoodsSn.isEmpty()) {
        tKey->setText(Comm::LedgerGoodsSn);
        chkJq->setChecked(true);
        Comm::LedgerGoodsSn.clear();
    } else {
        setWindowTitle(QStringLiteral("进销存明细表"));
    }
    dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    FillWarehouseCombo(comCk);
    classPanel->hide();
    classPanel->Reset();
    tsplb->clear();
    chkCbj->setChecked(false);
    Search();
    ApplyColumnRules();
}

void TF_Jxcmx::chkBqClick()
{
    chkZero->setVisible(chkQcjz->isChecked());
    Search();
}

TSqlText TF_Jxcmx::SearchSql() { return chkQcjz->isChecked() ? OpeningSql() : MovementSql(); }

TSqlText TF_Jxcmx::OpeningSql()
{
    TSqlText s;
    s.Add(QStringLiteral(
        "select a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.g_sn,a.g_name,c.gc_name,a.dw_name,a.gg_name,a.color_name,"
        "a.gl_sqsl,a.gl_sqje,a.gl_dj as rkdj,a.gl_sl as rksl,a.gl_zje as rkje,0 as ckdj,0 as cksl,0 as ckje,"
        "a.gl_kc,a.gl_pjjj,a.gl_kczje,a.gl_checker,a.gl_chkrq,a.a_name,a.ghs_name,a.ck_name,'期初数' as dnote,"
        "a.t_ph,a.gl_note from jxc_goodslist a,jxc_goods b,jxc_goodsclass c "
        "where a.g_sn=b.g_sn and b.gc_sn=c.gc_sn and a.gl_flag='qc'"));
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.Add(ClassPrefixClause(QStringLiteral("b.gc_sn"), ClassCode()));
    if (chkZero->isChecked())
        s.Add(QStringLiteral(" and a.gl_sl<>0"));
    s.Add(KeywordClause(Prefixed(QStringLiteral("a."), kKeywordColumns), Keyword(), chkJq->isChecked()));
    return s.Add(QStringLiteral(" order by a.g_sn,a.gl_kdrq,a.id"));
}

TSqlText TF_Jxcmx::MovementSql()
{
    const bool byCost = chkCbj->isChecked();
    // Sales at cost: the cost price and total cost of the sale, a return's cost as a positive amount.
    const QString price = byCost ? QStringLiteral("case when a.gl_flag in ('xs','xt') then a.gl_cbj else a.gl_dj end")
                                 : QStringLiteral("a.gl_dj");
    const QString amount = byCost ? QStringLiteral("case when a.gl_flag='xs' and a.gl_sl>=0 then a.gl_zcb "
                                                   "when a.gl_flag in ('xs','xt') then abs(a.gl_zcb) "
                                                   "else (") + kSign + QStringLiteral(")*a.gl_zje end")
                                  : QStringLiteral("(") + kSign + QStringLiteral(")*a.gl_zje");
    TSqlText s;
    s.Add(QStringLiteral(
              "select c.id,c.gl_flag,c.gl_djh,c.gl_kdrq,c.g_sn,c.g_name,g.gc_name,g.dw_name,g.gg_name,g.color_name,"
              "c.gl_sqsl,c.gl_sqje,case when c.side=1 then c.dj else 0 end as rkdj,"
              "case when c.side=1 then c.sl else 0 end as rksl,case when c.side=1 then c.je else 0 end as rkje,"
              // Without the cost-price right only sales show their outflow price: the
              // other outflows (returns to suppliers, transfers, losses) carry costs.
              "case when c.side=2 and (?=1 or c.gl_flag='xs') then c.dj else 0 end as ckdj,"
              "case when c.side=2 then c.sl else 0 end as cksl,"
              "case when c.side=2 and (?=1 or c.gl_flag='xs') then c.je else 0 end as ckje,"
              "c.gl_kc,c.gl_pjjj,c.gl_kczje,c.gl_checker,c.gl_chkrq,c.a_name,c.ghs_name,c.ck_name,c.dnote,c.t_ph,"
              "c.gl_note from (select a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.g_sn,a.g_name,a.gl_sqsl,a.gl_sqje,a.gl_kc,"
              "a.gl_pjjj,a.gl_kczje,a.gl_checker,a.gl_chkrq,a.a_name,a.ghs_name,a.ck_name,a.t_ph,a.gl_note,") +
              kSide + QStringLiteral(" as side,") + kNote + QStringLiteral(" as dnote,") + price + QStringLiteral(" as dj,(") +
              kSign + QStringLiteral(")*a.gl_sl as sl,") + amount +
              QStringLiteral(" as je from jxc_goodslist a where not (a.gl_flag='qc' and a.gl_sl=0)"),
          {int(Comm::ShowCostPrice), int(Comm::ShowCostPrice)});
    s.Add(DateRange(QStringLiteral("a.gl_kdrq")));
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.Add(QStringLiteral(") c,(select m.gc_name,n.g_sn,n.dw_name,n.gg_name,n.color_name from jxc_goodsclass m,"
                         "jxc_goods n where m.gc_sn=n.gc_sn"));
    s.Add(KeywordClause(Prefixed(QStringLiteral("n."), kKeywordColumns), Keyword(), chkJq->isChecked()));
    s.Add(ClassPrefixClause(QStringLiteral("m.gc_sn"), ClassCode()));
    return s.Add(QStringLiteral(") g where c.g_sn=g.g_sn and c.side<>0 and c.g_name is not null "
                                "order by c.ck_name,c.g_sn,c.gl_kdrq,c.id"));
}

void TF_Jxcmx::ApplyColumnRules()
{
    for (const char* f : {"rksl", "cksl", "gl_kc", "gl_sqsl"})
        SetQtyColumnFormat(*grid, QLatin1String(f));
    for (const char* f : {"rkdj", "rkje", "ckdj", "ckje", "gl_pjjj", "gl_kczje", "gl_sqje"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    for (const char* f : {"rksl", "cksl"})
        SetQtySummaryFormat(*grid, QLatin1String(f));
    for (const char* f : {"rkje", "ckje"})
        SetMoneySummaryFormat(*grid, QLatin1String(f));
    for (const char* f : {"gl_sqje", "rkdj", "rkje", "gl_pjjj", "gl_kczje"})
        grid->SetColumnVisible(QLatin1String(f), Comm::ShowCostPrice);
    chkCbj->setVisible(Comm::ShowCostPrice);
    for (const char* f : {"ckdj", "ckje"})
        grid->SetColumnVisible(QLatin1String(f), Comm::ShowSalePrice);
    findChild<QPushButton*>(QStringLiteral("btn_Prin"))->setEnabled(Comm::ShowCostPrice && Comm::ShowSalePrice);
    grid->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
    grid->UpdateSummaries();
}

void TF_Jxcmx::btn_UnChkClick()
{
    if (Query().IsEmpty())
        return;
    Comm::WithdrawResult.clear();
    WithdrawByPrefix(Query().FieldByName(QStringLiteral("gl_djh")).AsString());
    if (Comm::WithdrawResult == QLatin1String("ok")) {
        Query().Close();
        Query().Open();
        grid->UpdateSummaries();
    }
    Comm::WithdrawResult.clear();
}

void TF_Jxcmx::btn_JgtbClick()
{
    if (!Query().IsEmpty())
        ShowFormModal(QStringLiteral("TF_Jxctj_Tb"));
}

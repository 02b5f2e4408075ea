#include "TF_Jxcmx.h"
#include "TF_Jxctj_Tb.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include "querywindow/ClassPanel.h"
#include "querywindow/QueryColumns.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLatin1Char>
#include <QLatin1String>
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

// The movement kinds, by flag and the sign of the ledger quantity (stored
// negative, zero, positive): which side a row stands on (1 in, 2 out), its
// sign (returns, losses, consumption and transfers out are stored negative and
// shown positive) and its kind in words. A transfer of nothing and unknown
// flags have no row, so they are not listed.
struct TMovementKind {
    const char* flag;
    std::initializer_list<int> storedSigns;
    int side;
    int sign;
    const char* words;
};

const TMovementKind kMovementKinds[] = {
    {"qc", {-1, 0, 1}, 1, 1, "期初数"},        {"cj", {-1, 0, 1}, 1, 1, "采购入库单"},
    {"ct", {-1, 0, 1}, 2, -1, "采购退货单"},   {"xs", {0, 1}, 2, 1, "商品销售单"},
    {"xs", {-1}, 1, -1, "顾客退货单"},         {"xt", {-1, 0, 1}, 1, -1, "顾客退货单"},
    {"pd", {-1, 0, 1}, 1, 1, "库存盘点单"},    {"db", {1}, 1, 1, "库存调拨入库"},
    {"db", {-1}, 2, -1, "库存调拨出库"},       {"bs", {-1, 0, 1}, 2, -1, "商品报损"},
    {"by", {-1, 0, 1}, 1, 1, "商品报溢"},      {"sc", {-1, 0, 1}, 1, 1, "生产入库单"},
    {"st", {-1, 0, 1}, 2, -1, "次品返工单"},   {"ly", {-1, 0, 1}, 2, 1, "部门领用单"},
    {"lt", {-1, 0, 1}, 1, -1, "部门退回单"},   {"jg", {-1, 0, 1}, 1, 1, "加工入库"},
    {"bf", {-1, 0, 1}, 2, -1, "产品报废"},     {"pl", {-1, 0, 1}, 2, -1, "配料出库"},
};

// The kinds as the table k(flag,stored,side,sign,dnote) the statement joins:
// looked up once a row, where case expressions were evaluated for every column.
QString BuildMovementKindsTable()
{
    QStringList rows;
    for (const TMovementKind& kind : kMovementKinds)
        for (int stored : kind.storedSigns)
            rows << QStringLiteral("('%1',%2,%3,%4,'%5')")
                        .arg(QLatin1String(kind.flag))
                        .arg(stored)
                        .arg(kind.side)
                        .arg(kind.sign)
                        .arg(QString::fromUtf8(kind.words));
    return QStringLiteral("with k(flag,stored,side,sign,dnote) as (values ") + rows.join(QLatin1Char(',')) +
           QStringLiteral(") ");
}

const QString& MovementKindsTable()
{
    static const QString table = BuildMovementKindsTable();
    return table;
}

} // namespace

TF_Jxcmx::TF_Jxcmx(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Jxcmx"), parent)
{
    setObjectName(QStringLiteral("TF_Jxcmx"));
    setWindowTitle(QStringLiteral("进销存明细表"));
    AddCommand("btn_UnChk", QStringLiteral("取消审核"), [this] { btn_UnChkClick(); });
    AddCommand("btn_Jgtb", QStringLiteral("价格核对"), [this] { btn_JgtbClick(); });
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
    TGridColumn number = BandColumn("gl_djh", "单据号", "商品信息", 110);
    number.footer = TFooterKind::Count;
    number.footerText = QStringLiteral("记录数：");
    grid->SetColumns({BandColumn("gc_name", "商品类别", "商品信息"), BandColumn("id", "id", "商品信息", 40, false),
                      BandColumn("gl_flag", "gl_flag", "商品信息", 40, false), number, BandColumn("gl_kdrq", "开单日期", "商品信息", 125),
                      BandColumn("g_sn", "商品编号", "商品信息"), BandColumn("g_name", "商品名称", "商品信息", 100),
                      BandColumn("dw_name", "单位", "商品信息", 40), BandColumn("ghs_name", "相关单位", "商品信息", 100),
                      BandColumn("gg_name", "规格型号", "商品信息"), BandColumn("color_name", "颜色", "商品信息", 50, false),
                      BandColumn("dnote", "单据类型", "商品信息", 80), BandColumn("ck_name", "仓库名称", "商品信息"),
                      BandColumn("gl_sqsl", "数量", "上期"), BandColumn("gl_sqje", "金额", "上期"),
                      BandColumn("rkdj", "单价", "入库"), BandSum("rksl", "数量", "入库"), BandSum("rkje", "金额", "入库"),
                      BandColumn("ckdj", "单价", "出库"), BandSum("cksl", "数量", "出库"), BandSum("ckje", "金额", "出库"),
                      BandColumn("gl_kc", "数量", "结存"), BandColumn("gl_pjjj", "单价", "结存"), BandColumn("gl_kczje", "金额", "结存"),
                      BandColumn("gl_checker", "审核人", "其他信息"), BandColumn("gl_chkrq", "审核日期", "其他信息", 80),
                      BandColumn("a_name", "操作员", "其他信息"), BandColumn("gl_note", "备注", "其他信息", 70, false),
                      BandColumn("t_ph", "备注", "其他信息")});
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
                                                   "when a.gl_flag in ('xs','xt') then abs(a.gl_zcb) else k.sign*a.gl_zje end")
                                  : QStringLiteral("k.sign*a.gl_zje");
    // One goods asked for exactly is found through the goods and then its own
    // ledger rows, whatever the range: the date index would walk every row of a
    // long range, and the ledger read first would be read whole.
    const bool oneGoods = chkJq->isChecked() && !Keyword().isEmpty();
    // The kind looked up for each ledger row, never the other way round, by flag
    // and sign together: the flag lowered, as the nocase column compares it.
    static const QString kKind = QStringLiteral(" cross join k on k.flag=lower(a.gl_flag) and k.stored=(a.gl_sl>0)-(a.gl_sl<0) ");
    static const QString kGoodsFirst = QStringLiteral("jxc_goods n cross join jxc_goodslist a on a.g_sn=n.g_sn") + kKind;
    static const QString kLedgerFirst = QStringLiteral("jxc_goodslist a") + kKind + QStringLiteral("join jxc_goods n on n.g_sn=a.g_sn ");
    TSqlText s;
    s.Add(MovementKindsTable() +
              QStringLiteral("select a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.g_sn,a.g_name,m.gc_name,n.dw_name,n.gg_name,"
                             // Without the sale-price right customers' returns come in blank: they
                             // carry the price they were sold at (at cost they show their cost).
                             "n.color_name,a.gl_sqsl,a.gl_sqje,"
                             "case when k.side<>1 then 0 when ?=1 or a.gl_flag not in ('xs','xt') then %1 end as rkdj,"
                             "case when k.side=1 then k.sign*a.gl_sl else 0 end as rksl,"
                             "case when k.side<>1 then 0 when ?=1 or a.gl_flag not in ('xs','xt') then %2 end as rkje,"
                             // Without the cost-price right only sales show their outflow price: the
                             // other outflows (returns to suppliers, transfers, losses) carry costs,
                             // left blank rather than shown as a price of 0.
                             "case when k.side<>2 then 0 when ?=1 or a.gl_flag='xs' then %1 end as ckdj,"
                             "case when k.side=2 then k.sign*a.gl_sl else 0 end as cksl,"
                             "case when k.side<>2 then 0 when ?=1 or a.gl_flag='xs' then %2 end as ckje,"
                             "a.gl_kc,a.gl_pjjj,a.gl_kczje,a.gl_checker,a.gl_chkrq,a.a_name,a.ghs_name,a.ck_name,k.dnote,"
                             "a.t_ph,a.gl_note from %3"
                             "join jxc_goodsclass m on m.gc_sn=n.gc_sn "
                             "where not (a.gl_flag='qc' and a.gl_sl=0) and a.g_name is not null")
                  .arg(price, amount, oneGoods ? kGoodsFirst : kLedgerFirst),
          {int(Comm::ShowSalePrice || byCost), int(Comm::ShowSalePrice || byCost), int(Comm::ShowCostPrice),
           int(Comm::ShowCostPrice)});
    s.Add(DateRange(oneGoods ? QStringLiteral("+a.gl_kdrq") : QStringLiteral("a.gl_kdrq")));
    s.Add(WarehouseFilter(QStringLiteral("a.ck_sn")));
    s.Add(KeywordClause(Prefixed(QStringLiteral("n."), kKeywordColumns), Keyword(), chkJq->isChecked()));
    s.Add(ClassPrefixClause(QStringLiteral("m.gc_sn"), ClassCode()));
    // By warehouse, goods, date and id, ordered once read: a year's rows sort
    // several times faster there than in the statement.
    s.loadOrder = QStringList{"ck_name", "g_sn", "gl_kdrq", "id"};
    return s;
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
        ShowFormModal(FormInstance(F_Jxctj_Tb));
}

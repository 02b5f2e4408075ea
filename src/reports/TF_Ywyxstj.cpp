/*
 * Shows salesperson sales in a window with two pages: lists of sales and returns on the first,
 * performance totals on the second. FormActivate resets page 1 and runs its search;
 * btnSearch1Click builds the SQL for the sub-page on show, and btnSearch2Click does the same for
 * page 2. Where two grids are stacked, the search opens the upper query and a setYwyDetailList
 * method opens the lower one from the upper's current row. The queries sit in F_DataModule under
 * their names, and the chosen customer travels through the global Comm::CurrentCustomerSn, so
 * neither belongs to the window.
 */
#include "TF_Ywyxstj.h"
#include "TF_Ywyxstj_Cx.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/print/SalespersonStats.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryColumns.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both the "everyone" entry of the combos and the text SalespersonClause compares with. A
// different spelling in one place would be searched as a name.
const QString kAllEmployees = QStringLiteral("所有员工");
const auto kSum = TFooterKind::Sum;
const auto kCount = TFooterKind::Count;

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

// Builds a grid on a named query with the settings the grids here share. It has no parent at
// first: the splitter, layout or tab widget that receives it takes ownership.
TDataGrid* Grid(const char* query, const char* name, const QList<TGridColumn>& columns)
{
    auto* grid = new TDataGrid(Q(query));
    grid->setObjectName(QLatin1String(name));
    grid->SetFooterVisible(true);
    grid->SetAutoWidth(true);
    grid->SetColumns(columns);
    return grid;
}

// The format has one part for positive and one for negative values, so a loss reads as -12.50. No
// sum is asked for the footer, because margins of separate rows do not add up.
TGridColumn Rate(const char* field)
{
    TGridColumn c = FooterColumn(field, "毛利率(%)", 70);
    c.displayFormat = QStringLiteral("0.00;-0.00");
    return c;
}

// An upper grid over a label and a lower grid, split so either can grow.
QWidget* MasterDetail(TDataGrid* upper, const char* caption, QLabel* label, TDataGrid* lower)
{
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(upper);
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(caption)));
    row->addWidget(label, 1);
    column->addLayout(row);
    column->addWidget(lower, 1);
    split->addWidget(bottom);
    return split;
}

QLabel* NamedLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    return label;
}

// Rebuilds the list from jxc_user and goes back to the first entry, so an earlier choice is lost.
// The where text decides who is listed: page 1 asks for u_jy=0, page 2 does not.
void FillEmployees(QComboBox* combo, const QString& where)
{
    FillKeyedComboWhere(combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), kAllEmployees, where,
                        QStringLiteral("id"), QStringLiteral("u_sn"));
    combo->setCurrentIndex(0);
}

// The bound values must stand in the order of the ? marks, so a clause and its values have to be
// added together.
void Open(TQuery& q, const TSqlText& s) { q.Open(s.sql, s.params, s.loadOrder); }

} // namespace

TF_Ywyxstj::TF_Ywyxstj(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Ywyxstj"));
    setWindowTitle(QStringLiteral("业务员销售统计"));
    resize(974, 600);
    auto* column = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // The pages are built first because the loop and connections below use the grids and the
    // cxPage2 they create.
    cxTab1 = BuildDetailPage();
    cxTab2 = BuildPerformancePage();
    cxPage->addTab(cxTab1, QStringLiteral("业务员销售明细"));
    cxPage->addTab(cxTab2, QStringLiteral("业务员业绩统计"));
    column->addWidget(cxPage, 1);
    popup = new QMenu(this);
    // The action dereferences menuGrid, which is null until a grid asks for its menu. The handler
    // below sets it before showing the menu, and that order has to stay.
    btnRExcel = popup->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { btnRExcelClick(*menuGrid); });
    btnRExcel->setObjectName(QStringLiteral("btnRExcel"));
    for (TDataGrid* g : {cxGrid21, cxGrid4})
        connect(g, &TDataGrid::ContextMenuRequested, this, [this, g](const QPoint& at) {
            menuGrid = g;
            popup->popup(at);
        });
    // Connected after the tabs are in place: QTabWidget reports a change when its first tab is
    // added, and for cxPage2 that would run a search before FormActivate has set the range and
    // filled the salespersons.
    connect(cxPage, &QTabWidget::currentChanged, this, &TF_Ywyxstj::PageChanged);
    connect(cxPage2, &QTabWidget::currentChanged, this, &TF_Ywyxstj::SubPageChanged);
    // F2 runs page 1's search whichever page is shown, as the design does.
    Keys().Add(Qt::Key_F2, [this] { btnSearch1Click(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

// Creates the buttons, filters and three sub-pages of page 1. The column names must match the
// fields selected by the SQL methods, such as lrl in DocumentListSql, and ApplyColumnRules refers
// to the same names again.
QWidget* TF_Ywyxstj::BuildDetailPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTab1"));
    auto* column = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, "btn_ChaKan", QStringLiteral("查看单据")), &QPushButton::clicked, this,
            [this] { btn_ChaKanClick(); });
    connect(AddButton(buttons, "btn_Search1", QStringLiteral("查询")), &QPushButton::clicked, this,
            [this] { btn_Search1Click(); });
    connect(AddButton(buttons, "btn_Export", QStringLiteral("导出")), &QPushButton::clicked, this,
            [this] { btn_ExportClick(); });
    connect(AddButton(buttons, "btn_Prin", QStringLiteral("打印")), &QPushButton::clicked, this,
            [this] { btn_PrinClick(); });
    connect(AddButton(buttons, "btn_Exit", QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* filters = new QHBoxLayout;
    dates1 = new TDateRangeBar(QStringLiteral("查询日期："));
    dates1->SetSearch([this] { btnSearch1Click(); });
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    keyLabel = new QLabel(QStringLiteral("商品相关信息："));
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    filters->addWidget(dates1);
    filters->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    filters->addWidget(comUser);
    filters->addWidget(keyLabel);
    filters->addWidget(tkey, 1);
    connect(AddButton(filters, "btnSearch1", QStringLiteral("统计(F2)")), &QPushButton::clicked, this,
            [this] { btnSearch1Click(); });
    filters->addStretch(1);
    column->addLayout(filters);

    cxGrid1 = Grid("Q_Xstj", "cxGrid1",
                   {FooterColumn("djh", "单据号", 120, kCount, "记录数："), FooterColumn("rq", "开单日期", 125),
                    FooterColumn("uname", "业务员", 60), FooterColumn("ckname", "仓库名称"),
                    FooterColumn("fktype", "单据说明", 70), FooterColumn("yfje", "应付金额", 80, kSum),
                    FooterColumn("sfje", "实付金额", 80, kSum), FooterColumn("lr", "毛利", 80, kSum), Rate("lrl"),
                    FooterColumn("aname", "操作员", 60), FooterColumn("khname", "客户名称", 110),
                    FooterColumn("dnote", "备注", 100)});
    cxGrid11 = Grid("Q_Xstj1", "cxGrid11",
                    {FooterColumn("g_sn", "商品编号", 90, kCount, "记录数："), FooterColumn("g_name", "商品名称", 130),
                     FooterColumn("dw_name", "单位", 45), FooterColumn("cbj", "成本价", 70),
                     FooterColumn("dj", "单价", 70), FooterColumn("sl", "数量", 70, kSum),
                     FooterColumn("zcb", "总成本", 80, kSum), FooterColumn("zje", "总金额", 80, kSum),
                     FooterColumn("gg_name", "规格型号")});
    // The hidden g_sn has to stay in the query, because setYwyDetailList2 selects the lower lines
    // by it.
    cxGrid2 = Grid("Q_Xstj2", "cxGrid2",
                   {HiddenColumn("g_sn", "商品编号"), FooterColumn("g_name", "商品名称", 130, kCount, "记录数："),
                    FooterColumn("dw_name", "单位", 45), FooterColumn("sl", "销售数量", 70, kSum),
                    FooterColumn("zje", "销售总金额", 90, kSum), FooterColumn("lr", "毛利", 80, kSum),
                    FooterColumn("g_kc", "库存数量", 70, kSum), FooterColumn("gg_name", "规格型号"),
                    FooterColumn("color_name", "颜色", 50), FooterColumn("g_bz", "备注", 100),
                    HiddenColumn("g_sccs", "产品产地")});
    cxGrid21 = Grid("Q_Xstj3", "cxGrid21",
                    {FooterColumn("gl_djh", "单据号", 120, kCount, "记录数："), FooterColumn("gl_kdrq", "开单日期", 125),
                     FooterColumn("dw_name", "单位", 45), FooterColumn("gl_cbj", "成本价", 70),
                     FooterColumn("gl_dj", "单价", 70), FooterColumn("gl_sl", "数量", 70, kSum),
                     FooterColumn("gl_zcb", "总成本", 80, kSum), FooterColumn("gl_zje", "总金额", 80, kSum),
                     FooterColumn("gl_lr", "毛利", 80, kSum), FooterColumn("gg_name", "规格型号"),
                     FooterColumn("color_name", "颜色", 50), FooterColumn("ghs_name", "客户名称", 110)});
    cxGrid3 = Grid("Q_Xstj4", "cxGrid3",
                   {FooterColumn("gl_djh", "单据号", 120, kCount, "记录数："), FooterColumn("gl_kdrq", "销售日期", 125),
                    FooterColumn("g_sn", "商品编号", 90), FooterColumn("g_name", "商品名称", 120),
                    FooterColumn("dw_name", "单位", 45), FooterColumn("gl_cbj", "成本价", 70),
                    FooterColumn("gl_dj", "单价", 70), FooterColumn("gl_sl", "数量", 70, kSum),
                    FooterColumn("gl_zcb", "总成本", 80, kSum), FooterColumn("gl_zje", "总金额", 80, kSum),
                    FooterColumn("gl_lr", "毛利", 80, kSum), Rate("lrl"), FooterColumn("gg_name", "规格型号"),
                    FooterColumn("ghs_name", "客户名称", 110)});
    Label4 = NamedLabel("Label4");
    spxsmx = NamedLabel("spxsmx");
    cxPage2 = new QTabWidget;
    cxPage2->setObjectName(QStringLiteral("cxPage2"));
    // Sub-pages are recognised later by comparing these pointers with the current widget. If one
    // gets a wrapper, its member must point to the wrapper.
    cxTab21 = MasterDetail(cxGrid1, "单据的详细信息：", Label4, cxGrid11);
    cxTab22 = MasterDetail(cxGrid2, "商品销售明细：", spxsmx, cxGrid21);
    cxTab23 = cxGrid3;
    cxPage2->addTab(cxTab21, QStringLiteral("销售单据表"));
    cxPage2->addTab(cxTab22, QStringLiteral("销售商品汇总"));
    cxPage2->addTab(cxTab23, QStringLiteral("销售商品明细"));
    column->addWidget(cxPage2, 1);
    // Moving through an upper grid reloads the lower one. cxGrid3 needs no such link, as its rows
    // are already single ledger lines.
    connect(cxGrid1, &TDataGrid::CurrentRowChanged, this, [this] { setYwyDetailList(); });
    connect(cxGrid2, &TDataGrid::CurrentRowChanged, this, [this] { setYwyDetailList2(); });
    // cxGrid2 is left out: its rows sum up several documents and carry no number to open.
    for (TDataGrid* g : {cxGrid1, cxGrid21, cxGrid3})
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] { btn_ChaKanClick(); });
    return page;
}

// Creates page 2 with the salespersons above and the customers of the current one below. Its range
// and salesperson are separate from page 1's, and PageChanged runs the search when the page is
// shown.
QWidget* TF_Ywyxstj::BuildPerformancePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTab2"));
    auto* column = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, "btn_Chakan2", QStringLiteral("查看单据")), &QPushButton::clicked, this,
            [this] { btn_Chakan2Click(); });
    connect(AddButton(buttons, "btn_Export2", QStringLiteral("导出")), &QPushButton::clicked, this,
            [this] { btn_Export2Click(); });
    connect(AddButton(buttons, "btn_Prin2", QStringLiteral("打印")), &QPushButton::clicked, this,
            [this] { btn_Prin2Click(); });
    connect(AddButton(buttons, "btn_Exit2", QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* filters = new QHBoxLayout;
    dates2 = new TDateRangeBar(QStringLiteral("查询日期："));
    dates2->SetSearch([this] { btnSearch2Click(); });
    comUser1 = new QComboBox;
    comUser1->setObjectName(QStringLiteral("comUser1"));
    filters->addWidget(dates2);
    filters->addWidget(new QLabel(QStringLiteral("业务员名称：")));
    filters->addWidget(comUser1);
    connect(AddButton(filters, "btnSearch2", QStringLiteral("统计(F2)")), &QPushButton::clicked, this,
            [this] { btnSearch2Click(); });
    filters->addStretch(1);
    column->addLayout(filters);
    cxGrid4 = Grid("Q_Xstj5", "cxGrid4", {});
    // The grid is made without columns, switched to banded headers and then given its columns.
    // Columns that name the same band, such as 结账金额 for sfje and wfje, belong to one group.
    cxGrid4->SetBanded(true);
    TGridColumn name = BandColumn("u_name", "业务员名称", " ", 100);
    name.footer = kCount;
    name.footerText = QStringLiteral("业务员数量:");
    cxGrid4->SetColumns({BandColumn("u_sn", "编号", " ", 60, false), name,
                         BandSum("yfje", "销售金额", "销售商品往来金额", 90), BandSum("thje", "退货金额", "销售商品往来金额", 90),
                         BandSum("hjje", "合计金额", "销售商品往来金额", 90), BandSum("sfje", "已回收金额", "结账金额", 90),
                         BandSum("wfje", "未回收金额", "结账金额", 90), BandColumn("u_tc", "提成比例", "员工提成", 60),
                         BandSum("tcje", "提成金额", "员工提成", 90)});
    cxGrid5 = Grid("Q_Xstj6", "cxGrid5",
                   {FooterColumn("kh_name", "客户名称", 140, kCount, "客户合计："),
                    FooterColumn("hjje", "销售合计金额", 100, kSum), HiddenColumn("yfje", "销售金额"),
                    HiddenColumn("thje", "退货金额"), FooterColumn("sfje", "已回收金额", 100, kSum),
                    FooterColumn("wfje", "未回收金额", 100, kSum)});
    ywmx = NamedLabel("ywmx");
    column->addWidget(MasterDetail(cxGrid4, "各客户业务金额明细：", ywmx, cxGrid5), 1);
    connect(cxGrid4, &TDataGrid::CurrentRowChanged, this, [this] { setYwyDetailList3(); });
    return page;
}

// Puts page 1 into its starting state and searches. Range and salesperson come first because the
// SQL methods read them from the controls. The warehouse and document type chosen earlier are not
// reset and still apply.
void TF_Ywyxstj::FormActivate()
{
    // Going back to the first sub-page can fire SubPageChanged, which would search as well. The
    // flag holds that back and leaves the search to the explicit call below.
    activating = true;
    // The query dialog fills this global, so a code left from earlier use would narrow the first
    // search.
    Comm::CurrentCustomerSn.clear();
    Label4->clear();
    dates1->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    FillEmployees(comUser, QStringLiteral("where u_jy=0 and u_name<>''"));
    cxPage->setCurrentWidget(cxTab1);
    cxPage2->setCurrentWidget(cxTab21);
    // Hidden by hand, because no change signal comes when the first sub-page was already current.
    keyLabel->hide();
    tkey->hide();
    tkey->clear();
    btnSearch1Click();
    activating = false;
    // Applied on each activation, so that columns and print buttons follow the price rights Comm
    // holds at that time.
    ApplyColumnRules();
}

// The queries belong to the data module and would stay open after the window closes. A grid on a
// further query needs its name added here.
void TF_Ywyxstj::FormClose()
{
    for (const char* q : {"Q_Xstj", "Q_Xstj1", "Q_Xstj2", "Q_Xstj3", "Q_Xstj4", "Q_Xstj5", "Q_Xstj6"})
        Q(q).Close();
}

// Every visit to the performance page resets its range and salesperson.
void TF_Ywyxstj::PageChanged(int index)
{
    // Returning to page 1 leaves its last results as they are.
    if (cxPage->widget(index) != cxTab2)
        return;
    dates2->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    FillEmployees(comUser1, QStringLiteral("where u_name<>''"));
    btnSearch2Click();
}

// Only LineDetailSql uses the keyword, so its box is shown with that sub-page alone. The switch
// also searches again, since the filters may have changed while another sub-page was on show.
void TF_Ywyxstj::SubPageChanged()
{
    const bool detail = cxPage2->currentWidget() == cxTab23;
    keyLabel->setVisible(detail);
    tkey->setVisible(detail);
    if (!activating)
        btnSearch1Click();
}

// Search, print and export all take their grid from here, so they act on the same one. Whatever is
// not one of the first two sub-pages counts as the line detail.
TDataGrid* TF_Ywyxstj::UpperGrid() const
{
    QWidget* shown = cxPage2->currentWidget();
    return shown == cxTab21 ? cxGrid1 : shown == cxTab22 ? cxGrid2 : cxGrid3;
}

// Page 1's salesperson is matched by the name the ledger keeps, as the design says.
TSqlText TF_Ywyxstj::SalespersonClause(const QString& column) const
{
    // For everyone, or with nothing selected, the empty clause adds no condition. Otherwise the
    // column a.u_name gives " and a.u_name=? " with the shown name bound, so the text before it
    // must already have a where.
    if (comUser->currentText() == kAllEmployees || comUser->currentIndex() < 0)
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=? "), {comUser->currentText()}};
}

// Opens the query of the sub-page on show and leaves the others alone. The detail methods are also
// called directly, so that an empty result closes the lower query instead of keeping the lines of
// an earlier row.
void TF_Ywyxstj::btnSearch1Click()
{
    TDataGrid* grid = UpperGrid();
    if (grid == cxGrid1) {
        Open(grid->Query(), DocumentListSql());
        setYwyDetailList();
    } else if (grid == cxGrid2) {
        Open(grid->Query(), GoodsSummarySql());
        setYwyDetailList2();
    } else {
        Open(grid->Query(), LineDetailSql());
    }
}

// Approved sales and returns, one row per document, with the profit of its
// ledger rows; the query dialog's customer, warehouse and document type apply.
TSqlText TF_Ywyxstj::DocumentListSql()
{
    // The range goes into both halves of the union, with its values bound each time, so the ledger
    // is narrowed before it is grouped.
    const TSqlText range = DateRangeClause(QStringLiteral("a.gl_kdrq"), dates1->Range().from, dates1->Range().to);
    // Builds one half of the union: header is the document table, p the prefix of its columns,
    // kind the text shown as fktype. With ls, h.%2_yfje becomes h.ls_yfje. Both halves must yield
    // the same columns in the same order, which the shared template ensures.
    const auto part = [&range](const char* header, const char* p, const char* kind) {
        TSqlText s;
        // A document joins once per ledger line, so header amounts are grouped and not summed.
        // Three lines with profits 10, 15 and 5 under a yfje of 120 give lr 30 and lrl 30*100/120
        // = 25.00; summing yfje would give 360. A zero yfje gives a margin of 0 instead of a
        // division by zero. The join to jxc_ckxx drops documents whose warehouse is not in that
        // table.
        s.Add(QStringLiteral("select a.gl_djh as djh,max(a.ghs_sn) as khsn,max(a.ghs_name) as khname,max(a.gl_kdrq) as rq,"
                             "h.%2_yfje as yfje,h.%2_sfje as sfje,sum(a.gl_lr) as lr,case when h.%2_yfje<>0 then "
                             "round(sum(a.gl_lr)*100/h.%2_yfje,2) else 0 end as lrl,'%3' as fktype,max(a.u_name) as uname,"
                             "h.%2_note as dnote,max(a.a_name) as aname,max(a.ck_name) as ckname from jxc_goodslist a "
                             "join %1 h on h.gl_djh=a.gl_djh join jxc_ckxx w on w.ck_sn=h.ck_sn where 1=1")
                  .arg(QLatin1String(header), QLatin1String(p), QString::fromUtf8(kind)));
        s.Add(range);
        return s.Add(QStringLiteral(" group by a.gl_djh,h.%1_yfje,h.%1_sfje,h.%1_note").arg(QLatin1String(p)));
    };
    // Wrapped as x so that the filters below can use the common names uname, khsn, ckname and djh
    // for both halves.
    TSqlText s;
    s.Add(QStringLiteral("select * from ("))
        .Add(part("jxc_lsxsd", "ls", "销售付款"))
        .Add(QStringLiteral(" union all "))
        .Add(part("jxc_xsthd", "th", "退货支出"))
        .Add(QStringLiteral(") x where 1=1"));
    s.Add(SalespersonClause(QStringLiteral("x.uname")));
    if (!Comm::CurrentCustomerSn.isEmpty())
        s.Add(QStringLiteral(" and x.khsn=?"), {Comm::CurrentCustomerSn});
    if (!warehouseFilter.isEmpty())
        s.Add(QStringLiteral(" and x.ckname=?"), {warehouseFilter});
    // "付款单" selects numbers no sale or return carries: the list comes out empty.
    static const QStringList types{QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("付款单")};
    // Pairs with types by position: 退货单 is entry 1 and gives XT%, so both lists must keep the same
    // order. An empty filter is not in types and adds no condition.
    static const QStringList prefixes{QStringLiteral("XS%"), QStringLiteral("XT%"), QStringLiteral("KF%")};
    if (types.contains(docTypeFilter))
        s.Add(QStringLiteral(" and x.djh like ?"), {prefixes[types.indexOf(docTypeFilter)]});
    return s.Add(QStringLiteral(" order by x.rq desc"));
}

// Shows the goods lines of the current document. With no current document it closes the lower
// query, so old lines do not stay on screen.
void TF_Ywyxstj::setYwyDetailList()
{
    Label4->clear();
    TQuery& list = cxGrid1->Query();
    TQuery& lines = cxGrid11->Query();
    if (!list.Active() || list.IsEmpty()) {
        lines.Close();
        return;
    }
    const QString number = list.FieldByName(QStringLiteral("djh")).AsString();
    Label4->setText(number + QStringLiteral("  ") + list.FieldByName(QStringLiteral("uname")).AsString() +
                    QStringLiteral("  ") + list.FieldByName(QStringLiteral("khname")).AsString());
    // The prefix of the number picks the table: XS reads jxc_lsxssp with columns such as ls_sl,
    // anything else jxc_xsthsp with th_sl. The aliases in the select give cxGrid11 the same field
    // names for both.
    const bool sale = number.startsWith(QLatin1String("XS"));
    const QLatin1String table(sale ? "jxc_lsxssp" : "jxc_xsthsp");
    const QLatin1String p(sale ? "ls" : "th");
    lines.Open(QStringLiteral("select l.g_sn,l.%2_sl as sl,l.%2_dj as dj,l.%2_zje as zje,g.g_name,g.dw_name,g.gg_name,"
                              "l.%2_cbj as cbj,l.%2_zcb as zcb from %1 l join jxc_goods g on g.g_sn=l.g_sn "
                              "where l.gl_djh=? order by l.id")
                   .arg(table, p),
               {number});
}

// Sales and returns per goods; the query dialog's filters do not apply here.
TSqlText TF_Ywyxstj::GoodsSummarySql()
{
    TSqlText s;
    // The ledger is summed per goods first and the goods table joined afterwards, so g_kc appears
    // once per goods and is not multiplied by the ledger lines. It is the figure kept on the goods
    // and does not depend on range or salesperson.
    s.Add(QStringLiteral("select g.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,g.g_sccs,g.g_bz,g.g_kc,k.sl,k.zje,k.lr "
                         "from (select a.g_sn,sum(a.gl_sl) as sl,sum(a.gl_zje) as zje,sum(a.gl_lr) as lr "
                         "from jxc_goodslist a join jxc_ckxx w on w.ck_sn=a.ck_sn where a.gl_flag in ('xs','xt')"));
    s.Add(DateRangeClause(QStringLiteral("a.gl_kdrq"), dates1->Range().from, dates1->Range().to));
    s.Add(SalespersonClause(QStringLiteral("a.u_name")));
    return s.Add(QStringLiteral(" group by a.g_sn) k join jxc_goods g on g.g_sn=k.g_sn order by g.g_sn"));
}

// Lists the ledger lines behind the current goods row. Kinds, warehouse join, range and
// salesperson match GoodsSummarySql, so the lines add up to the row while the filters stay
// unchanged; a condition added to one must be added to the other.
void TF_Ywyxstj::setYwyDetailList2()
{
    spxsmx->clear();
    TQuery& goods = cxGrid2->Query();
    TQuery& lines = cxGrid21->Query();
    if (!goods.Active() || goods.IsEmpty()) {
        lines.Close();
        return;
    }
    spxsmx->setText(goods.FieldByName(QStringLiteral("g_name")).AsString());
    TSqlText s;
    s.Add(QStringLiteral("select a.gl_djh,a.gl_kdrq,a.dw_name,a.gl_dj,a.gl_sl,a.gl_zje,a.gl_lr,a.gg_name,a.color_name,"
                         "a.ghs_name,a.gl_cbj,a.gl_zcb from jxc_goodslist a join jxc_ckxx w on w.ck_sn=a.ck_sn "
                         "where a.gl_flag in ('xs','xt') and a.g_sn=?"),
          {goods.FieldByName(QStringLiteral("g_sn")).AsString()});
    s.Add(DateRangeClause(QStringLiteral("a.gl_kdrq"), dates1->Range().from, dates1->Range().to));
    s.Add(SalespersonClause(QStringLiteral("a.u_name")));
    Open(lines, s.Add(QStringLiteral(" order by a.gl_djh")));
}

// The ledger lines of sales and returns. The document type picks the ledger
// kind: the design compared it with "XS" and "XT", its database ignoring case.
TSqlText TF_Ywyxstj::LineDetailSql()
{
    TSqlText s;
    // The margin is worked out per line: a profit of 30 on an amount of 120 gives 25.00, and a
    // zero amount gives 0.
    s.Add(QStringLiteral("select a.g_sn,a.g_name,a.gl_djh,a.gl_kdrq,a.dw_name,a.gl_dj,a.gl_sl,a.gl_zje,a.gl_lr,a.gg_name,"
                         "a.color_name,a.ghs_name,case when a.gl_zje<>0 then round(a.gl_lr*100/a.gl_zje,2) else 0 end "
                         "as lrl,a.gl_cbj,a.gl_zcb from jxc_goodslist a join jxc_ckxx w on w.ck_sn=a.ck_sn "
                         "where a.gl_flag in ('xs','xt')"));
    s.Add(DateRangeClause(QStringLiteral("a.gl_kdrq"), dates1->Range().from, dates1->Range().to));
    s.Add(SalespersonClause(QStringLiteral("a.u_name")));
    // The customer is compared by code and the warehouse by name, because that is what the query
    // dialog hands over.
    if (!Comm::CurrentCustomerSn.isEmpty())
        s.Add(QStringLiteral(" and a.ghs_sn=?"), {Comm::CurrentCustomerSn});
    if (!warehouseFilter.isEmpty())
        s.Add(QStringLiteral(" and a.ck_name=?"), {warehouseFilter});
    if (docTypeFilter == QStringLiteral("销售单"))
        s.Add(QStringLiteral(" and a.gl_flag='xs'"));
    else if (docTypeFilter == QStringLiteral("退货单"))
        s.Add(QStringLiteral(" and a.gl_flag='xt'"));
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_jm"), QStringLiteral("a.g_name")},
                        SafeSqlText(tkey->text().trimmed())));
    return s.Add(QStringLiteral(" order by a.gl_kdrq desc,a.gl_djh"));
}

// The salesperson is passed as the key of the combo entry, not as the shown name as on page 1. The
// customer list is then refreshed directly, so an empty result closes it.
void TF_Ywyxstj::btnSearch2Click()
{
    Open(cxGrid4->Query(), SalespersonPerformanceSql(dates2->Range().from, dates2->Range().to,
                                                     GetCxComboKey(comUser1, comUser1->currentIndex())));
    setYwyDetailList3();
}

// Loads the customers of the current salesperson, selected by u_sn. The range is read from dates2
// again, so both grids cover the same period as long as it is not edited between search and row
// change.
void TF_Ywyxstj::setYwyDetailList3()
{
    TQuery& staff = cxGrid4->Query();
    if (!staff.Active() || staff.IsEmpty()) {
        cxGrid5->Query().Close();
        return;
    }
    ywmx->setText(staff.FieldByName(QStringLiteral("u_name")).AsString());
    Open(cxGrid5->Query(), SalespersonCustomersSql(dates2->Range().from, dates2->Range().to,
                                                   staff.FieldByName(QStringLiteral("u_sn")).AsString()));
}

// Asks for the filters and searches again. The goods summary does not use them, so the dialog is
// not opened there; cancelling keeps the previous warehouse and document type.
void TF_Ywyxstj::btn_Search1Click()
{
    if (cxPage2->currentWidget() == cxTab22)
        return;
    TF_Ywyxstj_Cx& dialog = FormInstance(F_Ywyxstj_Cx);
    if (ShowFormModal(dialog) != QDialog::Accepted)
        return;
    // The "all" entries become empty strings, which the SQL methods take as no condition. The
    // customer is not read here, since the dialog writes it to Comm::CurrentCustomerSn itself.
    warehouseFilter = dialog.comCk->currentText() == QStringLiteral("所有仓库") ? QString() : dialog.comCk->currentText();
    docTypeFilter = dialog.comDj->currentText() == QStringLiteral("所有单据") ? QString() : dialog.comDj->currentText();
    btnSearch1Click();
}

// Prints the document of the current row. On the goods summary the number comes from the lower
// grid, since the upper rows have none, and the field is djh in the document list but gl_djh in
// the ledger grids.
void TF_Ywyxstj::btn_ChaKanClick()
{
    QWidget* shown = cxPage2->currentWidget();
    TQuery& q = shown == cxTab21 ? cxGrid1->Query() : shown == cxTab22 ? cxGrid21->Query() : cxGrid3->Query();
    if (!q.Active() || q.IsEmpty())
        return;
    TDocumentPrint job{q.FieldByName(QLatin1String(shown == cxTab21 ? "djh" : "gl_djh")).AsString()};
    if (!job.number.startsWith(QLatin1String("XS")) && !job.number.startsWith(QLatin1String("XT")))
        return;
    job.offerFormats = job.number.startsWith(QLatin1String("XS"));
    job.parent = this;
    TReport report;
    PrintDocumentReport(report, job);
}

// Only switches to the document list; if that changes the sub-page, SubPageChanged runs the
// search.
void TF_Ywyxstj::btn_Chakan2Click()
{
    cxPage->setCurrentWidget(cxTab1);
    cxPage2->setCurrentWidget(cxTab21);
}

// The list prints show profit and amounts the grids hide without the price
// rights: they need both, as the other statistics windows' prints do (the
// design printed them to anyone).
void TF_Ywyxstj::btn_PrinClick()
{
    if (!(Comm::ShowCostPrice && Comm::ShowSalePrice))
        return;
    TDataGrid* grid = UpperGrid();
    QWidget* shown = cxPage2->currentWidget();
    // The name serves twice: ywyxsdjb is also the template file ywyxsdjb.fr3. The suffix follows
    // the salesperson shown in the combo, as in 所有员工商品销售汇总表.
    const char* name = shown == cxTab21 ? "ywyxsdjb" : shown == cxTab22 ? "ywyxshzb" : "ywyxsmxb";
    const char* suffix = shown == cxTab21 ? "销售明细单据表" : shown == cxTab22 ? "商品销售汇总表" : "商品销售明细表";
    // Sorted by salesperson, so that the template can group by it.
    if (grid == cxGrid1)
        grid->SortBy(QStringLiteral("uname"), true);
    TListPrint job{QLatin1String(name) + QStringLiteral(".fr3"), QLatin1String(name), dates1->Range().from,
                   dates1->Range().to, comUser->currentText() + QString::fromUtf8(suffix)};
    job.parent = this;
    TReport report;
    PrintGridRows(report, *grid, job);
}

void TF_Ywyxstj::btn_Prin2Click()
{
    if (!(Comm::ShowCostPrice && Comm::ShowSalePrice))
        return;
    TListPrint job{QStringLiteral("ywyxstc.fr3"), QStringLiteral("ywyxstc"), dates2->Range().from, dates2->Range().to};
    job.parent = this;
    TReport report;
    PrintGridRows(report, *cxGrid4, job);
}

void TF_Ywyxstj::btn_ExportClick() { ExportGridWithDialog(*UpperGrid(), this); }

void TF_Ywyxstj::btn_Export2Click() { ExportGridWithDialog(*cxGrid4, this); }

// The design exported the goods' ledger lines from either grid.
void TF_Ywyxstj::btnRExcelClick(TDataGrid& over)
{
    if (over.Query().Active() && !over.Query().IsEmpty())
        ExportGridWithDialog(over, this);
}

// Walks a table with one row per grid, sets the formats and then shows or hides columns by right.
// A new price or amount column has to be entered here, or it is shown whatever the rights are.
void TF_Ywyxstj::ApplyColumnRules()
{
    const bool cost = Comm::ShowCostPrice;
    const bool sale = Comm::ShowSalePrice;
    const struct {
        TDataGrid* grid;
        // These columns get the money format; the lists below decide which right shows them. A
        // column can stand in both, as yfje does for cxGrid1.
        QStringList money;
        QStringList costs, sales, profits;
    } rules[] = {
        {cxGrid1, {"yfje", "sfje", "lr"}, {}, {"yfje", "sfje"}, {"lr", "lrl"}},
        {cxGrid11, {"cbj", "dj", "zcb", "zje"}, {"cbj", "zcb"}, {"dj", "zje"}, {}},
        {cxGrid2, {"zje", "lr"}, {}, {"zje"}, {"lr"}},
        {cxGrid21, {"gl_cbj", "gl_dj", "gl_zcb", "gl_zje", "gl_lr"}, {"gl_cbj", "gl_zcb"}, {"gl_dj", "gl_zje"}, {"gl_lr"}},
        {cxGrid3, {"gl_cbj", "gl_dj", "gl_zcb", "gl_zje", "gl_lr"}, {"gl_cbj", "gl_zcb"}, {"gl_dj", "gl_zje"}, {"gl_lr", "lrl"}},
        {cxGrid4, {"yfje", "thje", "hjje", "sfje", "wfje", "tcje"}, {}, {}, {}},
        {cxGrid5, {"hjje", "sfje", "wfje"}, {}, {}, {}},
    };
    for (const auto& r : rules) {
        for (const QString& f : r.money)
            SetMoneyColumnFormat(*r.grid, f);
        for (const char* f : {"sl", "gl_sl", "g_kc"})
            if (r.grid->ColumnIndex(QLatin1String(f)) >= 0)
                SetQtyColumnFormat(*r.grid, QLatin1String(f));
        for (const QString& f : r.costs)
            r.grid->SetColumnVisible(f, cost);
        for (const QString& f : r.sales)
            r.grid->SetColumnVisible(f, sale);
        // Profit needs both rights because it gives away the other price: next to a sales amount
        // of 120, a profit of 30 reveals a cost of 90.
        for (const QString& f : r.profits)
            r.grid->SetColumnVisible(f, cost && sale);
        r.grid->UpdateSummaries();
    }
    // The buttons are found by object name, so one renamed in the page builders must be renamed
    // here too.
    for (const char* b : {"btn_Prin", "btn_Prin2"})
        findChild<QPushButton*>(QLatin1String(b))->setEnabled(cost && sale);
}

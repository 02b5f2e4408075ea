/*
 * Builds a window of two tabs and fills each from its own named query in F_DataModule. A search
 * method composes its SQL from the controls, opens the query and then refreshes the footer of the
 * grid bound to it. FormActivate resets the controls and runs the first tab's search, while the
 * second list is read when PageChanged sees its tab selected. A picked customer travels through
 * Comm::CurrentCustomerSn, which btnOK2Click sets before the search reads it. FormClose closes
 * both lists and the picker's query.
 */
#include "TF_Kcbj.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/QueryClauses.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include "querywindow/PartyPickerPanel.h"
#include "querywindow/QueryWindow.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TGridColumn Col(const char* field, const char* caption, int width = 80, TFooterKind footer = TFooterKind::None,
                const char* footerText = "")
{
    TGridColumn c{QLatin1String(field), QString::fromUtf8(caption), true, width};
    // Field names are plain ASCII, but the captions hold Chinese text in UTF-8 and would come out
    // garbled if read as Latin-1.
    c.footer = footer;
    c.footerText = QString::fromUtf8(footerText);
    return c;
}

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

} // namespace

TF_Kcbj::TF_Kcbj(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("今日事件提醒"));
    resize(900, 560);
    auto* column = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxTab3 = BuildAlarmTab();
    cxTab1 = BuildCollectionTab();
    // The order of these two calls matters, because FormActivate shows or hides the collection tab
    // by its index, 1.
    cxPage->addTab(cxTab3, QStringLiteral("商品库存量报警"));
    cxPage->addTab(cxTab1, QStringLiteral("我方收款提醒"));
    column->addWidget(cxPage, 1);
    auto* footer = new QHBoxLayout;
    kctx = new QLabel;
    kctx->setObjectName(QStringLiteral("kctx"));
    qktx = new QLabel;
    qktx->setObjectName(QStringLiteral("qktx"));
    footer->addWidget(new QLabel(QStringLiteral("库存提醒：")));
    footer->addWidget(kctx);
    footer->addSpacing(40);
    footer->addWidget(new QLabel(QStringLiteral("欠款提醒：")));
    footer->addWidget(qktx);
    footer->addStretch(1);
    column->addLayout(footer);
    // The picker is a child of the form and sits in no layout, so it can float over either tab;
    // ShowCustomers gives it its place and size.
    RzPanel_Kh = new TPartyPickerPanel(TPartyForm::Customers, this);
    RzPanel_Kh->setObjectName(QStringLiteral("RzPanel_Kh"));
    RzPanel_Kh->SetFindsCode(true);
    chkKhAll = new QCheckBox(QStringLiteral("查询全部客户"));
    chkKhAll->setObjectName(QStringLiteral("chkKhAll"));
    RzPanel_Kh->ButtonRow()->insertWidget(0, chkKhAll);
    RzPanel_Kh->SetPicked([this](const QString&, const QString&) { btnOK2Click(); });
    connect(chkKhAll, &QCheckBox::clicked, this, [this] { chkKhAllClick(); });
    // Connected only after the tabs are in, because adding the first tab already emits
    // currentChanged, and PageChanged would then search before FormActivate has prepared the form.
    connect(cxPage, &QTabWidget::currentChanged, this, &TF_Kcbj::PageChanged);
    // Escape works in two stages: it first puts away an open customer picker and closes the window
    // only when none is showing.
    Keys().Add(Qt::Key_Escape, [this] {
        if (RzPanel_Kh->isVisible())
            RzPanel_Kh->hide();
        else
            reject();
    });
    Keys().Add(Qt::Key_F5, [this] {
        if (RzPanel_Kh->isVisible())
            RzPanel_Kh->Pick();
    });
    Keys().Add(Qt::Key_F2, [this] {
        if (cxPage->currentWidget() == cxTab3)
            btnSearch3Click();
        else
            btnSearch1Click();
    });
}

QWidget* TF_Kcbj::BuildAlarmTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab3"));
    auto* column = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    GuardText(tkey);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    bar->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询：")));
    bar->addWidget(tkey, 1);
    bar->addWidget(new QLabel(QStringLiteral("当前仓库：")));
    bar->addWidget(comCk);
    connect(AddButton(bar, "btnSearch3", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            [this] { btnSearch3Click(); });
    bar->addStretch(1);
    connect(AddButton(bar, "btn_Export3", QStringLiteral("导出")), &QPushButton::clicked, this,
            [this] { ExportActiveTab(); });
    connect(AddButton(bar, "btn_Prin3", QStringLiteral("打印")), &QPushButton::clicked, this,
            [this] { btn_Prin3Click(); });
    connect(AddButton(bar, "btn_Exit3", QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::reject);
    column->addLayout(bar);
    cxGrid3 = new TDataGrid(Q("Q_Kcbj"));
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->SetFooterVisible(true);
    cxGrid3->SetAutoWidth(true);
    // The column kc serves both forms of the search: btnSearch3Click selects either g_kc or kc_sl
    // under that alias, so the grid needs no change when the warehouse does.
    cxGrid3->SetColumns({Col("g_sn", "商品编号", 90, TFooterKind::Text, "商品合计："),
                         Col("g_name", "商品名称", 160, TFooterKind::Count), Col("dw_name", "单位", 50),
                         Col("gg_name", "规格型号"), Col("color_name", "颜色", 60),
                         Col("kc", "当前库存", 80, TFooterKind::Sum), Col("g_zdkc", "最低库存")});
    column->addWidget(cxGrid3, 1);
    popup3 = new QMenu(this);
    popup3->addAction(QStringLiteral("导出到Excel(&E)"), this, [this] { ExportActiveTab(); });
    popup3->addAction(QStringLiteral("打印(&Z)"), this, [this] { btn_Prin3Click(); });
    connect(cxGrid3, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { popup3->popup(at); });
    // Choosing a warehouse searches at once. The flag keeps quiet the index changes that
    // FillWarehouses causes while it refills the combo.
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating)
            btnSearch3Click();
    });
    return tab;
}

QWidget* TF_Kcbj::BuildCollectionTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab1"));
    auto* column = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    tKhName = new QLineEdit;
    tKhName->setObjectName(QStringLiteral("tKhName"));
    tKhName->setPlaceholderText(QStringLiteral("回车键开始查询"));
    tKhName->setToolTip(tKhName->placeholderText());
    GuardText(tKhName);
    btnGhsSele = new QPushButton(QStringLiteral("…"));
    btnGhsSele->setObjectName(QStringLiteral("btnGhsSele"));
    btnGhsSele->setFixedWidth(24);
    bar->addWidget(new QLabel(QStringLiteral("客户名称：")));
    bar->addWidget(tKhName, 1);
    bar->addWidget(btnGhsSele);
    connect(AddButton(bar, "btnSearch1", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            [this] { btnSearch1Click(); });
    bar->addStretch(1);
    connect(AddButton(bar, "btn_Export", QStringLiteral("导出")), &QPushButton::clicked, this,
            [this] { ExportActiveTab(); });
    connect(AddButton(bar, "btn_Exit", QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::reject);
    column->addLayout(bar);
    cxGrid1 = new TDataGrid(Q("Q_Sjtx1"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetAutoWidth(true);
    cxGrid1->SetColumns({Col("kh_name", "客户名称", 150, TFooterKind::Count, "记录数："), Col("gl_djh", "单据号", 110),
                         Col("k_rq", "开单日期"), Col("k_ljje", "欠款金额", 90, TFooterKind::Sum),
                         Col("k_fkfs", "收款方式"), Col("k_djtxt", "单据类型"), Col("k_note", "备注", 120)});
    column->addWidget(cxGrid1, 1);
    connect(btnGhsSele, &QPushButton::clicked, this, [this] { ShowCustomers({}); });
    // textEdited fires for typing only, not for setText or clear, so the name that btnOK2Click
    // writes into the box does not open the picker again.
    connect(tKhName, &QLineEdit::textEdited, this, [this](const QString& text) { ShowCustomers(text); });
    connect(tKhName, &QLineEdit::returnPressed, this, [this] { btnSearch1Click(); });
    return tab;
}

// Opens the picker under the name box, filtered by the given text; the button passes an empty
// text.
void TF_Kcbj::ShowCustomers(const QString& text)
{
    // The box is wired through clicked, which setChecked does not emit, so unticking it here does
    // not run chkKhAllClick.
    chkKhAll->setChecked(false);
    // The box lies inside a tab while the picker belongs to the form, so the corner is converted
    // to form coordinates. A box 24 high whose top left lies at (90, 40) in the form opens the
    // picker at (90, 64).
    const QPoint at = tKhName->mapTo(this, QPoint(0, tKhName->height()));
    RzPanel_Kh->setGeometry(at.x(), at.y(), 560, 300);
    RzPanel_Kh->ShowFiltered(text);
}

// Refills the combo and empties the keyword without searching; both callers follow it with a
// single btnSearch3Click of their own.
void TF_Kcbj::FillWarehouses()
{
    activating = true;
    FillWarehouseCombo(comCk);
    tkey->clear();
    activating = false;
}

void TF_Kcbj::FormActivate()
{
    // Going back to the first tab would otherwise run PageChanged, and with it a second fill and
    // search besides the ones below.
    const QSignalBlocker quiet(cxPage);
    cxPage->setCurrentWidget(cxTab3);
    FillWarehouses();
    RzPanel_Kh->hide();
    // Forbidden customers are left out of the picker, as they are from the collection list. The
    // inner join also drops a customer whose kt_sn has no match in jxc_khtype.
    RzPanel_Kh->LoadList(QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b "
                                        "where a.kt_sn=b.kt_sn and a.kh_forbid=0 order by a.id"));
    tKhName->clear();
    btnSearch3Click();
    // btnSearch3Click returns without opening the query when there is no warehouse, so the count
    // is read only from an active one. Later searches on the tab leave this figure as it was on
    // opening.
    kctx->setText(QString::number(Q("Q_Kcbj").Active() ? Q("Q_Kcbj").RecordCount() : 0) + QStringLiteral(" 条"));
    // The debt count stays blank until the second tab is opened, because btnSearch1Click is what
    // fills it.
    qktx->clear();
    cxPage->setTabVisible(1, HasRight(QStringLiteral("wlzk"), 3));
}

void TF_Kcbj::FormClose()
{
    RzPanel_Kh->Query().Close();
    for (const char* q : {"Q_Sjtx1", "Q_Kcbj"})
        Q(q).Close();
}

// Entering a tab starts it afresh: the collection list drops its customer, and the alarm list gets
// a refilled warehouse combo and an empty keyword.
void TF_Kcbj::PageChanged(int index)
{
    if (cxPage->widget(index) == cxTab1) {
        tKhName->clear();
        btnSearch1Click();
    } else {
        FillWarehouses();
        btnSearch3Click();
    }
}

// Lists stock by the chosen warehouse, lowest first. The key -1 takes the total g_kc from the
// goods table and keeps only goods under their minimum: 3 in stock against a minimum of 5 is
// listed, 5 against 5 is not. Any other key reads that warehouse's own kc_sl and makes no
// comparison with the minimum.
void TF_Kcbj::btnSearch3Click()
{
    if (comCk->count() == 0)
        return;
    const QString keyword = SafeSqlText(tkey->text().trimmed());
    const QString key = GetCxComboKey(comCk, comCk->currentIndex());
    TSqlText s;
    if (key == QLatin1String("-1")) {
        s.Add(QStringLiteral("select g_sn,g_name,dw_name,gg_name,color_name,g_zdkc,g_kc as kc from jxc_goods "
                             "where g_kc<g_zdkc and g_sn<>'00000000' and g_jy=0"));
        s.Add(KeywordClause({QStringLiteral("g_sn"), QStringLiteral("g_name"), QStringLiteral("g_jm")}, keyword));
        s.Add(QStringLiteral(" order by g_kc"));
    } else {
        // The key is added together with the piece of text that holds its question mark, so the
        // SQL and its parameters stay in step.
        s.Add(QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,b.kc_sl as kc "
                             "from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=?"),
              {key});
        s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm")}, keyword));
        s.Add(QStringLiteral(" order by b.kc_sl"));
    }
    OpenQuery(Q("Q_Kcbj"), s.sql, s.params);
    cxGrid3->UpdateSummaries();
}

void TF_Kcbj::btnSearch1Click()
{
    const QString name = tKhName->text().trimmed();
    // For each customer the entry closing its ledger: the greatest id on its latest date.
    TSqlText s;
    // An entry with a later id but an earlier date does not count as closing: with id 5 dated 1
    // March and id 9 dated 1 February, id 5 is taken. The test for a non-zero balance applies to
    // that closing entry, so a customer whose account ended at zero drops out instead of showing
    // an older debt.
    s.Add(QStringLiteral("select a.*,b.kh_name,b.kh_tele,b.kh_address from jxc_ysyfk a,jxc_khxx b "
                         "where a.k_ghskh=b.kh_sn and a.k_type='kh' and b.kh_forbid=0 and a.k_ljje<>0 and "
                         "a.id in (select max(x.id) from jxc_ysyfk x where x.k_type='kh' and x.k_rq=(select max(y.k_rq) "
                         "from jxc_ysyfk y where y.k_type='kh' and y.k_ghskh=x.k_ghskh) group by x.k_ghskh)"));
    // An empty box or the words for all customers leaves the filter off.
    if (!name.isEmpty() && name != QStringLiteral("全部客户"))
        s.Add(QStringLiteral(" and a.k_ghskh=? "), {Comm::CurrentCustomerSn});
    s.Add(QStringLiteral(" order by a.k_ghskh,a.k_rq,a.id"));
    OpenQuery(Q("Q_Sjtx1"), s.sql, s.params);
    cxGrid1->UpdateSummaries();
    qktx->setText(QString::number(Q("Q_Sjtx1").RecordCount()) + QStringLiteral(" 条"));
}

// Does nothing without an open list that has rows; the report gets the warehouse name as shown in
// the combo.
void TF_Kcbj::btn_Prin3Click()
{
    if (!Q("Q_Kcbj").Active() || Q("Q_Kcbj").IsEmpty())
        return;
    TReport report;
    TListPrint job{QStringLiteral("sjtxkc.fr3")};
    job.variables.Set(QStringLiteral("ckName"), comCk->currentText());
    job.parent = this;
    PrintGridRows(report, *cxGrid3, job);
}

void TF_Kcbj::ExportActiveTab()
{
    // Both tabs' export commands come here, so the grid is chosen by the tab in front.
    TDataGrid* grid = cxPage->currentWidget() == cxTab3 ? cxGrid3 : cxGrid1;
    if (grid->Query().Active() && !grid->Query().IsEmpty())
        ExportGridWithDialog(*grid, this);
}

// Takes the picker's current row. Name and number must both be in place before the search, which
// looks at the box to decide whether to filter and at Comm::CurrentCustomerSn for the value.
void TF_Kcbj::btnOK2Click()
{
    TQuery& customers = RzPanel_Kh->Query();
    if (customers.IsEmpty())
        return;
    tKhName->setText(customers.FieldByName(QStringLiteral("kh_name")).AsString());
    Comm::CurrentCustomerSn = customers.FieldByName(QStringLiteral("kh_sn")).AsString();
    RzPanel_Kh->hide();
    btnSearch1Click();
}

// Runs on a click whichever way the box turns. Clearing the name is what lifts the customer
// filter; ShowCustomers unticks the box the next time the picker opens.
void TF_Kcbj::chkKhAllClick()
{
    tKhName->clear();
    Comm::CurrentCustomerSn.clear();
    RzPanel_Kh->hide();
    btnSearch1Click();
}

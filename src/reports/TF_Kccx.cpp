/*
 * Shows present stock on one tab and stock up to a chosen date on the other, each grid bound to
 * its own query in F_DataModule. For present stock the controls become a filter in CurrentFilter,
 * and OpenCurrent turns that into SQL, loads the rows, computes the totals and refreshes the
 * footer. The flag activating holds back the searches that control signals would start while
 * FormActivate sets things up. One class panel serves both tabs, with classTarget remembering
 * which box opened it. The other windows are opened modally from the current row, so their
 * handlers first check that there is one.
 */
#include "TF_Kccx.h"
#include "TF_Jxcmx.h"
#include "TF_Kccx_Jj.h"
#include "TF_kccx_Hd.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/GridLayout.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "querywindow/ClassPanel.h"
#include "querywindow/QueryWindow.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Both queries belong to the data module and not to the form, which is why FormClose closes them
// explicitly.
TQuery& Current() { return F_DataModule->Q(QStringLiteral("Q_Kccx1")); }
TQuery& History() { return F_DataModule->Q(QStringLiteral("Q_Kccx2")); }

TGridColumn Col(const char* field, const char* caption, int width = 80, bool visible = true,
                TFooterKind footer = TFooterKind::None)
{
    TGridColumn c{QLatin1String(field), QString::fromUtf8(caption), visible, width};
    c.footer = footer;
    return c;
}

// The field name stands in as the caption, since the column starts out invisible.
TGridColumn Hidden(const char* field) { return Col(field, field, 60, false); }

QLineEdit* Edit(const char* name, bool guard = true)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    if (guard)
        GuardText(e);
    return e;
}

QCheckBox* Check(const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

TF_Kccx::TF_Kccx(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx"));
    setWindowTitle(QStringLiteral("当前库存查询"));
    auto* column = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxTab1 = BuildCurrentTab();
    cxTab2 = BuildHistoryTab();
    cxPage->addTab(cxTab1, QStringLiteral("库存变动情况"));
    cxPage->addTab(cxTab2, QStringLiteral("历史库存查询"));
    column->addWidget(cxPage);
    // The class panel is a child of the form outside its layout, so eventFilter can place it under
    // the box that was clicked on either tab.
    RzPanel_GClass = new TClassPanel(this);
    RzPanel_GClass->setObjectName(QStringLiteral("RzPanel_GClass"));
    RzPanel_GClass->hide();
    RzPanel_GClass->SetPicked([this](const QString& name) { ClassPicked(name); });
    // Entering the history tab drops the old name filter and reads the list again; date, warehouse
    // and class keep their values.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (cxPage->widget(index) == cxTab2 && !activating) {
            tName->clear();
            btnSearch1Click();
        }
    });
    Keys().Add(Qt::Key_F2, [this] {
        if (cxPage->currentWidget() == cxTab1)
            btnCx1Click();
    });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
    resize(1000, 640);
}

QWidget* TF_Kccx::BuildCurrentTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    btn_Xgjj = AddButton(buttons, "btn_Xgjj", QStringLiteral("修改均价"));
    btnKchd = AddButton(buttons, "btnKchd", QStringLiteral("库存核对"));
    btn_Ckmx = AddButton(buttons, "btn_Ckmx", QStringLiteral("查看明细"));
    auto* exportButton = AddButton(buttons, "btn_Export", QStringLiteral("导出"));
    btn_Prin = AddButton(buttons, "btn_Prin", QStringLiteral("打印"));
    auto* exitButton = AddButton(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch(1);
    col->addLayout(buttons);
    auto* bar = new QHBoxLayout;
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    tsplb = Edit("tsplb");
    tsplb->setReadOnly(true);
    // The box is read-only and shows just the class name. A press on it reaches eventFilter, which
    // opens the panel, and the code used for filtering is kept apart in currentClass.
    tsplb->installEventFilter(this);
    tkey = Edit("tkey");
    chk0 = Check("chk0", QStringLiteral("不显示库存为零的商品"));
    chkJy = Check("chkJy", QStringLiteral("显示禁用商品"));
    bar->addWidget(new QLabel(QStringLiteral("仓库：")));
    bar->addWidget(comCk);
    bar->addWidget(new QLabel(QStringLiteral("商品类别：")));
    bar->addWidget(tsplb);
    bar->addWidget(new QLabel(QStringLiteral("商品编号名称或规格：")));
    bar->addWidget(tkey, 1);
    auto* search = AddButton(bar, "btnCx1", QStringLiteral("查询(F2)"));
    bar->addWidget(chk0);
    bar->addWidget(chkJy);
    col->addLayout(bar);
    cxGrid1 = new TDataGrid(Current());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setToolTip(QStringLiteral("红色代表当前库存小于最低库存"));
    cxGrid1->SetFooterVisible(true);
    TGridColumn number = Col("g_sn", "商品编号", 90, true, TFooterKind::Text);
    number.footerText = QStringLiteral("合计：");
    cxGrid1->SetColumns(
        {number, Col("g_name", "商品名称", 140, true, TFooterKind::Count), Col("gc_name", "商品类别"),
         Col("kcsl", "当前库存", 80, true, TFooterKind::Sum), Col("xssl", "销售总数", 80, true, TFooterKind::Sum),
         Col("g_scjj", "上次进价"), Col("cbjj", "成本均价"), Col("g_sj", "预设售价"),
         Col("xszje", "售价总值", 90, true, TFooterKind::Sum), Col("kczje", "库存总值", 90, true, TFooterKind::Sum),
         Col("dw_name", "单位", 50), Col("gg_name", "规格型号"), Col("color_name", "颜色", 60),
         Col("hj_name", "所在货架"), Col("g_jy", "禁用", 40), Col("g_sccs", "生产厂商"), Col("g_bz", "备注", 100),
         Hidden("id"), Hidden("g_jj"), Hidden("g_zdkc"), Hidden("g_pjjj"), Hidden("g_kc"), Hidden("g_sptm"),
         Hidden("zje")});
    // Colours a row by its own quantity and minimum: 3 against a minimum of 5 turns red, 5 against
    // 5 does not. Cells are read by row number because painting must not depend on which record is
    // current. An invalid QColor gives the row no colour of its own.
    cxGrid1->SetRowTextColor([](int row) {
        TQuery& q = Current();
        const double qty = q.CellValue(row, q.FieldIndex(QStringLiteral("kcsl"))).toDouble();
        const double minimum = q.CellValue(row, q.FieldIndex(QStringLiteral("g_zdkc"))).toDouble();
        return qty < minimum ? QColor(Qt::red) : QColor();
    });
    // Sorting goes back to the database: the list is reopened with an order clause built for the
    // clicked field. Without a field there is no order to build, and the list is closed.
    cxGrid1->SetSortHandler([this](const QString& field, bool ascending) {
        if (field.isEmpty()) {
            Current().Close();
            return;
        }
        OpenCurrent(CurrentStockOrder(CurrentFilter(), field, ascending));
    });
    // The grid's own sums are overwritten each time it reports them, so the totals from ShowTotals
    // are what stays in the footer.
    connect(cxGrid1, &TDataGrid::SummariesCalculated, this, [this] { ShowTotals(); });
    connect(cxGrid1, &TDataGrid::RowDoubleClicked, this, [this] { btn_CkmxClick(); });
    col->addWidget(cxGrid1, 1);
    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    menuXgjj = popup->addAction(QStringLiteral("修改成本均价(&W)"), this, [this] { btn_XgjjClick(); });
    popup->addAction(QStringLiteral("查看该商品变动情况(&X)"), this, [this] { btn_CkmxClick(); });
    auto copy = [](const char* field) {
        if (!Current().Active() || Current().IsEmpty())
            return;
        QApplication::clipboard()->setText(Current().FieldByName(QLatin1String(field)).AsString());
    };
    // The lambda is captured by value because copy is a local that is gone when this method
    // returns, long before the menu is used.
    popup->addAction(QStringLiteral("复制商品名称(&Y)"), this, [copy] { copy("g_name"); });
    popup->addAction(QStringLiteral("复制商品编号(&Z)"), this, [copy] { copy("g_sn"); });
    popup->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { btn_ExportClick(); });
    // The layout key has to match the one FormActivate passes to LoadGridLayout.
    AddGridLayoutAction(*popup, QStringLiteral("kccx"), *cxGrid1);
    connect(cxGrid1, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { popup->popup(at); });
    connect(btn_Xgjj, &QPushButton::clicked, this, [this] { btn_XgjjClick(); });
    connect(btnKchd, &QPushButton::clicked, this, [this] { btnKchdClick(); });
    connect(btn_Ckmx, &QPushButton::clicked, this, [this] { btn_CkmxClick(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { btn_ExportClick(); });
    connect(btn_Prin, &QPushButton::clicked, this, [this] { btn_PrinClick(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(search, &QPushButton::clicked, this, [this] { btnCx1Click(); });
    for (QCheckBox* box : {chk0, chkJy})
        connect(box, &QCheckBox::toggled, this, [this] {
            // toggled also fires when the box is set from code, so FormActivate's resetting of
            // both boxes would search without this check.
            if (!activating)
                btnCx1Click();
        });
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating)
            btnCx1Click();
    });
    return tab;
}

QWidget* TF_Kccx::BuildHistoryTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab2"));
    auto* col = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    tdate1 = new TDateEdit;
    tdate1->setObjectName(QStringLiteral("tdate1"));
    comCk2 = new QComboBox;
    comCk2->setObjectName(QStringLiteral("comCk2"));
    tsplb2 = Edit("tsplb2");
    tsplb2->setReadOnly(true);
    tsplb2->installEventFilter(this);
    tName = Edit("tName");
    bar->addWidget(new QLabel(QStringLiteral("截止时间：")));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("仓库：")));
    bar->addWidget(comCk2);
    bar->addWidget(new QLabel(QStringLiteral("商品类别：")));
    bar->addWidget(tsplb2);
    bar->addWidget(new QLabel(QStringLiteral("商品名称或编号：")));
    bar->addWidget(tName, 1);
    auto* search = AddButton(bar, "btnSearch1", QStringLiteral("查询(F2)"));
    auto* exportButton = AddButton(bar, "btnExport1", QStringLiteral("导出"));
    auto* exitButton = AddButton(bar, "btnExit1", QStringLiteral("退出"));
    col->addLayout(bar);
    cxGrid2 = new TDataGrid(History());
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->SetFooterVisible(true);
    // This grid keeps the sums it works out itself; no handler replaces them as on the other tab.
    TGridColumn number = Col("g_sn", "商品编号", 90, true, TFooterKind::Count);
    number.footerText = QStringLiteral("记录数：");
    cxGrid2->SetColumns({number, Col("g_name", "商品名称", 140), Col("gc_name", "商品类别"), Col("dw_name", "单位", 50),
                         Col("gg_name", "规格型号"), Col("color_name", "颜色", 60), Col("hj_name", "所在货架"),
                         Col("gl_pjjj", "商品均价"), Col("gl_kc", "库存数量", 80, true, TFooterKind::Sum),
                         Col("gl_kczje", "库存总值", 90, true, TFooterKind::Sum), Hidden("g_pjjj"), Hidden("kc_sl"),
                         Hidden("ck_name")});
    col->addWidget(cxGrid2, 1);
    connect(search, &QPushButton::clicked, this, [this] { btnSearch1Click(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { btnExport1Click(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(comCk2, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating)
            btnSearch1Click();
    });
    return tab;
}

// Resets both tabs to their defaults and runs one search for present stock. The flag stays set
// until that search is done, so filling combos and clearing boxes starts none of its own.
void TF_Kccx::FormActivate()
{
    activating = true;
    cxPage->setCurrentWidget(cxTab1);
    FillWarehouseCombo(comCk);
    {
        // The second combo is a copy of the first without the entry keyed -1, as the history is
        // read for one warehouse at a time. Entries keyed -1, 01 and 02 leave two, with 01
        // selected; if nothing is left the index is -1 and btnSearch1Click closes its list.
        const QSignalBlocker quiet(comCk2);
        comCk2->clear();
        for (int i = 0; i < comCk->count(); ++i)
            if (GetCxComboKey(comCk, i) != QLatin1String("-1"))
                AddKeyedItem(comCk2, comCk->itemText(i), GetCxComboKey(comCk, i));
        comCk2->setCurrentIndex(comCk2->count() ? 0 : -1);
    }
    // Loaded before ApplyColumnRules at the end, so that the price and parameter rules have the
    // last word on which columns show.
    LoadGridLayout(QStringLiteral("kccx"), *cxGrid1);
    // The dialog shows the current average cost: without the cost right it stays shut.
    btn_Xgjj->setEnabled(HasRight(QStringLiteral("kcgl"), 13) && Comm::ShowCostPrice);
    // The menu entry follows the button, and btn_XgjjClick checks the button again.
    menuXgjj->setEnabled(btn_Xgjj->isEnabled());
    btnKchd->setEnabled(Comm::OperatorRoleSn == QLatin1String("100001"));
    btn_Ckmx->setEnabled(HasRight(QStringLiteral("tjgl"), 1));
    chk0->setChecked(false);
    chkJy->setChecked(false);
    tsplb->setText(QStringLiteral("所有类别"));
    tsplb2->setText(QStringLiteral("所有类别"));
    tkey->clear();
    tdate1->SetDateQuietly(TDateRangeBar::Today());
    RzPanel_GClass->Reset();
    RzPanel_GClass->hide();
    // The codes are cleared along with the captions set above; otherwise a box could read as all
    // classes while the search still filtered by the previous one.
    currentClass.clear();
    historyClass.clear();
    for (const char* f : {"g_scjj", "cbjj", "g_sj", "xszje", "kczje"})
        SetMoneyColumnFormat(*cxGrid1, QLatin1String(f));
    for (const char* f : {"gl_pjjj", "gl_kczje"})
        SetMoneyColumnFormat(*cxGrid2, QLatin1String(f));
    for (const char* f : {"kcsl", "xssl"})
        SetQtyColumnFormat(*cxGrid1, QLatin1String(f));
    for (const char* f : {"xszje", "kczje"})
        SetMoneySummaryFormat(*cxGrid1, QLatin1String(f));
    SetQtyColumnFormat(*cxGrid2, QStringLiteral("gl_kc"));
    SetMoneySummaryFormat(*cxGrid2, QStringLiteral("gl_kczje"));
    btnCx1Click();
    activating = false;
    ApplyColumnRules();
}

// Sets column visibility from the global price switches and parameters. It sets each column either
// way, so a switch turned back on since the last opening brings its columns back.
void TF_Kccx::ApplyColumnRules()
{
    for (const char* f : {"g_scjj", "cbjj", "kczje"})
        cxGrid1->SetColumnVisible(QLatin1String(f), Comm::ShowCostPrice);
    for (const char* f : {"gl_pjjj", "gl_kczje"})
        cxGrid2->SetColumnVisible(QLatin1String(f), Comm::ShowCostPrice);
    for (const char* f : {"g_sj", "xszje"})
        cxGrid1->SetColumnVisible(QLatin1String(f), Comm::ShowSalePrice);
    // Printing needs both the cost and the sale price switch; with either one off the button is
    // disabled.
    btn_Prin->setEnabled(Comm::ShowCostPrice && Comm::ShowSalePrice);
    cxGrid1->SetColumnVisible(QStringLiteral("color_name"), IsTrueText(Comm::Param_cs_ys));
    cxGrid2->SetColumnVisible(QStringLiteral("color_name"), IsTrueText(Comm::Param_cs_ys));
    cxGrid1->SetColumnVisible(QStringLiteral("hj_name"), IsTrueText(Comm::Param_cs_huojia));
    cxGrid2->SetColumnVisible(QStringLiteral("hj_name"), IsTrueText(Comm::Param_cs_huojia));
    cxGrid1->SetColumnVisible(QStringLiteral("g_sccs"), IsTrueText(Comm::Param_cs_chandi));
}

void TF_Kccx::FormClose()
{
    Current().Close();
    History().Close();
}

// Reads the controls afresh on each call, so a keyword typed since the last search takes effect
// with the next sort as well. The class is the exception: it comes from currentClass, because its
// box holds a name and not a code.
TCurrentStockFilter TF_Kccx::CurrentFilter() const
{
    TCurrentStockFilter f;
    f.warehouseKey = GetCxComboKey(comCk, comCk->currentIndex());
    f.classCode = currentClass;
    f.keyword = SafeSqlText(tkey->text().trimmed());
    f.hideZero = chk0->isChecked();
    f.showDisabled = chkJy->isChecked();
    return f;
}

// The one path by which the present stock list is loaded, used by the search, the sort and the
// return from the average cost dialog.
void TF_Kccx::OpenCurrent(const QString& orderBy)
{
    const TCurrentStockFilter filter = CurrentFilter();
    const TSqlText sql = CurrentStockSql(filter, orderBy);
    Current().Open(sql.sql, sql.params, sql.loadOrder);
    // Must come before UpdateSummaries, whose signal leads to ShowTotals; in the reverse order the
    // footer would show the totals of the previous list.
    totals = CurrentStockTotals(Current());
    cxGrid1->UpdateSummaries();
}

void TF_Kccx::btnCx1Click()
{
    // The search loads without an order clause, so the sort marked in the grid is dropped first.
    cxGrid1->ClearSort();
    OpenCurrent();
}

// The totals come from the stock rows, not from the rounded values shown;
// they are read with the list.
void TF_Kccx::ShowTotals()
{
    // With the list closed, the stored totals belong to rows no longer shown and are not written.
    if (!Current().Active())
        return;
    const TCurrentStockTotals& t = totals;
    auto money = [](double v) { return FormatFloat(MoneySummaryFormat(), v); };
    auto qty = [](double v) { return FormatFloat(QtySummaryFormat(), v); };
    // These four fields are the columns given a Sum footer in BuildCurrentTab; a new summed column
    // there needs its line here to show a total taken from the stock rows.
    cxGrid1->SetFooterText(QStringLiteral("kcsl"), qty(t.kcsl));
    cxGrid1->SetFooterText(QStringLiteral("xssl"), qty(t.xssl));
    cxGrid1->SetFooterText(QStringLiteral("kczje"), money(t.kczje));
    cxGrid1->SetFooterText(QStringLiteral("xszje"), money(t.xszje));
}

void TF_Kccx::btnSearch1Click()
{
    const QString key = GetCxComboKey(comCk2, comCk2->currentIndex());
    // With no warehouse to ask for, the list is closed so that rows of an earlier search do not
    // stay on screen.
    if (key.isEmpty()) {
        History().Close();
        return;
    }
    const TSqlText sql = HistoricalStockSql(key, tdate1->Text(), historyClass, SafeSqlText(tName->text().trimmed()));
    OpenQuery(History(), sql.sql, sql.params);
    cxGrid2->UpdateSummaries();
}

// Opens the class panel when either class box is pressed and notes the box for ClassPicked. The
// event is then passed on, so the box still handles the press itself.
bool TF_Kccx::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == tsplb || watched == tsplb2) && event->type() == QEvent::MouseButtonPress) {
        classTarget = static_cast<QLineEdit*>(watched);
        const QPoint at = classTarget->mapTo(this, QPoint(0, classTarget->height()));
        // Keeps the panel, 560 wide, within the right edge. In a form 1000 wide the furthest left
        // edge is 440, so a box at 600 gets the panel at 440 and a box at 200 keeps 200. In a form
        // narrower than the panel the inner qMax gives 0 instead of a negative position.
        RzPanel_GClass->setGeometry(qMin(at.x(), qMax(0, width() - 560)), at.y(), 560, 300);
        RzPanel_GClass->show();
        RzPanel_GClass->raise();
    }
    return TForm::eventFilter(watched, event);
}

// Stores the class code for the tab whose box opened the panel and searches there. The code has to
// be stored before the search, which filters by it and not by the name in the box.
void TF_Kccx::ClassPicked(const QString& name)
{
    RzPanel_GClass->hide();
    if (classTarget == tsplb2) {
        historyClass = RzPanel_GClass->ClassCode();
        tsplb2->setText(name);
        btnSearch1Click();
    } else {
        currentClass = RzPanel_GClass->ClassCode();
        tsplb->setText(name);
        btnCx1Click();
    }
}

void TF_Kccx::btn_CkmxClick()
{
    // The double click and the menu entry reach this method without going through the button, so
    // its enabled state, which carries the right, is tested here.
    if (!btn_Ckmx->isEnabled() || !Current().Active() || Current().IsEmpty())
        return;
    // The goods number is handed over in a shared variable for the time the modal window is open,
    // and cleared afterwards so that it does not outlast this call.
    Comm::LedgerGoodsSn = Current().FieldByName(QStringLiteral("g_sn")).AsString();
    TF_Jxcmx& detail = FormInstance(F_Jxcmx);
    detail.setWindowTitle(QStringLiteral("商品库存明细表(") + Current().FieldByName(QStringLiteral("g_name")).AsString()
                          + QStringLiteral(")"));
    ShowFormModal(detail);
    Comm::LedgerGoodsSn.clear();
}

void TF_Kccx::btn_XgjjClick()
{
    if (!btn_Xgjj->isEnabled() || !Current().Active() || Current().IsEmpty())
        return;
    // Number and average are copied out before the dialog opens, because the list is reopened
    // afterwards and the number is needed to find the row again.
    const QString goodsSn = Current().FieldByName(QStringLiteral("g_sn")).AsString();
    const double avg = Current().FieldByName(QStringLiteral("cbjj")).AsFloat();
    TF_Kccx_Jj& d = FormInstance(F_Kccx_Jj);
    d.gsn->setText(goodsSn);
    d.gname->setText(Current().FieldByName(QStringLiteral("g_name")).AsString());
    d.gkc->setText(comCk->currentText());
    // The average goes over twice: as formatted text for display and as the unrounded number in
    // the edit.
    d.gbz->setText(FormatFloat(MoneySummaryFormat(), avg));
    d.txjj->SetValue(avg);
    d.RSN->setText(GetCxComboKey(comCk, comCk->currentIndex()));
    ShowFormModal(d);
    // Reopening shows a changed average, and it happens however the dialog was closed. It loses
    // the current row, so Locate returns to the same goods.
    OpenCurrent();
    Current().Locate(QStringLiteral("g_sn"), {goodsSn});
}

void TF_Kccx::btnKchdClick()
{
    if (btnKchd->isEnabled())
        ShowFormModal(FormInstance(F_kccx_Hd));
}

void TF_Kccx::btn_PrinClick()
{
    // The enabled state stands for both price switches, as ApplyColumnRules set it.
    if (!btn_Prin->isEnabled() || !Current().Active() || Current().IsEmpty())
        return;
    TReport report;
    TListPrint job{QStringLiteral("kccx.fr3")};
    job.variables.Set(QStringLiteral("ckName"), QStringLiteral("'") + comCk->currentText() + QStringLiteral("'"));
    job.parent = this;
    PrintGridRows(report, *cxGrid1, job);
}

void TF_Kccx::btn_ExportClick()
{
    if (Current().Active() && !Current().IsEmpty())
        ExportGridWithDialog(*cxGrid1, this);
}

void TF_Kccx::btnExport1Click()
{
    // The history tab has its own export because it works on the other query and grid; without
    // rows the click does nothing.
    if (History().Active() && !History().IsEmpty())
        ExportGridWithDialog(*cxGrid2, this);
}

/*
 * Keeps the operator's queue of barcode labels and prints it. Text typed in tgsn filters the goods
 * panel, a picked row puts its g_sn back into the edit, and btnAddClick queues that code with the
 * count in tsl. The window works on two shared queries, Q_Tm for the queue in the grid and
 * Q_Goods8 for the panel, while Q_GoodsPrin is open only for printing or designing. After adding
 * or deleting here, OpenList must run for the grid to show the change.
 */
#include "TF_Tmdy.h"
#include "TF_Tmdy_Modi.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/print/BarcodeLabels.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/ModalService.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/PrintService.h"
#include "report/ReportDesigner.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TQuery& GoodsWithBarcodes() { return F_DataModule->Q(QStringLiteral("Q_Goods8")); }

const QString kGoodsWithBarcodesSql = QStringLiteral(
    "select g_sn,g_name,g_jm,g_sptm,g_sj from jxc_goods where g_sn<>'00000000' and g_jy=0 and g_sptm<>'' order by g_sn");

QString LabelTemplate() { return AppPaths::File(QStringLiteral("report/txm.fr3")); }

} // namespace

TF_Tmdy::TF_Tmdy(QWidget* parent) : TListForm(QStringLiteral("Q_Tm"), parent)
{
    setObjectName(QStringLiteral("TF_Tmdy"));
    setWindowTitle(QStringLiteral("条码打印"));
    resize(820, 560);
    // The entry bar takes index 0 of the column and the goods panel index 1, so the bar has to be
    // built first.
    BuildEntryBar();
    BuildGoodsPanel();
    grid->SetColumns({
        {.field = QStringLiteral("id"), .visible = false},
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 140,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("商品合计：")},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 240},
        {.field = QStringLiteral("g_sptm"), .caption = QStringLiteral("商品条码"), .width = 150},
        {.field = QStringLiteral("g_sj"), .caption = QStringLiteral("零售价"), .width = 100,
         .displayFormat = QStringLiteral("￥,0.00;-￥,0.00")},
        {.field = QStringLiteral("tm_sl"), .caption = QStringLiteral("数量"), .width = 80, .displayFormat = QStringLiteral("0"),
         .footer = TFooterKind::Sum, .footerFormat = QStringLiteral("0")},
    });
    // Focus lands on the inner view, so the filter sits there and eventFilter compares with
    // &grid->View().
    grid->View().installEventFilter(this);
    SetCommands({
        {TListAction::Modi, QStringLiteral("修改")},
        {TListAction::Dele, QStringLiteral("删除")},
        {TListAction::Exit, QStringLiteral("退出")},
        {TListAction::Prin, QStringLiteral("打印")},
        {TListAction::Custom, QStringLiteral("条码设置"), {}, [this] { btnSetClick(); }, {}, "btnSet"},
    });
    Keys().AddButton(Qt::Key_F4, btnAdd);
    // F3 puts the count back to 1 and selects it, so the next digits typed replace it.
    Keys().Add(Qt::Key_F3, [this] {
        tsl->setText(QStringLiteral("1"));
        tsl->setFocus();
        tsl->selectAll();
    });
    Keys().Add(Qt::Key_F2, [this] { FocusGoodsEdit(); });
}

void TF_Tmdy::BuildEntryBar()
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("输入要添加商品的相关信息进行查找(F2)：")));
    tgsn = new QLineEdit;
    tgsn->setObjectName(QStringLiteral("tgsn"));
    tgsn->setToolTip(QStringLiteral("回车键开始查询"));
    GuardText(tgsn);
    bar->addWidget(tgsn, 1);
    btnGoods = new QToolButton;
    btnGoods->setObjectName(QStringLiteral("btnGoods"));
    btnGoods->setText(QStringLiteral("…"));
    bar->addWidget(btnGoods);
    bar->addWidget(new QLabel(QStringLiteral("打印数量(F3)：")));
    tsl = new QLineEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->setMaxLength(3);
    // The validator still lets 0 be entered and the edit be left blank; btnAddClick refuses both.
    tsl->setValidator(new QIntValidator(0, 999, tsl));
    tsl->setFixedWidth(60);
    tsl->installEventFilter(this);
    bar->addWidget(tsl);
    btnAdd = AddButton(bar, "btnAdd", QStringLiteral("增加(F4)"));
    Column()->insertLayout(0, bar);
    // textEdited fires for typing but not for setText, so the code PickPanelRow writes into the
    // edit does not open the panel again.
    connect(tgsn, &QLineEdit::textEdited, this, [this] { FilterGoods(); });
    // The button opens the panel only while the edit is empty; once there is text, typing or Enter
    // does it.
    connect(btnGoods, &QToolButton::clicked, this, [this] {
        if (tgsn->text().isEmpty())
            FilterGoods();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    Keys().SetEnterAction(tgsn, [this] { FilterGoods(); });
    Keys().SetEnterAction(tsl, [this] { btnAddClick(); });
}

void TF_Tmdy::BuildGoodsPanel()
{
    goodsPanel = new TDataGrid(GoodsWithBarcodes());
    goodsPanel->setObjectName(QStringLiteral("cxGrid2"));
    // g_jm is a hidden column, yet FilterGoods matches on it.
    goodsPanel->SetColumns({
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 140,
         .footer = TFooterKind::Text, .footerText = QStringLiteral("商品合计:")},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 240,
         .footer = TFooterKind::Count},
        {.field = QStringLiteral("g_sptm"), .caption = QStringLiteral("商品条码"), .width = 150},
        {.field = QStringLiteral("g_sj"), .caption = QStringLiteral("零售价"), .width = 100,
         .displayFormat = QStringLiteral("￥,0.00;-￥,0.00")},
        {.field = QStringLiteral("g_jm"), .visible = false},
    });
    goodsPanel->setFixedHeight(220);
    goodsPanel->hide();
    Column()->insertWidget(1, goodsPanel);
    // The signal only triggers the pick; PickPanelRow reads the current row of Q_Goods8 itself.
    connect(goodsPanel, &TDataGrid::RowDoubleClicked, this, [this] { PickPanelRow(); });
}

void TF_Tmdy::OpenList() { OpenQuery(Query(), LabelQueueSql(), {Comm::OperatorName}); }

void TF_Tmdy::FormActivate()
{
    TListForm::FormActivate();
    tgsn->clear();
    tsl->setText(QStringLiteral("1"));
    // The goods are read once per activation; FilterGoods then narrows the panel without running
    // this statement again.
    OpenQuery(GoodsWithBarcodes(), kGoodsWithBarcodesSql);
    ShowPanel(false);
    tgsn->setFocus();
}

void TF_Tmdy::FormClose()
{
    TListForm::FormClose();
    // The base class knows only the query it was given, Q_Tm, so the panel's query is closed here.
    GoodsWithBarcodes().Close();
}

// Hides the panel as soon as the count edit or the queue grid takes the focus. The event is passed
// on, not consumed, so both still handle their focus as usual.
bool TF_Tmdy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == tsl || watched == &grid->View()))
        ShowPanel(false);
    return TListForm::eventFilter(watched, event);
}

void TF_Tmdy::ShowPanel(bool shown) { goodsPanel->setVisible(shown); }

void TF_Tmdy::FilterGoods()
{
    ShowPanel(true);
    goodsPanel->SetQuickFilter(tgsn->text().trimmed(), {QStringLiteral("g_name"), QStringLiteral("g_jm"),
                                                        QStringLiteral("g_sn"), QStringLiteral("g_sptm")});
}

// Takes the code from the query's current row and moves on to the count. A filter or table without
// rows leaves the edit as typed.
void TF_Tmdy::PickPanelRow()
{
    if (GoodsWithBarcodes().IsEmpty())
        return;
    tgsn->setText(GoodsWithBarcodes().FieldByName(QStringLiteral("g_sn")).AsString());
    ShowPanel(false);
    tsl->setFocus();
    tsl->selectAll();
}

void TF_Tmdy::FocusGoodsEdit()
{
    tgsn->clear();
    tgsn->setFocus();
}

// Checks run from the code to the count, and nothing is written until all have passed. The code is
// the trimmed text of the edit, not the row highlighted in the panel.
void TF_Tmdy::btnAddClick()
{
    ShowPanel(false);
    const QString code = tgsn->text().trimmed();
    if (code.isEmpty()) {
        ShowMsg(QStringLiteral("请输入商品编号！"));
        return;
    }
    if (!GoodsCodeKnown(code)) {
        ShowMsg(QStringLiteral("系统中没有所查询的商品，请核对后输入！"));
        return;
    }
    // Blank text converts to 0 and is refused along with a typed 0.
    const int count = tsl->text().toInt();
    if (count <= 0) {
        ShowMsg(QStringLiteral("数量必须大于0！"));
        tsl->setFocus();
        return;
    }
    // A code already in the queue needs a yes before its labels are added up; a no leaves both
    // entries as typed.
    if (LabelQueued(code) && !AskYesNo(QStringLiteral("商品编号已经存在，是否累加条码数量？")))
        return;
    QueueLabels(code, count);
    OpenList();
    FocusGoodsEdit();
}

// The dialog reads the current row of Q_Tm and requeries it after saving, so no OpenList is needed
// here.
void TF_Tmdy::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    ShowFormModal(FormInstance(F_Tmdy_Modi));
}

void TF_Tmdy::btn_DeleClick()
{
    if (Query().IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("您确定要删除选中的商品条码吗？")))
        return;
    // The row is deleted by its goods code, whereas TF_Tmdy_Modi addresses it by id.
    DeleteQueuedLabels(Query().FieldByName(QStringLiteral("g_sn")).AsString());
    OpenList();
    FocusGoodsEdit();
}

bool TF_Tmdy::PrepareLabels()
{
    if (Query().IsEmpty())
        return false;
    // The print list has to be filled before the query below opens, or the report would not get
    // the present queue.
    FillLabelPrintList();
    frxReport1.LoadFromFile(LabelTemplate());
    OpenQuery(BindPrintRows(frxReport1), LabelPrintSql(), {Comm::OperatorName});
    return true;
}

// PrepareLabels leaves Q_GoodsPrin open for the report, so it is closed here, after OutputReport
// has returned.
void TF_Tmdy::btn_PrinClick()
{
    if (!PrepareLabels())
        return;
    OutputReport(frxReport1, TPrintOutput::Preview, this);
    F_DataModule->Q(QStringLiteral("Q_GoodsPrin")).Close();
}

// Opens the designer on the same template and rows as printing, but without the empty-queue check
// and without refilling the print list, so the layout can be changed while nothing is queued.
void TF_Tmdy::btnSetClick()
{
    frxReport1.LoadFromFile(LabelTemplate());
    OpenQuery(BindPrintRows(frxReport1), LabelPrintSql(), {Comm::OperatorName});
    TReportDesigner designer(frxReport1, this);
    ExecModal(designer);
    F_DataModule->Q(QStringLiteral("Q_GoodsPrin")).Close();
}

/*
 * Shows the goods in a grid beside a tree of their classes and runs the work on them, from editing
 * and forbidding to printing and export. The SQL from GoodsSql goes through OpenGoods, which
 * remembers it so that a sort can run it again. EnterSearch splits searching in two: either a
 * search runs new SQL, or the loaded rows stay and the grid filters them. Dialogs get their input
 * through Comm slots or members set before they are shown. FormActivate opens the class queries
 * before it fills the tree, and FormClose closes them.
 */
#include "TF_Spxxgl.h"
#include "kit/HomeImage.h"
#include "GoodsClassTree.h"
#include "TF_Spxxgl_Add.h"
#include "TF_Spxxgl_Class.h"
#include "TF_Spxxgl_Dele.h"
#include "TF_Spxxgl_JmModi.h"
#include "TF_Spxxgl_Modi.h"
#include "TF_Spxxgl_Move.h"
#include "TF_Spxxgl_Pfj.h"
#include "TF_Spxxgl_Pic2.h"
#include "TF_Spxxgl_Zdkc.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

TF_Spxxgl* F_Spxxgl = nullptr;

namespace {

// The fields of the grid's live filter. They are the same six as in KeywordClause, which the stock
// total uses for the same keyword, so a change to one belongs in the other.
const QStringList kKeywordFields{QStringLiteral("g_jm"),   QStringLiteral("g_name"),  QStringLiteral("g_sn"),
                                 QStringLiteral("gg_name"), QStringLiteral("g_sptm"), QStringLiteral("color_name")};

// Builds a condition with six placeholders, such as " and (a.g_sn like ? or a.g_name like ? ...) "
// for the prefix "a.". The caller adds the matching values with AddKeywordParams; an empty prefix
// suits a statement on one table.
QString KeywordClause(const QString& prefix)
{
    QStringList parts;
    for (const char* f : {"g_sn", "g_name", "g_jm", "g_sptm", "gg_name", "color_name"})
        parts << prefix + QLatin1String(f) + QStringLiteral(" like ?");
    return QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + QStringLiteral(") ");
}

void AddKeywordParams(QVariantList& params, const QString& keyword)
{
    // One value for each placeholder of KeywordClause: a seventh field there needs a seventh value
    // here. The keyword AB becomes %AB%, which matches it anywhere in a field.
    for (int i = 0; i < 6; ++i)
        params << QString(u'%' + keyword + u'%');
}

// The order of the calls is the order of the columns, and the footers at the end address columns
// by their index.
QList<TGridColumn> GoodsColumns()
{
    QList<TGridColumn> c;
    auto add = [&c](const char* field, const char* caption, int width, bool visible = true) {
        TGridColumn col;
        col.field = QLatin1String(field);
        col.caption = QString::fromUtf8(caption);
        col.width = width;
        col.visible = visible;
        c << col;
    };
    add("g_sn", "商品编号", 100);
    add("g_name", "商品名称", 160);
    add("hj_name", "所在货架", 70);
    add("gc_name", "商品类别", 90);
    add("dw_name", "单位", 45);
    add("gg_name", "产品规格", 80);
    add("g_zdkc", "最低库存", 65);
    add("g_kc", "当前库存", 75);
    add("g_iszp", "赠品", 40);
    add("g_jy", "禁用", 40);
    add("g_tssp", "包含配料", 60);
    add("g_jj", "预设进价", 75);
    add("g_sj", "预设售价", 75);
    add("g_sptm", "商品条码", 100);
    add("g_sj1", "一级价格", 70);
    add("g_sj2", "二级价格", 70);
    add("g_sj3", "三级价格", 70);
    add("g_sj4", "四级价格", 70);
    add("g_sj5", "五级价格", 70);
    add("g_tsjf", "计件工价", 70);
    add("color_name", "颜色", 60);
    add("g_sccs", "产品产地", 80);
    add("g_bz", "备注", 120);
    // These columns start hidden, all 70 wide.
    for (const auto& [field, caption] :
         {std::pair{"g_bzq", "保质期"}, {"g_tym", "通用名"}, {"g_yjlx", "药剂类型"}, {"g_qc", "商品全名"},
          {"g_qgd", "屈光度"}, {"g_sgd", "散光度"}, {"g_tjsp", "特价商品"}, {"g_jm", "名称简码"},
          {"g_clxs", "拆零系数"}, {"g_dzll", "打折率"}, {"g_tcje", "提成金额"}})
        add(field, caption, 70, false);
    // The indexes count from the add calls above: 0 is g_sn, 1 is g_name, 7 is g_kc. A column
    // inserted before g_kc would move the stock total to another column unless the index moves
    // too.
    c[0].footer = TFooterKind::Text;
    c[0].footerText = QStringLiteral("商品合计:");
    c[1].footer = TFooterKind::Count;
    c[7].footer = TFooterKind::Sum;
    return c;
}

} // namespace

TF_Spxxgl::TF_Spxxgl(QWidget* parent) : TListForm(QStringLiteral("Q_Goods"), parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl"));
    setWindowTitle(QStringLiteral("商品信息管理"));
    resize(1000, 700);
    grid->SetColumns(GoodsColumns());
    grid->SetFooterVisible(true);
    grid->SetMultiSelect(true);
    // Runs before BuildTreeMenu and the handlers below, which use the tree and the search field
    // created in it.
    BuildLayout();
    SetCommands({{TListAction::Add, QStringLiteral("增加"), {}, {}, {}, "btnAdd2"},
                 {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&M)"), {}, {}, "btnModi2"},
                 {TListAction::Dele, QStringLiteral("删除"), QStringLiteral("删除(&N)"), {}, {}, "btnDele2"},
                 {TListAction::Excel, QStringLiteral("导出"), {}, {}, {}, "btnExport2"},
                 {TListAction::Custom, QStringLiteral("导入"), {},
                  [] { ShowFormModal(QStringLiteral("TF_Spxxgl_Import")); }, {}, "btnImport2"},
                 {TListAction::Prin, QStringLiteral("打印"), {}, {}, {}, "btn_Prin"},
                 {TListAction::Custom, QStringLiteral("条码"), {}, [] { ShowFormModal(QStringLiteral("TF_Tmdy")); },
                  {}, "btn_Txm"},
                 {TListAction::Custom, QStringLiteral("导出配料"), {}, [this] { ExportBills(); }, {}, "btn_Export2"},
                 {TListAction::Exit, QStringLiteral("退出"), {}, {}, {}, "btnExit2"}});
    // The import wizard and the label window are windows of their own; not offered until they exist.
    findChild<QPushButton*>(QStringLiteral("btnImport2"))->setEnabled(FormClassExists(QStringLiteral("TF_Spxxgl_Import")));
    findChild<QPushButton*>(QStringLiteral("btn_Txm"))->setEnabled(FormClassExists(QStringLiteral("TF_Tmdy")));
    BuildMenu();
    SetLayoutKey(QStringLiteral("spxxgl"));
    BuildTreeMenu();
    // Sorting goes through SQL, so the database orders the rows and not the grid.
    grid->SetSortHandler([this](const QString& field, bool ascending) { SortInSql(field, ascending); });
    // Each time the grid has calculated its footers, the stock total is replaced by the one from
    // the database.
    connect(grid, &TDataGrid::SummariesCalculated, this, [this] { UpdateStockFooter(); });
    connect(grid, &TDataGrid::RowClicked, this, [this] { RowClicked(); });
    Keys().Add(Qt::Key_F6, [this] { tkey->setFocus(); });
}

void TF_Spxxgl::BuildLayout()
{
    auto* splitter = new QSplitter;
    auto* left = new QWidget;
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);
    leftCol->addWidget(new QLabel(QStringLiteral("商品类别")));
    tree = new TGoodsClassTree;
    leftCol->addWidget(tree, 1);
    auto* classSearch = new QHBoxLayout;
    classSearch->addWidget(new QLabel(QStringLiteral("类别名称：")));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    classSearch->addWidget(tname, 1);
    auto* btnSearch = new QPushButton(QStringLiteral("查找"));
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    classSearch->addWidget(btnSearch);
    leftCol->addLayout(classSearch);

    auto* right = new QWidget;
    auto* rightCol = new QVBoxLayout(right);
    rightCol->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    lSearch = new QLabel;
    bar->addWidget(lSearch);
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setToolTip(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    GuardText(tkey);
    bar->addWidget(tkey, 1);
    btnSearch2 = new QPushButton(QStringLiteral("查询"));
    btnSearch2->setObjectName(QStringLiteral("btnSearch2"));
    bar->addWidget(btnSearch2);
    chkDisp = new QCheckBox(QStringLiteral("显示禁用商品"));
    chkDisp->setObjectName(QStringLiteral("chkDisp"));
    chkPic = new QCheckBox(QStringLiteral("单击显示图片"));
    chkPic->setObjectName(QStringLiteral("chkPic"));
    bar->addWidget(chkDisp);
    bar->addWidget(chkPic);
    rightCol->addWidget(new QLabel(QStringLiteral("商品列表")));
    rightCol->addLayout(bar);
    // The grid sits in the form's own column at first; it is taken out there before it goes into
    // the right half of the splitter.
    Column()->removeWidget(grid);
    rightCol->addWidget(grid, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 780});
    Column()->insertWidget(0, splitter, 1);

    // The picture has no place in a layout: it is a child of the form at a fixed position, so it
    // can float above the grid.
    Image_Pic = new QLabel(this);
    Image_Pic->setObjectName(QStringLiteral("Image_Pic"));
    Image_Pic->setGeometry(382, 309, 240, 200);
    Image_Pic->setFrameShape(QFrame::Box);
    Image_Pic->setAlignment(Qt::AlignCenter);
    Image_Pic->setAutoFillBackground(true);
    Image_Pic->hide();
    // A QLabel has no clicked signal, so mouse presses on the picture are caught in eventFilter.
    Image_Pic->installEventFilter(this);

    // Typing searches at once only when the live filter is in use; otherwise the search waits for
    // Enter or the button.
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        if (!EnterSearch())
            hcjSx();
    });
    Keys().SetEnterAction(tkey, [this] { hcjSx(); });
    connect(btnSearch2, &QPushButton::clicked, this, [this] { hcjSx(); });
    // toggled also fires when code changes the box, and RefreshAfterForbid relies on that to
    // reload the list.
    connect(chkDisp, &QCheckBox::toggled, this, [this] { selectGoods(); });
    // Either way of clicking the box takes away a picture that is showing; the next row click
    // decides whether one appears.
    connect(chkPic, &QCheckBox::clicked, Image_Pic, &QWidget::hide);
    connect(tname, &QLineEdit::textEdited, this, [this] { tree->FindClass(tname->text()); });
    // If no class matches the name, the selection goes back to the first top-level class.
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        if (!tree->FindClass(tname->text()) && tree->topLevelItemCount() > 0) {
            tree->setCurrentItem(tree->topLevelItem(0));
            tree->ExpandRoot();
        }
    });
    // The class query of the data module stands on the selected class, for the windows that read it.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
        TQuery& classes = F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass"));
        if (!classes.Active() || !tree->HasCurrent())
            return;
        classes.Requery(); // the tree may have created, renamed or moved classes
        classes.Locate(QStringLiteral("id"), {tree->CurrentId()});
    });
    tree->onClassClicked = [this] { ShowSelectedClass(); };
    tree->onClassesChanged = [this] {
        // Reopened before the goods are shown again, so that this list of classes below the root
        // is up to date as well.
        F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2"))
            .Open(QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by gc_key"));
        ShowSelectedClassAfresh();
    };
}

void TF_Spxxgl::BuildMenu()
{
    popup->addSeparator();
    miCopy = popup->addAction(QStringLiteral("复制(&O)"), this, [this] { Copy(); });
    miPaste = popup->addAction(QStringLiteral("粘贴(&P)"), this, [this] { Paste(); });
    popup->addSeparator();
    miClass = popup->addAction(QStringLiteral("修改类别(&Q)"), this, [this] { ChangeClass(); });
    // The batch dialogs are opened by class name, so the text must match the registered name
    // exactly.
    miBatchDele = popup->addAction(QStringLiteral("批量删除(&R)"), this, [this] { OpenBatchDialog(QStringLiteral("TF_Spxxgl_Dele")); });
    miZdkc = popup->addAction(QStringLiteral("修改最低库存(&I)"), this, [this] { OpenBatchDialog(QStringLiteral("TF_Spxxgl_Zdkc")); });
    popup->addSeparator();
    miForbid = popup->addAction(QStringLiteral("禁用(&S)"));
    miForbid->setCheckable(true);
    // triggered reports the user's choice only. MenuShowing sets the check mark with setChecked,
    // which doesn't emit it, so opening the menu never changes the goods.
    connect(miForbid, &QAction::triggered, this, [this](bool on) { Forbid(on); });
    miBatchForbid = popup->addAction(QStringLiteral("批量禁用(&T)"), this, [this] { BatchForbid(); });
    popup->addSeparator();
    miJm = popup->addAction(QStringLiteral("修改简码(&U)"), this, [this] {
        if (HasRows())
            ShowFormModal(FormInstance(F_Spxxgl_JmModi));
    });
    miShowClass = popup->addAction(QStringLiteral("显示该类别商品(&V)"), this, [this] { ShowThisClass(); });
    popup->addSeparator();
    miPfj = popup->addAction(QStringLiteral("批量定义批发价(&W)"), this, [this] { OpenBatchDialog(QStringLiteral("TF_Spxxgl_Pfj")); });
    miTagSelected = popup->addAction(QStringLiteral("打印被选择商品的标价签(&X)"), this, [this] { PrintPriceTags(false); });
    miTagAll = popup->addAction(QStringLiteral("打印所有商品的标价签(&Y)"), this, [this] { PrintPriceTags(true); });
    miPrintList = popup->addAction(QStringLiteral("打印商品信息(&Z)"), this, [this] { btn_PrinClick(); });
    miPicture = popup->addAction(QStringLiteral("查看图片(&D)"), this, [this] { ShowPictureDialog(); });
}

void TF_Spxxgl::BuildTreeMenu()
{
    auto* menu = new QMenu(this);
    miCreateClass = menu->addAction(QStringLiteral("创建类别(&W)"), this, [this] { tree->CreateClass(); });
    miRenameClass = menu->addAction(QStringLiteral("重命名(&X)"), this, [this] { tree->RenameCurrent(); });
    miDeleteClass = menu->addAction(QStringLiteral("删除类别(&Y)"), this, [this] { tree->DeleteCurrent(); });
    miMoveClass = menu->addAction(QStringLiteral("类别移动(&Z)"), this, [this] { MoveClass(); });
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // No selection is treated like the root: only creating a class stays possible. The state
        // is worked out at each opening because the selection changes in between.
        const bool root = !tree->HasCurrent() || tree->IsRoot();
        for (QAction* a : {miRenameClass, miDeleteClass, miMoveClass})
            a->setEnabled(!root);
    });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in the coordinates of its viewport, so the viewport does the
    // mapping; the tree itself would place the menu off by its frame and header.
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(tree->viewport()->mapToGlobal(p)); });
}

// True when a search waits for Enter and runs as SQL, false when each keystroke filters the rows
// already loaded.
bool TF_Spxxgl::EnterSearch() const { return IsTrueText(Comm::Param_cs_hcj); }
// Active is tested first, so a closed query is never asked whether it is empty.
bool TF_Spxxgl::HasRows() const { return Query().Active() && !Query().IsEmpty(); }

void TF_Spxxgl::FormActivate()
{
    liveKeyword.clear();
    copyBuffer.clear();
    {
        // Clearing the field would otherwise emit textChanged and start a search before the
        // queries below are open.
        const QSignalBlocker quiet(tkey);
        tkey->clear();
    }
    Image_Pic->hide();
    chkPic->setChecked(false);
    lSearch->setText(EnterSearch() ? QStringLiteral("输入商品相关信息,回车查询(F6)：")
                                   : QStringLiteral("输入商品相关信息查询商品(F6)："));
    grid->ClearFilter();
    // Open before the tree selects anything, because the handler for a new selection moves this
    // query and does nothing while it is closed.
    F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass")).Open(QStringLiteral("select * from jxc_goodsclass order by gc_key"));
    tree->Reload();
    F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2"))
        .Open(QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by gc_key"));
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    TListForm::FormActivate();
    ApplyColumnRules();
}

void TF_Spxxgl::FormClose()
{
    TListForm::FormClose();
    F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass")).Close();
    F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2")).Close();
    // PrintPriceTags opens this query and leaves it open for the preview, so it is closed here.
    F_DataModule->Q(QStringLiteral("Q_GoodsPrin")).Close();
}

void TF_Spxxgl::ApplyColumnRules()
{
    grid->SetColumnVisible(QStringLiteral("hj_name"), IsNotFalseText(Comm::Param_cs_huojia));
    // The stock is hidden when the parameter is "1" and the role isn't 100001. With "1", role
    // 100002 doesn't see it and role 100001 does; with any other value everyone does.
    grid->SetColumnVisible(QStringLiteral("g_kc"), !(Comm::Param_cs_cgyh == QLatin1String("1")
                                                      && Comm::OperatorRoleSn != QLatin1String("100001")));
    grid->SetColumnVisible(QStringLiteral("g_jj"), Comm::ShowCostPrice);
    for (int i = 1; i <= 5; ++i)
        grid->SetColumnVisible(QStringLiteral("g_sj%1").arg(i), IsTrueText(Comm::Param_cs_cs013));
    grid->SetColumnVisible(QStringLiteral("color_name"), IsNotFalseText(Comm::Param_cs_ys));
    grid->SetColumnVisible(QStringLiteral("g_sccs"), IsNotFalseText(Comm::Param_cs_chandi));
    for (const char* f : {"g_jj", "g_sj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_tsjf"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    SetQtyColumnFormat(*grid, QStringLiteral("g_kc"));
}

// Builds the goods statement and appends its values in the order of the question marks: first six
// for the keyword, then one for the class. Keyword ab with class 01 gives %AB% six times and then
// 01%. There is no order clause, since OpenGoods adds it.
QString TF_Spxxgl::GoodsSql(bool withKeyword, const QString& classSn, QVariantList& params) const
{
    QString sql = QStringLiteral("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn ");
    // With the box ticked, both the forbidden goods and the code 00000000 are listed.
    if (!chkDisp->isChecked())
        sql += QStringLiteral(" and a.g_jy=0 and a.g_sn<>'00000000' ");
    const QString keyword = tkey->text().trimmed().toUpper();
    if (withKeyword && !keyword.isEmpty()) {
        sql += KeywordClause(QStringLiteral("a."));
        AddKeywordParams(params, keyword);
    }
    // The class is matched by the start of its code: 01 finds goods in 01 and also in 0101.
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn like ? ");
        params << QString(classSn + u'%');
    }
    return sql;
}

void TF_Spxxgl::OpenList() { selectGoods(); }

// Reads the goods by the keyword alone; the empty class code means that the class selected in the
// tree doesn't narrow the rows.
void TF_Spxxgl::selectGoods()
{
    QVariantList params;
    const QString sql = GoodsSql(true, QString(), params);
    OpenGoods(sql, params);
}

void TF_Spxxgl::OpenGoods(const QString& sql, const QVariantList& params)
{
    // The statement is kept without its order, so that SortInSql can run it again with another
    // one.
    lastSql = sql;
    lastParams = params;
    Query().Open(sql + orderBy, params);
}

// Narrows the goods to one class, by new SQL or by a filter on the loaded rows, depending on
// EnterSearch. An empty code stands for all classes.
void TF_Spxxgl::filterGoods(const QString& classSn)
{
    // The class takes the place of the keyword, which must no longer count in the stock total.
    liveKeyword.clear();
    if (EnterSearch()) {
        QVariantList params;
        const QString sql = GoodsSql(false, classSn, params);
        OpenGoods(sql, params);
        return;
    }
    if (classSn.isEmpty())
        grid->ClearFilter();
    else
        grid->SetLikeFilter(QStringLiteral("gc_sn"), classSn + u'%');
}

void TF_Spxxgl::ShowSelectedClass()
{
    {
        // Without the blocker, clearing the field would start a keyword search just before the
        // class is applied.
        const QSignalBlocker quiet(tkey);
        tkey->clear();
    }
    filterGoods(tree->CurrentSn());
}

void TF_Spxxgl::ShowSelectedClassAfresh()
{
    Query().Requery(); // the goods carry their classes' names and codes as they are now
    ShowSelectedClass();
}

void TF_Spxxgl::ShowFirstClass()
{
    // The selection is set after the reload because the reload builds the items anew.
    tree->Reload();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    ShowSelectedClassAfresh();
}

void TF_Spxxgl::hcjSx()
{
    liveKeyword.clear();
    const QString keyword = tkey->text().trimmed().toUpper();
    if (EnterSearch()) {
        // A filter left by ShowThisClass would hide rows that the new statement finds.
        grid->ClearFilter();
        selectGoods();
        return;
    }
    // Set before the filter, so that a footer calculated while the filter is applied already sums
    // for the new keyword.
    liveKeyword = keyword;
    grid->SetQuickFilter(keyword, kKeywordFields);
}

// Sums the stock in the database instead of adding up the grid's rows. Forbidden goods don't
// count, even when the list shows them, and the class selected in the tree narrows the sum by the
// start of its code.
void TF_Spxxgl::UpdateStockFooter()
{
    if (!Query().Active())
        return;
    QString sql = QStringLiteral("select sum(g_kc) as gkc from jxc_goods where g_jy=0 ");
    QVariantList params;
    if (!liveKeyword.isEmpty()) {
        sql += KeywordClause(QString());
        AddKeywordParams(params, liveKeyword);
    }
    const QString classSn = tree->CurrentSn();
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and gc_sn like ? ");
        params << QString(classSn + u'%');
    }
    // A sum over no rows is null and arrives as empty text, which is shown as 0.
    const QString sum = GetSqlValue(sql, params);
    const TGridColumn& column = grid->Column(QStringLiteral("g_kc"));
    grid->SetFooterText(QStringLiteral("g_kc"), FormatFloat(column.footerFormat, sum.isEmpty() ? 0 : sum.toDouble()));
}

void TF_Spxxgl::SortInSql(const QString& field, bool ascending)
{
    Query().Close();
    if (field.isEmpty()) {
        orderBy = QStringLiteral(" order by a.g_sn");
        return;
    }
    // gc_name comes from the class table b, the other fields from the goods table a. Sorting g_kc
    // downwards gives " order by a.g_kc desc".
    const QString column = field == QLatin1String("gc_name") ? QStringLiteral("b.gc_name") : QStringLiteral("a.") + field;
    orderBy = QStringLiteral(" order by ") + column + (ascending ? QString() : QStringLiteral(" desc"));
    OpenGoods(lastSql, lastParams);
}

bool TF_Spxxgl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image_Pic && event->type() == QEvent::MouseButtonPress)
        Image_Pic->hide();
    // The press is passed on, so hiding the picture doesn't swallow the event.
    return TListForm::eventFilter(watched, event);
}

void TF_Spxxgl::RowClicked()
{
    if (!chkPic->isChecked() || !HasRows())
        return;
    const QString path = GoodsPicturePath(Query().FieldByName(QStringLiteral("g_sn")).AsString());
    // Without a picture file the label is hidden, or the picture of the goods clicked before would
    // seem to belong to this row.
    if (!QFile::exists(path)) {
        Image_Pic->hide();
        return;
    }
    // In a taller window the picture moves along with the lower right corner: at 1000 by 700 it
    // goes to 397, 410. In a lower window it stays where it was.
    if (height() > 650)
        Image_Pic->move(width() - 603, height() - 290);
    Image_Pic->setPixmap(HomePictureInBox(path, kGoodsPicture, Image_Pic->size()));
    Image_Pic->show();
    Image_Pic->raise();
}

// Returns the ids of the selected rows or, if none is selected, of the current row. The result is
// empty only when the list has no rows.
QList<qint64> TF_Spxxgl::SelectedIds() const
{
    QList<qint64> ids;
    const int idColumn = Query().FieldIndex(QStringLiteral("id"));
    for (int row : grid->SelectedRows())
        ids << Query().CellValue(row, idColumn).toLongLong();
    if (ids.isEmpty() && HasRows())
        ids << Query().FieldByName(QStringLiteral("id")).AsInteger();
    return ids;
}

QString TF_Spxxgl::ClassNameOfCurrent() const { return tree->CurrentName(); }

void TF_Spxxgl::btn_AddClick()
{
    // The new goods start in the selected class. The root doesn't count as one, and the empty text
    // also clears a class left from an earlier opening.
    FormInstance(F_Spxxgl_Add).startClassSn = tree->HasCurrent() && !tree->IsRoot() ? tree->CurrentSn() : QString();
    {
        // The inner block ends the guard's life as soon as the dialog is closed, before the list
        // is read again.
        const TSlotGuard slot(Comm::DocContext, QStringLiteral("spxxgl"));
        ShowFormModal(FormInstance(F_Spxxgl_Add));
    }
    Query().Requery();
}

void TF_Spxxgl::btn_ModiClick()
{
    if (!HasRows())
        return;
    // Kept before the dialog opens, since the row is found again by this code afterwards.
    const QString code = Query().FieldByName(QStringLiteral("g_sn")).AsString();
    {
        TSlotGuard guard(Comm::CallerKey, QStringLiteral("spxxgl_modi"));
        // EditMode carries the code of the goods here, not a word such as "modi".
        guard.Set(Comm::EditMode, code);
        ShowFormModal(FormInstance(F_Spxxgl_Modi));
    }
    Query().Locate(QStringLiteral("g_sn"), {code});
    if (tree->topLevelItemCount() > 0)
        tree->SelectSecond();
}

void TF_Spxxgl::btn_DeleClick()
{
    if (!HasRows())
        return;
    const QString code = Query().FieldByName(QStringLiteral("g_sn")).AsString();
    if (code == kPseudoGoodsSn) {
        ShowMsg(QStringLiteral("该商品为系统内置商品，不能删除！"));
        return;
    }
    // Checked before the question, so the user isn't asked to confirm a deletion that can't be
    // done.
    const QString doc = GoodsBusinessDoc(code);
    if (!doc.isEmpty()) {
        ShowMsg(QStringLiteral("该商品已发生过业务，单据号：") + doc + QStringLiteral(" 不能删除！"));
        return;
    }
    if (!AskYesNo(QStringLiteral("您确定要删除该商品信息吗！")))
        return;
    // DeleteGoods can still report the goods as in use, for business may have been posted while
    // the question was open; the message then names that document.
    const TGoodsDeleteResult result = DeleteGoods(code);
    if (result.outcome == TGoodsDeleteResult::InUse)
        ShowMsg(QStringLiteral("该商品已发生过业务，单据号：") + result.docNo + QStringLiteral(" 不能删除！"));
    Comm::PictureFile.clear();
    Query().Requery();
}

void TF_Spxxgl::MenuShowing()
{
    miPaste->setEnabled(!copyBuffer.isEmpty());
    // The check mark follows the current row, so that a click on it asks for the opposite state.
    if (HasRows())
        miForbid->setChecked(Query().FieldByName(QStringLiteral("g_jy")).AsBoolean());
}

void TF_Spxxgl::Copy()
{
    // Only the row's id is kept, as text, so the copy itself holds none of the goods' values.
    if (HasRows())
        copyBuffer = Query().FieldByName(QStringLiteral("id")).AsString();
}

void TF_Spxxgl::Paste()
{
    if (copyBuffer.isEmpty())
        return;
    {
        // The add dialog gets the id of the copied goods in ModeFlag; a plain add leaves that slot
        // alone.
        TSlotGuard guard(Comm::ModeFlag, copyBuffer);
        guard.Set(Comm::DocContext, QStringLiteral("spxxgl"));
        ShowFormModal(FormInstance(F_Spxxgl_Add));
    }
    // One copy serves one paste: the menu item is disabled again until something else is copied.
    copyBuffer.clear();
    Query().Requery();
}

void TF_Spxxgl::ChangeClass()
{
    if (!HasRows())
        return;
    // The ids are fixed before the dialog opens, so the change applies to the rows selected at
    // that moment.
    const QList<qint64> ids = SelectedIds();
    // The slot works both ways. It goes in as the number of goods, "3" for three, and if it comes
    // back empty no class is set.
    Comm::DialogValue = QString::number(ids.size());
    ShowFormModal(FormInstance(F_Spxxgl_Class));
    if (!Comm::DialogValue.isEmpty() && !SetGoodsClass(ids, F_Spxxgl_Class->Picked()))
        tree->RefuseGoneClass(kGoodsClassGone);
    Comm::DialogValue.clear();
    Query().Requery();
}

void TF_Spxxgl::RefreshAfterForbid()
{
    // The list is reloaded with forbidden goods included, so that goods just forbidden don't
    // vanish from view. If the box is already ticked, setChecked would emit nothing, hence the
    // direct call; otherwise ticking it does the reload.
    if (chkDisp->isChecked())
        selectGoods();
    else
        chkDisp->setChecked(true);
}

void TF_Spxxgl::Forbid(bool on)
{
    if (!HasRows())
        return;
    // Affects the current row only, even when several are selected; BatchForbid takes the
    // selection.
    SetGoodsForbidden(Query().FieldByName(QStringLiteral("id")).AsInteger(), on);
    RefreshAfterForbid();
}

void TF_Spxxgl::BatchForbid()
{
    if (!HasRows()
        || !AskYesNo(QStringLiteral("您的操作将禁用选中的所有商品，\r\n\r\n已禁用的商品将会解除禁用。\r\n\r\n确认吗？")))
        return;
    ToggleGoodsForbidden(SelectedIds());
    RefreshAfterForbid();
}

void TF_Spxxgl::ShowThisClass()
{
    // Filters the rows already loaded, by the start of the class code, and leaves the tree's
    // selection as it is.
    if (HasRows())
        grid->SetLikeFilter(QStringLiteral("gc_sn"), Query().FieldByName(QStringLiteral("gc_sn")).AsString() + u'%');
}

void TF_Spxxgl::PrintPriceTags(bool all)
{
    if (!HasRows())
        return;
    TQuery& tags = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
    const QString base = QStringLiteral("select a.*,b.gc_name,? as company from jxc_goods a,jxc_goodsclass b "
                                        "where a.gc_sn=b.gc_sn ");
    // The company name belongs to the question mark in the select list, which comes before the
    // others, so it must stay the first value.
    QVariantList params{Comm::CompanyShortName};
    if (!all) {
        // Takes the one current row, whatever else is selected in the grid.
        params << Query().FieldByName(QStringLiteral("id")).AsInteger();
        tags.Open(base + QStringLiteral("and a.id=?"), params);
    } else {
        QString sql = base + QStringLiteral("and g_sn<>'00000000' ");
        const QString keyword = tkey->text().trimmed();
        // A keyword goes before the class: the selected class counts only when the search field is
        // empty.
        if (!keyword.isEmpty()) {
            sql += QStringLiteral(" and (g_name like ? or g_sn like ? or g_jm like ? or gg_name like ?) ");
            // Four values for the four question marks in the condition above.
            for (int i = 0; i < 4; ++i)
                params << QString(u'%' + keyword + u'%');
        } else if (!tree->CurrentSn().isEmpty()) {
            sql += QStringLiteral(" and a.gc_sn=? ");
            params << tree->CurrentSn();
        }
        if (!chkDisp->isChecked())
            sql += QStringLiteral(" and g_jy=0 ");
        tags.Open(sql + QStringLiteral(" order by a.g_sn"), params);
    }
    TReport report;
    report.LoadFromFile(AppPaths::File(QStringLiteral("report/goodsprice.fr3")));
    BindPrintRows(report);
    OutputReport(report, TPrintOutput::Preview, this);
}

void TF_Spxxgl::PrintList()
{
    TReport report;
    TListPrint job;
    // Without the cost right the list prints without its purchase price column.
    job.templateFile = Comm::ShowCostPrice ? QStringLiteral("spxx.fr3") : QStringLiteral("spxx2.fr3");
    // Must name the same query that the form's grid shows.
    job.dataset = QStringLiteral("Q_Goods");
    job.variables.Set(QStringLiteral("goodsclass"), tree->CurrentName());
    job.parent = this;
    PrintGridRows(report, *grid, job);
}

void TF_Spxxgl::ExportBills()
{
    if (!AskYesNo(QStringLiteral("您的操作将导出全部产品的配料，确认吗？")))
        return;
    TQuery& bills = F_DataModule->Q(QStringLiteral("Q_Xjyh2"));
    // jxc_goods is joined twice: b is the ingredient, found by pl_gsn, and d the product, found by
    // g_sn, whose name comes out as gname. The joins are inner, so a line without its product,
    // ingredient or warehouse isn't exported.
    bills.Open(QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.ck_name,d.g_name as gname,b.hj_name,"
                              "b.g_sccs from jxc_plxx a,jxc_goods b,jxc_ckxx c,jxc_goods d where a.pl_gsn=b.g_sn and "
                              "a.ck_sn=c.ck_sn and a.g_sn=d.g_sn order by a.id"));
    // This grid is never shown; it only gives the export its columns and captions.
    TDataGrid hidden(bills);
    hidden.SetColumns({{QStringLiteral("g_sn"), QStringLiteral("产品编号")},
                       {QStringLiteral("gname"), QStringLiteral("产品名称")},
                       {QStringLiteral("pl_gsn"), QStringLiteral("配料编号")},
                       {QStringLiteral("g_name"), QStringLiteral("配料名称")},
                       {QStringLiteral("dw_name"), QStringLiteral(" 单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                       {QStringLiteral("pl_sl"), QStringLiteral("配料数量")},
                       {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                       {QStringLiteral("hj_name"), QStringLiteral("库位")},
                       {QStringLiteral("g_sccs"), QStringLiteral("生产厂商")}});
    ExportGridWithDialog(hidden, this);
    bills.Close();
}

void TF_Spxxgl::ShowPictureDialog()
{
    if (!HasRows())
        return;
    // The dialog gets a file name, not a path: goods 0001 give 0001.jpg.
    Comm::PictureFile = Query().FieldByName(QStringLiteral("g_sn")).AsString() + QStringLiteral(".jpg");
    ShowFormModal(FormInstance(F_Spxxgl_Pic2));
}

void TF_Spxxgl::OpenBatchDialog(const QString& className)
{
    // These dialogs work on the goods in the list, so an empty list opens none.
    if (HasRows())
        ShowFormModal(className);
}

void TF_Spxxgl::MoveClass()
{
    if (!tree->HasCurrent()) {
        ShowMsg(QStringLiteral("请选择类别！"));
        return;
    }
    // The root can't be moved and is passed over without a message. RefusedAsGone is asked last,
    // so it is called only for a class that could be moved.
    if (!tree->IsRoot() && !tree->RefusedAsGone())
        ShowFormModal(FormInstance(F_Spxxgl_Move));
}

/*
 * Builds a board of buttons from a constant table and opens the report designer on the template
 * that belongs to the clicked one. The button's object name is the key throughout: the constructor
 * captures it in the click handler, ButtonClick passes it to TemplateFile, and that consults the
 * exception table before it derives a file name. Creating and placing are separate steps: the
 * constructor makes the buttons without a grid position, and FitInto distributes them for a given
 * room. Clicks share one report object, so a load replaces what the previous click left in it.
 */
#include "TF_Bbsj.h"
#include "PrintService.h"
#include "ReportDesigner.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/ModalService.h"
#include "kit/ScreenFit.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

TF_Bbsj* F_Bbsj = nullptr;

namespace {

// The caption is decoded as UTF-8, the name as Latin-1, so names must stay plain ASCII. The name
// is also what TemplateFile turns into a file, so renaming a button changes the template it opens.
struct TButton {
    const char* caption;
    const char* name;
};

// The order of the buttons here is the order in which FitInto fills the rows.
struct TGroup {
    const char* caption;
    const char* name;
    std::vector<TButton> buttons;
};

// Order matters here: the first kLeftGroups entries fill the left column, so moving a group across
// that border moves it to the other side of the board. A new button needs a name from which
// TemplateFile can derive its file, or an entry in NamedOtherwise as well.
const std::vector<TGroup>& Groups()
{
    static const std::vector<TGroup> groups{
        {"表单类", "RzGroupBox_BD",
         {{"采购入库单", "btnCgjh"}, {"采购退货单", "btnCgth"}, {"生产入库单", "btnScrk"}, {"次品返工单", "btnCpfg"},
          {"商品销售单", "btnSpxs"}, {"顾客退货单", "btnXsth"}, {"部门领用单", "btnBmly"}, {"部门退回单", "btnBmth"},
          {"销售单(不含售价)", "btnSpxs4"}, {"顾客退货单(不含售价)", "btnXsth4"}, {"采购入库单(无进价)", "btnCgjh2"},
          {"采购退货单(无进价)", "btnCgth2"}, {"产品加工单", "btnCpjg"}, {"生产计划单", "btnPlan"}, {"产品加工单(无进价)", "btnCpjg2"}}},
        {"入库管理类", "RzGroupBox_Rkgl",
         {{"待审核采购单", "btnCgjhdsh"}, {"采购入库单据表", "btnCgjhdjb"}, {"采购入库汇总表", "btnCgjhhzb"}, {"采购入库明细表", "btnCgjhmxb"},
          {"采购退货待审核", "btnCgthdsh"}, {"采购退货单据表", "btnCgthdjb"}, {"采购退货汇总表", "btnCgthhzb"}, {"采购退货明细表", "btnCgthmxb"},
          {"生产入库待审核", "btnScrkdsh"}, {"生产入库单据表", "btnScrkdjb"}, {"生产入库汇总表", "btnScrkhzb"}, {"生产入库明细表", "btnScrkmxb"},
          {"生产退库待审核", "btnSctkdsh"}, {"生产退库单据表", "btnSctkdjb"}, {"生产退库汇总表", "btnSctkhzb"}, {"生产退库明细表", "btnSctkmxb"},
          {"入库统计表", "btnRktjb"}, {"退货统计表", "btnThtjb"}, {"生产入库单(无单价)", "btnScrk2"}, {"次品返工单(无单价)", "btnCpfg2"}}},
        {"往来账款类", "RzGroupBox_Wlzk",
         {{"应收款登记表", "btnYskdjb"}, {"收款登记表", "btnSkdjb"}, {"应收款汇总表", "btnYshzb"}, {"应付款登记表", "btnYfkdjb"},
          {"付款登记表", "btnFkdjb"}, {"应付款汇总表", "btnYfkhzb"}, {"应收款明细表", "btnYskmxb"}, {"应付款明细表", "btnYfkmxb"},
          {"客户收款单", "btnYsyfSkd"}, {"客户欠款单", "btnYsyfYsk"}, {"供货商付款单", "btnYsyfFkd"}, {"欠款单", "btnYsyfYfk"}}},
        {"统计报表类", "RzGroupBox_Tjbb",
         {{"进销存明细表", "btnJxcmxb"}, {"进销存汇总表", "btnJxchzb"}, {"发货成本单据表", "btnFhcbdjb"}, {"发货成本汇总表", "btnFhcbhzb"},
          {"销售毛利单据表", "btnXsmldjb"}, {"销售毛利汇总表", "btnXsmlhzb"}, {"收货对账单", "btnShdzd"}, {"发货对账单", "btnFhdzd"}}},
        {"库存管理类", "RzGroupBox_Kcgl",
         {{"库存盘点待审核", "btnKcpddsh"}, {"库存盘点单据表", "btnKcpddjb"}, {"库存盘点明细表", "btnKcpdmxb"}, {"库存报警表", "btnKcbjb"},
          {"库存查询表", "btnKccx"}, {"库存盘点单", "btnKcpd"}, {"库存调拨单", "btnKcdb"}, {"库存调拨待审核", "btnKcdbdsh"},
          {"库存调拨单据表", "btnKcdbdjb"}, {"库存调拨汇总表", "btnKcdbhzb"}, {"库存调拨明细表", "btnKcdbmxb"},
          {"库存调拨单(预设售价)", "btnKcdb2"}, {"商品报损报溢单", "btnBsd"}, {"商品报损报溢单(无进价)", "btnByd"},
          {"报损报溢明细表", "btnBsbymxb"}, {"报损报溢汇总表", "btnBsbyhzb"}, {"报损报溢单据表", "btnBsbydjb"}, {"报损报溢待审核", "btnBsbydsh"}}},
        {"系统设置类", "RzGroupBox_Xtsz",
         {{"商品信息表", "btnSpxxb"}, {"供货商信息表", "btnGhsxxb"}, {"客户信息表", "btnKhxxb"}, {"仓库信息表", "btnCkxxb"},
          {"员工信息表", "btnYgxxb"}, {"商品标价签", "btnPrice"}}},
        {"出库管理类", "RzGroupBox_Ckgl",
         {{"待审核销售单", "btnSpxsdsh"}, {"商品销售据表", "btnSpxsdjb"}, {"商品销售汇总表", "btnSpxshzb"}, {"商品销售明细表", "btnSpxsmxb"},
          {"顾客退货待审核", "btnXsthdsh"}, {"顾客退货单据表", "btnXsthdjb"}, {"顾客退货汇总表", "btnXsthhzb"}, {"顾客退货明细表", "btnXsthmxb"},
          {"部门领用待审核", "btnBmlydsh"}, {"部门领用单据表", "btnBmlydjb"}, {"部门领用汇总表", "btnBmlyhzb"}, {"部门领用明细表", "btnBmlymxb"},
          {"部门退回待审核", "btnBmthdsh"}, {"部门退回单据表", "btnBmthdjb"}, {"部门退回汇总表", "btnBmthhzb"}, {"部门退回明细表", "btnBmthmxb"},
          {"出库统计表", "btnCktjb"}, {"退库统计表", "btnTktjb"}, {"部门领用综合表", "btnBmlyzhb"}, {"部门领用单(无单价)", "btnBmly2"},
          {"部门退回单(无单价)", "btnBmth2"}, {"部门领用按部门汇总表", "btnBmlyhzbbm"}}},
        {"生产加工类", "RzGroupBox_Scjg",
         {{"产品查询单据表", "btnCpjgdjb"}, {"产品查询汇总表", "btnCpjghzb"}, {"配料信息明细表", "btnCpjgplmxb"}, {"部门加工生产表", "btnCpjgscb"},
          {"配料信息汇总表", "btnCpjgplhzb"}, {"待审核产品加工", "btnCpjgdsh"}, {"部门加工产品表", "btnCpjgcpb"}, {"计件工资明细表", "btnCpjggzmxb"},
          {"计件工资汇总表", "btnCpjggzhzb"}, {"待审核计划单", "btnPlandsh"}, {"生产计划单据表", "btnPlandjb"}, {"部门加工材料表", "btnCpjgclb"},
          {"生产计划明细表", "btnPlanmxb"}, {"生产计划配料汇总表", "btnPlanplhzb"}, {"生产计划配料明细表", "btnPlanplmxb"}}},
    };
    return groups;
}

// Exceptions to the naming rule: "btnScrk" would give "scrk.fr3" by the rule, but its template is
// "scrkd.fr3". The values are returned as they stand, so they must include the extension, and the
// keys are compared case-sensitively with the names in Groups().
const QHash<QString, QString>& NamedOtherwise()
{
    static const QHash<QString, QString> files{
        {"btnScrk", "scrkd.fr3"},         {"btnCpfg", "sctkd.fr3"},      {"btnBmly", "bmlyd.fr3"},        {"btnBmth", "bmthd.fr3"},
        {"btnCpjg", "cpjgd.fr3"},         {"btnCpjg2", "cpjgd2.fr3"},    {"btnScrk2", "scrkd2.fr3"},      {"btnCpfg2", "sctkd2.fr3"},
        {"btnSkdjb", "ysksk.fr3"},        {"btnYshzb", "yskhzb.fr3"},    {"btnKcpd", "kcpdd.fr3"},        {"btnKcdb", "kcdbd.fr3"},
        {"btnKcdb2", "kcdbd2.fr3"},       {"btnBsd", "bsby.fr3"},        {"btnByd", "bsby2.fr3"},         {"btnSpxxb", "spxx.fr3"},
        {"btnGhsxxb", "ghsxx.fr3"},       {"btnKhxxb", "khxx.fr3"},      {"btnPrice", "goodsprice.fr3"},  {"btnBmly2", "bmlyd2.fr3"},
        {"btnBmth2", "bmthd2.fr3"},       {"btnCpjgplmxb", "cpjgpldjb.fr3"}, {"btnPlanmxb", "planhzb.fr3"}, {"btnPlanplmxb", "planpldjb.fr3"},
    };
    return files;
}

// Both the minimum width of a button and the basis for FitInto's count per row, so the two stay in
// step when it is changed.
constexpr int kButtonWidth = 150;
constexpr int kMostPerRow = 6;
// The lower bound holds even if two buttons a row are too wide for the screen; the scroll area
// then takes over.
constexpr int kFewestPerRow = 2;
// The first groups stand in the left column, the others in the right one.
constexpr size_t kLeftGroups = 4;

} // namespace

// Creates a group box with an empty grid per group and leaves the buttons outside the grid until
// FitInto places them.
TF_Bbsj::TF_Bbsj(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Bbsj"));
    setWindowTitle(QStringLiteral("报表设计"));
    // Done once, since ButtonClick loads templates into this same report and binds nothing itself.
    BindPrintRows(frxReport1);
    auto* board = new QWidget;
    auto* columns = new QHBoxLayout(board);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    for (const TGroup& g : Groups()) {
        auto* box = new QGroupBox(QString::fromUtf8(g.caption), board);
        box->setObjectName(QLatin1String(g.name));
        auto* grid = new QGridLayout(box);
        grid->setSpacing(4);
        for (const TButton& button : g.buttons) {
            const QString name = QLatin1String(button.name);
            auto* b = new QPushButton(QString::fromUtf8(button.caption), box);
            b->setObjectName(name);
            // Push buttons in a QDialog are auto-default, so without this the Enter key could open
            // a template unasked.
            b->setAutoDefault(false);
            b->setMinimumWidth(kButtonWidth);
            // The name is captured by value because the loop variable is gone when the click
            // comes.
            connect(b, &QPushButton::clicked, this, [this, name] { ButtonClick(name); });
        }
        (boxes.size() < kLeftGroups ? left : right)->addWidget(box);
        // Added after the column has been chosen: the test above counts the boxes placed so far,
        // so sizes 0 to 3 go left and from 4 on right.
        boxes.push_back(box);
    }
    // The stretch takes the spare height, so the groups of the shorter column stay together at the
    // top.
    left->addStretch(1);
    right->addStretch(1);
    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("boardScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    // Lets the board widen with the window instead of keeping its own size.
    scroller->setWidgetResizable(true);
    scroller->setWidget(board);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    // Must come last, as it walks through boxes and reads the scroller and its board.
    FitInto(ScreenRoom(*this));
}

// Can be called again with another room, since it takes the buttons out of their grids before
// placing them anew. The count per row reserves 80 pixels, halves the rest for the two columns and
// divides by a button with its gap: a width of 1366 gives 643 / 158 = 4, 800 gives 2, and 2560
// gives 7, which is cut to 6.
void TF_Bbsj::FitInto(const QSize& room)
{
    // As many buttons a row as two columns of groups leave room for.
    const int perRow = std::clamp((room.width() - 80) / 2 / (kButtonWidth + 8), kFewestPerRow, kMostPerRow);
    for (QGroupBox* box : boxes) {
        // The cast holds because the constructor gives these boxes a QGridLayout and nothing else.
        auto* grid = static_cast<QGridLayout*>(box->layout());
        // Children come back in the order they were created, which is that of Groups(), so the
        // sequence survives a new arrangement.
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        for (QPushButton* b : buttons)
            grid->removeWidget(b);
        // With four a row, button 7 lands in row 1, column 3, both counted from 0.
        for (int i = 0; i < buttons.size(); ++i)
            grid->addWidget(buttons[i], i / perRow, i % perRow);
    }
    QWidget* board = scroller->widget();
    // Before the board is first shown its layouts hold no sizes of their own yet.
    for (QGroupBox* box : boxes)
        box->layout()->activate();
    // After the boxes, because the board's size hint is made up of theirs.
    board->layout()->activate();
    // Space for both scroll bars is added so that one bar appearing does not cover content and
    // thereby call up the other.
    const QSize bars(scroller->verticalScrollBar()->sizeHint().width(), scroller->horizontalScrollBar()->sizeHint().height());
    FitWindow(*this, board->sizeHint() + bars, room);
}

// "btnCgjhmxb" is not in the exception table, so it loses three characters and becomes
// "cgjhmxb.fr3". The prefix is not checked: the first three characters go whatever they are.
QString TF_Bbsj::TemplateFile(const QString& buttonName)
{
    const auto it = NamedOtherwise().find(buttonName);
    if (it != NamedOtherwise().end())
        return *it;
    return buttonName.mid(3).toLower() + QStringLiteral(".fr3");
}

// Searches the whole tree below the window, since the buttons sit in group boxes inside the scroll
// area and not directly under the form.
QList<QPushButton*> TF_Bbsj::Buttons() const { return findChildren<QPushButton*>(); }

// The load comes first because the designer is constructed on the report. The designer is a local
// object, so it is gone once the modal call returns, while frxReport1 stays with the window.
void TF_Bbsj::ButtonClick(const QString& buttonName)
{
    frxReport1.LoadFromFile(AppPaths::File(QStringLiteral("report/") + TemplateFile(buttonName)));
    TReportDesigner designer(frxReport1, this);
    ExecModal(designer);
}

/*
 * Two-page window that imports a sheet of goods codes and quantities into a bill. ReadFile loads
 * the sheet and stages its rows, the second page shows the staged rows with their check marks, and
 * btnImportClick passes them on with the chosen warehouse. counts links the steps: activation
 * clears it, staging fills it, and the import needs a total above zero and returns the figures for
 * the summary. Staging and import each read Comm::ModeFlag when called, so it must keep its value
 * between them.
 */
#include "TF_Spxxgl_PlImport.h"
#include "ImportWizard.h"
#include "WarehouseChoice.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/OwnLink.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include "kit/Progress.h"
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One shared query of the data module: the grid is bound to it, btnNextClick opens it and
// FormClose closes it.
TQuery& StagedRows() { return F_DataModule->Q(QStringLiteral("Q_JhImport")); }

const QString kInstructions = QStringLiteral(
    "1、准备一个Excel文件（.xlsx 或 .xls），第一行为标题；第一列为配料的商品编号，第二列为每个产品所需的数量。\n"
    "2、点击“打开文件(F2)”读取文件，系统逐行检查配料是否存在、数量是否正确。\n"
    "3、点击“下一步”查看检查结果，选择配料所在仓库后点击“导入(F5)”。");

// Builds a page with the group above a button row. The row comes back through the buttons
// reference, already in the layout, and its leading stretch pushes buttons added later to the
// right.
QWidget* PageWith(QGroupBox* group, QHBoxLayout*& buttons)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(group, 1);
    buttons = new QHBoxLayout;
    buttons->addStretch(1);
    column->addLayout(buttons);
    return page;
}

} // namespace

TF_Spxxgl_PlImport::TF_Spxxgl_PlImport(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_PlImport"));
    setWindowTitle(QStringLiteral("配料信息导入"));
    resize(820, 560);
    auto* column = new QVBoxLayout(this);
    pages = new QStackedWidget;
    column->addWidget(pages);

    auto* first = new QGroupBox(QStringLiteral("第一步：准备导入数据"));
    auto* firstColumn = new QVBoxLayout(first);
    auto* text = new QLabel(kInstructions);
    text->setWordWrap(true);
    firstColumn->addWidget(text);
    QLabel* link = NewTemplateLink();
    // The template is opened from the local disk by the program the desktop assigns to its file
    // type.
    connect(link, &QLabel::linkActivated, this, [] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("模板文件/配料模板.xlsx"))));
    });
    firstColumn->addWidget(link);
    firstColumn->addStretch(1);
    QHBoxLayout* firstButtons = nullptr;
    pages->addWidget(PageWith(first, firstButtons));
    btnOpen = AddButton(firstButtons, "btnOpen", QStringLiteral("打开文件(F2)"));
    btnNext = AddButton(firstButtons, "btnNext", QStringLiteral("下一步(&N)"));
    QPushButton* cancel1 = AddButton(firstButtons, "btnCancel", QStringLiteral("取消(Esc)"));

    auto* second = new QGroupBox(QStringLiteral("选择要导入的 商品"));
    auto* secondColumn = new QVBoxLayout(second);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("符号：")));
    legend->addWidget(new QLabel(QStringLiteral("✔ 表示数据正确")));
    legend->addWidget(new QLabel(QStringLiteral("✘ 表示不可导入")));
    legend->addWidget(new QLabel(QStringLiteral("“提示信息”列有详细说明")));
    legend->addStretch(1);
    secondColumn->addLayout(legend);
    // The grid is bound while the query may still be closed; rows appear once btnNextClick opens
    // it.
    grid = new TDataGrid(StagedRows());
    grid->setObjectName(QStringLiteral("cxGrid1"));
    // The state column shows a mark in place of its stored code: "0" becomes ✔ and "2" becomes ✘.
    grid->SetColumns({
        {.field = QStringLiteral("ts_dzl"), .caption = QStringLiteral("状态"), .width = 50, .alignment = Qt::AlignCenter,
         .lookup = {{QStringLiteral("0"), QStringLiteral("✔")}, {QStringLiteral("2"), QStringLiteral("✘")}}},
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 120},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 200},
        {.field = QStringLiteral("dw_name"), .caption = QStringLiteral("单位"), .width = 60},
        {.field = QStringLiteral("gg_name"), .caption = QStringLiteral("规格型号"), .width = 100},
        {.field = QStringLiteral("ts_sl"), .caption = QStringLiteral("数量"), .width = 80},
        {.field = QStringLiteral("ts_note"), .caption = QStringLiteral("提示信息"), .width = 160},
    });
    secondColumn->addWidget(grid, 1);
    auto* warehouse = new QHBoxLayout;
    warehouse->addStretch(1);
    warehouse->addWidget(new QLabel(QStringLiteral("配料所在仓库：")));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(180);
    warehouse->addWidget(comCk);
    secondColumn->addLayout(warehouse);
    QHBoxLayout* secondButtons = nullptr;
    pages->addWidget(PageWith(second, secondButtons));
    QPushButton* back = AddButton(secondButtons, "btnBack", QStringLiteral("上一步(&P)"));
    btnImport = AddButton(secondButtons, "btnImport", QStringLiteral("导入(F5)"));
    QPushButton* cancel2 = AddButton(secondButtons, "btnCancel2", QStringLiteral("取消(Esc)"));

    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    // Going back is a full restart: the counts are cleared and the next button is disabled, so a
    // file has to be read again.
    connect(back, &QPushButton::clicked, this, [this] { FormActivate(); });
    for (QPushButton* cancel : {cancel1, cancel2})
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The keys call the handlers directly and not through the buttons, so they do not depend on
    // which page is showing.
    Keys().Add(Qt::Key_F5, [this] { btnImportClick(); });
    Keys().Add(Qt::Key_F2, [this] { btnOpenClick(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TF_Spxxgl_PlImport::FormActivate()
{
    counts = {};
    pages->setCurrentIndex(0);
    btnNext->setEnabled(false);
    // Refilled at each activation, and so also after the back button.
    FillImportWarehouses(comCk);
}

// The query is not owned by this form and would otherwise stay open after it.
void TF_Spxxgl_PlImport::FormClose() { StagedRows().Close(); }

void TF_Spxxgl_PlImport::btnOpenClick()
{
    const QString path = AskImportFile(this);
    if (!path.isEmpty())
        ReadFile(path);
}

bool TF_Spxxgl_PlImport::ReadFile(const QString& path)
{
    TSheetRows sheet;
    // A failed read returns before anything is staged, leaving counts and the next button as they
    // were.
    if (!ReadImportSheetWithProgress(this, path, sheet))
        return false;
    counts = StageBillRows(sheet, Comm::ModeFlag);
    btnNext->setEnabled(true);
    return true;
}

void TF_Spxxgl_PlImport::btnNextClick()
{
    pages->setCurrentIndex(1);
    // Opened on each move to the second page, with the operator's name as its parameter, so the
    // grid shows what was staged last.
    OpenQuery(StagedRows(), StagedBillRowsSql(), {Comm::OperatorName});
}

void TF_Spxxgl_PlImport::btnImportClick()
{
    // Also catches F5 pressed before a file was read, since activation sets the total to zero.
    if (counts.total == 0) {
        ShowMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    // The staging counts go in and the final ones come back, so the summary must be built after
    // this call.
    counts = ImportBillRows(Comm::ModeFlag, GetComboKey(comCk, comCk->currentIndex()), counts);
    ShowMsg(BillImportSummary(counts));
    TQuery& bill = F_DataModule->Q(QStringLiteral("Q_Plxx"));
    // If the bill's rows are open, they are read again to show the imported ones.
    if (bill.Active())
        bill.Requery();
    // Cleared before closing, so a further import call would stop at the zero check.
    counts = {};
    accept();
}

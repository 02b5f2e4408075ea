/*
 * Imports goods lines from an Excel sheet into the document being entered, in two pages. ReadFile
 * reads the sheet and stages its rows, ShowReview displays the operator's staged rows from
 * jxc_tempspxf, and Import turns them into lines of the entry window's document. ImportRowCount
 * and ImportFailCount carry the state between these steps: a row count of zero blocks the import,
 * and both figures go into the closing summary. FormActivate starts the sequence over.
 */
#include "DocumentImportDialog.h"
#include "DocumentColumns.h"
#include "DocumentWindow.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/OwnLink.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/ModalService.h"
#include "kit/Progress.h"
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

TDocumentImportDialog::TDocumentImportDialog(const TDocumentKind& k, std::function<TDocumentWindow&()> w,
                                             const QString& file, TLineImportColumns c, QWidget* parent)
    : TForm(parent),
      kind(k),
      window(std::move(w)),
      templateFile(file),
      columns(c)
{
    resize(860, 560);
    auto* col = new QVBoxLayout(this);
    pages = new QStackedWidget;
    pages->addWidget(BuildFirstPage());
    pages->addWidget(BuildReviewPage());
    col->addWidget(pages);
    // F2 carries a condition that limits it to the first page. F5 has none, so once a file has
    // been read it also imports from the first page, and Import makes its own checks.
    Keys().Add(
        Qt::Key_F2, [this] { OpenFile(); }, [this] { return pages->currentIndex() == 0; });
    Keys().Add(Qt::Key_F5, [this] { Import(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

QWidget* TDocumentImportDialog::BuildFirstPage()
{
    auto* box = new QGroupBox(QStringLiteral("第一步：准备导入数据"));
    auto* col = new QVBoxLayout(box);
    auto* steps = new QLabel(QStringLiteral("操作说明：\n\n1、按照软件提供的Excel模板准备数据，第一行为标题，"
                                            "从第二行起每行一种商品；\n2、点击“打开文件(F2)”选择准备好的Excel文件；\n"
                                            "3、点击“下一步”检查数据，再点击“导入(F5)”完成导入。"));
    steps->setWordWrap(true);
    col->addWidget(steps);
    lTemplate = NewTemplateLink();
    connect(lTemplate, &QLabel::linkActivated, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("模板文件/") + templateFile)));
    });
    col->addWidget(lTemplate);
    col->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOpen = AddButton(row, "btnOpen", QStringLiteral("打开文件(F2)"));
    btnNext = AddButton(row, "btnNext", QStringLiteral("下一步(&N)"));
    QPushButton* cancel = AddButton(row, "btnCancel", QStringLiteral("取消(Esc)"));
    col->addLayout(row);
    connect(btnOpen, &QPushButton::clicked, this, [this] { OpenFile(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowReview(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

QWidget* TDocumentImportDialog::BuildReviewPage()
{
    auto* box = new QGroupBox(QStringLiteral("选择要导入的 商品"));
    auto* col = new QVBoxLayout(box);
    col->addWidget(new QLabel(QStringLiteral("状态 0 表示数据正确，1 表示数据存在问题，但可导入，2 表示不可导入，"
                                             "“提示信息”列有详细说明")));
    cxGrid = new TDataGrid(Review());
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    // The field ghs_sn holds the row's status here, the 0, 1 or 2 explained in the label above,
    // whatever its name suggests.
    cxGrid->SetColumns({Column(QStringLiteral("ghs_sn"), QStringLiteral("状态"), 40),
                        CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100),
                        Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                        Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                        Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                        Column(QStringLiteral("ts_dj"), QStringLiteral("单价"), 80),
                        Column(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70),
                        Column(QStringLiteral("ts_note"), QStringLiteral("提示信息"), 180)});
    col->addWidget(cxGrid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnPrior = AddButton(row, "btnPrior", QStringLiteral("上一步(&P)"));
    btnImport = AddButton(row, "btnImport", QStringLiteral("导入(F5)"));
    QPushButton* cancel = AddButton(row, "btnCancel2", QStringLiteral("取消(Esc)"));
    col->addLayout(row);
    // Going back runs the full reset: the counts drop to zero and the next button is disabled
    // until a file is read again.
    connect(btnPrior, &QPushButton::clicked, this, [this] { FormActivate(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Import(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

TQuery& TDocumentImportDialog::Review() const { return F_DataModule->Q(QStringLiteral("Q_JhImport")); }

void TDocumentImportDialog::FormActivate()
{
    // Clearing the row count is what makes Import refuse until another file has been read.
    ImportRowCount = 0;
    ImportFailCount = 0;
    pages->setCurrentIndex(0);
    btnNext->setEnabled(false);
}

void TDocumentImportDialog::OpenFile()
{
    const QString path
        = GetOpenFileName(this, QStringLiteral("打开"), {}, QStringLiteral("(*.xlsx) (*.xlsx);;(*.xls) (*.xls)"));
    // An empty path leaves the state of a file read earlier as it was.
    if (!path.isEmpty())
        ReadFile(path);
}

bool TDocumentImportDialog::ReadFile(const QString& path)
{
    TSheetRows rows;
    // A failed read returns before the file name and the counts are touched, so those of an
    // earlier file remain.
    if (!ReadImportSheetWithProgress(this, path, rows, &ImportSheetName))
        return false;
    ImportFileName = path;
    ImportFailCount = StageRows(rows);
    // The total includes the failing rows: 10 rows of which 2 fail are kept as 10 and 2.
    ImportRowCount = rows.RowCount();
    btnNext->setEnabled(true);
    return true;
}

int TDocumentImportDialog::StageRows(const TSheetRows& rows)
{
    // The function stays empty for a kind without costPrice, and calling an empty std::function
    // throws, so the staging has to test it first.
    std::function<double(const QString&)> cost;
    if (kind.costPrice) {
        // The warehouse and date of the document being entered, taken once.
        const QString warehouse = window().WarehouseKey();
        const QString date = window().DocDate().left(10);
        // Warehouse and date are captured by value, so a sheet of 200 rows is priced with one
        // reading of both. The lambda also uses the dialog's kind and must not outlive the dialog.
        cost = [this, warehouse, date](const QString& goodsSn) { return kind.costPrice(goodsSn, warehouse, date); };
    }
    return StageImportRows(rows, columns, cost);
}

void TDocumentImportDialog::ImportStaged()
{
    TDocumentWindow& w = window();
    // The lines may end up under another number than the DocNo() passed in, so the window is given
    // the returned one.
    const QString number = ImportStagedLines(kind, w.DocNo(), w.DocDate());
    ShowMsg(LineImportSummary(ImportRowCount, ImportFailCount));
    w.ShowNumber(number);
}

QString TDocumentImportDialog::DocumentDate() const { return window().DocDate(); }

void TDocumentImportDialog::ShowReview()
{
    pages->setCurrentIndex(1);
    // The outer join keeps a staged row whose code is missing from jxc_goods: it appears with an
    // empty name and unit, next to its status and message.
    OpenQuery(Review(),
              QStringLiteral("select a.*,b.dw_name,b.g_name,b.gg_name,b.color_name from jxc_tempspxf a left outer join "
                             "jxc_goods b on a.g_sn=b.g_sn where %1 order by a.id")
                  .arg(OwnRow(QStringLiteral("a"))),
              {Comm::OperatorName});
    SetMoneyColumnFormat(*cxGrid, QStringLiteral("ts_dj"));
    SetQtyColumnFormat(*cxGrid, QStringLiteral("ts_sl"));
}

void TDocumentImportDialog::Import()
{
    if (ImportRowCount == 0) {
        ShowMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    // The closed period is tested against the entry document's date before a line is moved, so a
    // refusal leaves the staged rows and the counts for another try.
    if (const QString closed = ClosedPeriodRefusal(DocumentDate()); !closed.isEmpty()) {
        ShowMsg(closed);
        return;
    }
    ImportStaged();
    // The counts are cleared after ImportStaged because its summary reads them. Should it throw,
    // they stay as they are and the dialog is not accepted.
    ImportRowCount = 0;
    ImportFailCount = 0;
    accept();
}

// This closes the query on the staged rows; it deletes none of them.
void TDocumentImportDialog::FormClose() { Review().Close(); }

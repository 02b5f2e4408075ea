/*
 * Carries a spreadsheet from file to database in steps that derived wizards arrange on pages.
 * ReadFile keeps the sheet in memory and lists its columns for mapping; the derived class then
 * turns the mapped rows into texts for ListRows, and ImportRows runs its row writer over the
 * listed rows. A derived class must call AddFieldGrid before a file is read and AddRowGrid before
 * rows are listed, because those calls create the widgets the later steps use. The grids show
 * queries of the shared data module, so FormClose closes them.
 */
#include "ImportWizard.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/OwnLink.h"
#include "kit/DataGrid.h"
#include "kit/ModalService.h"
#include "kit/Progress.h"
#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

TQuery& FieldMap() { return F_DataModule->Q(QStringLiteral("Q_Import")); }
TQuery& FieldRows() { return F_DataModule->Q(QStringLiteral("Q_Importchk")); }
TQuery& ListedRowsQuery() { return F_DataModule->Q(QStringLiteral("Q_ImportData")); }

// Marks as the grids show them.
const QList<std::pair<QString, QString>> kMarks = {
    {QStringLiteral("1"), QStringLiteral("○")}, {QStringLiteral("2"), QStringLiteral("✔")}, {QStringLiteral("3"), QStringLiteral("✘")}};

} // namespace

TImportWizard::TImportWizard(const QString& table, QWidget* parent) : TForm(parent), tableName(table)
{
    auto* column = new QVBoxLayout(this);
    pages = new QStackedWidget;
    column->addWidget(pages, 1);
    auto* note = new QLabel(QStringLiteral("预设进价 是该商品的成本价"));
    note->setObjectName(QStringLiteral("lNote"));
    // The line about the cost price concerns goods, so wizards for other tables hide it.
    note->setVisible(tableName == QLatin1String("jxc_goods"));
    column->addWidget(note);
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

// Returns the page's parts so that the caller can go on filling them. The page index is the order
// of the calls: the first page added is 0 for ShowPage.
TImportWizard::TPage TImportWizard::AddPage(const QString& caption, const QString& note)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(caption);
    auto* content = new QVBoxLayout(group);
    if (!note.isEmpty()) {
        auto* label = new QLabel(note);
        label->setWordWrap(true);
        content->addWidget(label);
    }
    column->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    // The stretch goes in first, so buttons appended later sit at the right edge.
    buttons->addStretch(1);
    column->addLayout(buttons);
    pages->addWidget(page);
    return {group, content, buttons};
}

void TImportWizard::ShowPage(int index) { pages->setCurrentIndex(index); }

int TImportWizard::PageIndex() const { return pages->currentIndex(); }

QPushButton* TImportWizard::AddPageButton(const TPage& page, const char* name, const QString& caption,
                                          std::function<void()> click)
{
    QPushButton* b = AddButton(page.buttons, name, caption);
    connect(b, &QPushButton::clicked, this, std::move(click));
    return b;
}

QLabel* TImportWizard::TemplateLink(const QString& templateFile)
{
    QLabel* link = NewTemplateLink();
    // The file name is captured by value because the link outlives this call. "客户模板.xlsx" is
    // looked up as "模板文件/客户模板.xlsx".
    connect(link, &QLabel::linkActivated, this, [templateFile] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("模板文件/") + templateFile)));
    });
    return link;
}

void TImportWizard::AddFieldGrid(const TPage& page)
{
    fieldGroup = page.group;
    fieldGrid = new TDataGrid(FieldRows());
    fieldGrid->setObjectName(QStringLiteral("cxGrid1"));
    // While the field map is still closed this sets the columns with an empty lookup; ReadFile
    // calls it again once the map is open.
    ApplyFieldLookup();
    page.content->addWidget(fieldGrid, 1);
    btnOpen = AddPageButton(page, "btnOpen", QStringLiteral("打开文件"), [this] { btnOpenClick(); });
    connect(fieldGrid, &TDataGrid::CellEdited, this, [this](int, const QString& field) { FieldEdited(field); });
}

// Builds the choices of the database field column, each a field id with the name shown for it, and
// sets all columns again because the lookup is part of a column's definition.
void TImportWizard::ApplyFieldLookup()
{
    QList<std::pair<QString, QString>> fields;
    if (FieldMap().Active())
        for (int r = 0; r < FieldMap().RecordCount(); ++r)
            fields.append({FieldMap().CellText(r, FieldMap().FieldIndex(QStringLiteral("i_fieldid"))),
                           FieldMap().CellText(r, FieldMap().FieldIndex(QStringLiteral("i_fieldname")))});
    fieldGrid->SetColumns({
        {.field = QStringLiteral("i_sele"), .caption = QStringLiteral("选择"), .width = 50, .editable = true},
        {.field = QStringLiteral("i_image"), .caption = QString(), .visible = false},
        {.field = QStringLiteral("i_excelfield"), .caption = QStringLiteral("Excel文件的字段"), .width = 260},
        {.field = QStringLiteral("i_fieldid"), .caption = QStringLiteral("数据库的字段"), .width = 260, .editable = true,
         .lookup = fields},
    });
}

void TImportWizard::AddRowGrid(const TPage& page, const QString& textCaption)
{
    rowGroup = page.group;
    chkAll = new QCheckBox(QStringLiteral("全选"));
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setChecked(true);
    // Qt emits clicked for the user's action but not for setChecked, so setting the box from code
    // does not rewrite the list.
    connect(chkAll, &QCheckBox::clicked, this, [this] { ChkAllClick(); });
    rowGrid = new TDataGrid(ListedRowsQuery());
    rowGrid->setObjectName(QStringLiteral("cxGrid2"));
    rowGrid->SetColumns({
        {.field = QStringLiteral("id_sele"), .caption = QStringLiteral("选择"), .width = 50, .editable = true},
        {.field = QStringLiteral("id_image"), .caption = QStringLiteral("状态"), .width = 50,
         .alignment = Qt::AlignCenter, .lookup = kMarks},
        {.field = QStringLiteral("id_exceldata"), .caption = textCaption, .width = 420},
        {.field = QStringLiteral("id_status"), .caption = QStringLiteral("导入状态"), .width = 260},
    });
    page.content->addWidget(rowGrid, 1);
    page.content->addWidget(chkAll);
}

// With 12 columns the caption reads "请选择要导入的字段（共12个字段）".
QString TImportWizard::FieldCaption(int columns) const
{
    return QStringLiteral("请选择要导入的字段（共") + QString::number(columns) + QStringLiteral("个字段）");
}

QString AskImportFile(QWidget* parent)
{
    return GetOpenFileName(parent, QStringLiteral("打开"), {}, QStringLiteral("(*.xlsx) (*.xlsx);;(*.xls) (*.xls)"));
}

void TImportWizard::btnOpenClick()
{
    const QString path = AskImportFile(this);
    // A cancelled dialog gives an empty path, and the file read before stays in use.
    if (!path.isEmpty())
        ReadFile(path);
}

bool TImportWizard::ReadFile(const QString& path)
{
    // A failed read returns before the path, the column list and the caption are touched.
    if (!ReadImportSheetWithProgress(this, path, sheetRows, &sheetName))
        return false;
    filePath = path;
    // The new sheet's columns are listed before ReopenFields, so that the reopened grid shows
    // them.
    const int columns = ListImportFields(sheetRows.Columns(), tableName, sheetRows.Titles());
    fieldGroup->setTitle(FieldCaption(columns));
    // The field map depends on the target table and not on the file, so it is loaded once and kept
    // for further files. FormClose has to close it, or the next wizard would find another table's
    // fields here.
    if (!FieldMap().Active()) {
        OpenQuery(FieldMap(), QStringLiteral("select * from jxc_import where i_tablename=? order by id"), {tableName});
        ApplyFieldLookup();
    }
    ReopenFields();
    FieldsRead();
    return true;
}

void TImportWizard::ReopenFields()
{
    // Called before the select here and in ReopenRows, so that both lists are read from the work
    // tables it provides.
    UseOwnImportWorkTables();
    OpenQuery(FieldRows(), QStringLiteral("select * from jxc_importchk order by id"));
}

void TImportWizard::ReopenRows()
{
    UseOwnImportWorkTables();
    OpenQuery(ListedRowsQuery(), QStringLiteral("select * from jxc_importdata order by id"));
}

// A column is imported when it is ticked and carries a field: unticking clears
// its field, choosing a field ticks it.
void TImportWizard::FieldEdited(const QString& field)
{
    TQuery& rows = FieldRows();
    const bool ticked = rows.FieldByName(QStringLiteral("i_sele")).AsBoolean();
    const bool mapped = !rows.FieldByName(QStringLiteral("i_fieldid")).AsString().isEmpty();
    // Unticking a column mapped to "g_name" leaves it unticked with an empty field. Ticking a
    // column without a field matches neither branch and stays as it is until a field is chosen.
    if (field == QLatin1String("i_sele") && !ticked && mapped) {
        rows.Edit();
        rows.FieldByName(QStringLiteral("i_fieldid")) = QString();
        rows.Post();
    } else if (field == QLatin1String("i_fieldid") && ticked != mapped) {
        // Tick and field disagree here: a field chosen on an unticked column sets the tick to 1,
        // and a field emptied on a ticked column sets it to 0.
        rows.Edit();
        rows.FieldByName(QStringLiteral("i_sele")) = mapped ? 1 : 0;
        rows.Post();
    }
}

void TImportWizard::ChkAllClick()
{
    // Done before the test for an open list, so the button follows the box even when no rows are
    // listed yet.
    if (allDisablesImport)
        btnImport->setEnabled(chkAll->isChecked());
    if (!ListedRowsQuery().Active())
        return;
    // The ticks are changed in the work table, and the grid shows them only after the reopening.
    TickAllImportRows(chkAll->isChecked());
    ReopenRows();
}

void TImportWizard::ListRows(const QStringList& texts, std::vector<int> sheetRowsListed)
{
    // Keeps the sheet row behind each list position. With {0, 2, 3} the second listed text belongs
    // to sheet row 2, so texts must have the same length and order.
    listed = std::move(sheetRowsListed);
    ListImportRows(texts, chkAll->isChecked());
    ReopenRows();
}

TImportCounts TImportWizard::ImportRows(const std::function<TRowOutcome(int)>& writeRow, bool summaryWithCancelled)
{
    // An empty list ends with a message and default counts, before any progress is shown.
    if (listed.empty()) {
        ShowMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return {};
    }
    TImportCounts counts;
    try {
        counts = WithProgress(QStringLiteral("正在导入，请稍候……"), int(listed.size()), this,
                              [&](const auto& step) { return RunImport(listed, writeRow, step); });
    } catch (...) {
        // The list is reopened before the exception travels on, so the grid shows what the work
        // table holds at that point. No summary appears in this case.
        ReopenRows();
        throw;
    }
    ReopenRows();
    ShowMsg(ImportSummary(counts, summaryWithCancelled));
    return counts;
}

void TImportWizard::FormClose()
{
    FieldMap().Close();
    FieldRows().Close();
    ListedRowsQuery().Close();
}

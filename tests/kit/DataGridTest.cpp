/*
 * Exercises the data grid over an open query: filters, footers, formats, sorting, editing, export
 * and column widths. Grid and query work on one row set, so a filter or client sort made on the
 * grid shows in the query's record count and row order, and a cell edit reaches the table t_grid.
 * The tests address cells by model index, with the columns g_sn, g_name, sl, zje and g_jy at 0 to
 * 4 and a hidden one at 5. Most expected figures come from the fixture's four rows, so a change to
 * those rows or to the column order breaks many tests at once.
 */
#include "GridFixture.h"
#include "datalayer/sql/Comm.h"
#include "kit/DisplayFormats.h"
#include "kit/GridModel.h"
#include "sheet/XlsxReader.h"
#include "sheet/ZipReader.h"
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

using DataGridTest = TGridTest;

TEST_F(DataGridTest, FooterSumsAndCountFollowTheQuickFilter)
{
    EXPECT_EQ(grid->FooterText(QStringLiteral("g_sn")), QStringLiteral("记录数：4"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("sl")), QStringLiteral("9"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("zje")), QStringLiteral("1,214.25"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("g_name")), QString());

    const QStringList fields{QStringLiteral("g_sn"), QStringLiteral("g_name")};
    // The four rows hold the quantities 2, 3, 5 and -1 and the amounts 10.50, 1200.25, 7.00 and
    // -3.50. The text "ab" finds the second and fourth, which gives 3 - 1 = 2 and 1200.25 - 3.50 =
    // 1196.75.
    struct {
        QString text;
        QString count, qty, amount;
    } const cases[] = {
        {QStringLiteral("苹果"), QStringLiteral("记录数：2"), QStringLiteral("5"), QStringLiteral("1,210.75")},
        {QStringLiteral("ab"), QStringLiteral("记录数：2"), QStringLiteral("2"), QStringLiteral("1,196.75")}, // case-insensitive
        {QStringLiteral("1002"), QStringLiteral("记录数：1"), QStringLiteral("5"), QStringLiteral("7.00")},
        {QStringLiteral("无此商品"), QStringLiteral("记录数：0"), QStringLiteral("0"), QStringLiteral("0.00")},
        {QString(), QStringLiteral("记录数：4"), QStringLiteral("9"), QStringLiteral("1,214.25")},
    };
    for (const auto& c : cases) {
        // Each text replaces the one before without a clear in between, so a filter that piled up
        // on the last would fail here; the closing empty text brings all four rows back.
        grid->SetQuickFilter(c.text, fields);
        EXPECT_EQ(grid->FooterText(QStringLiteral("g_sn")), c.count) << c.text.toStdString();
        EXPECT_EQ(grid->FooterText(QStringLiteral("sl")), c.qty) << c.text.toStdString();
        EXPECT_EQ(grid->FooterText(QStringLiteral("zje")), c.amount) << c.text.toStdString();
        EXPECT_EQ(grid->View().model()->rowCount(), query->RecordCount());
    }
}

TEST_F(DataGridTest, LikeFilterNarrowsByPattern)
{
    // The pattern has to cover the whole value: 2001 finds nothing although 20010001 begins with
    // it. An underscore takes exactly one character, so 100_0001 matches 10010001 and 10020001.
    struct {
        QString pattern;
        int rows;
    } const cases[] = {{QStringLiteral("1001%"), 2}, {QStringLiteral("100_0001"), 2}, {QStringLiteral("%0001"), 3},
        {QStringLiteral("2001"), 0}, {QStringLiteral("%"), 4}};
    for (const auto& c : cases) {
        grid->SetLikeFilter(QStringLiteral("g_sn"), c.pattern);
        EXPECT_EQ(query->RecordCount(), c.rows) << c.pattern.toStdString();
    }
    grid->ClearFilter();
    EXPECT_EQ(query->RecordCount(), 4);
}

TEST_F(DataGridTest, CellsShowTheirDisplayFormatAndBitsAsChecks)
{
    TGridModel& m = grid->Model();
    EXPECT_EQ(m.index(1, 3).data().toString(), QStringLiteral("1,200.25"));
    EXPECT_EQ(m.index(3, 3).data().toString(), QStringLiteral("-3.50"));
    EXPECT_EQ(m.index(1, 2).data().toString(), QStringLiteral("3"));
    // A bit column answers through the check state role, which is what the view draws as a check
    // box.
    EXPECT_EQ(m.index(1, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.index(0, 4).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("商品名称"));
    EXPECT_TRUE(grid->View().isColumnHidden(5));
}

TEST_F(DataGridTest, ExportOfAFilteredGridHoldsItsRowsAndNumbers)
{
    grid->SetQuickFilter(QStringLiteral("苹果"), {QStringLiteral("g_name")});
    // Moving a section changes only the order on screen; the model index of 数量 stays 2. The export
    // has to follow the screen order and leave out the hidden column.
    grid->View().horizontalHeader()->moveSection(2, 0); // 数量 first on screen
    const QString path = HomeDir() + QStringLiteral("/export.xlsx");
    grid->ExportXlsx(path, QStringLiteral("商品"));

    const TSheetTable t = ReadXlsx(path);
    EXPECT_EQ(t.columns, (QStringList{QStringLiteral("数量"), QStringLiteral("商品编号"), QStringLiteral("商品名称"),
                             QStringLiteral("总金额"), QStringLiteral("禁用")}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("2"), QStringLiteral("10010001"), QStringLiteral("红苹果"),
                             QStringLiteral("10.5"), QString()}));
    EXPECT_EQ(t.rows[1][4], QStringLiteral("✓")) << "a check box column as the grid shows it";
    // The cell shows 1,200.25 in the grid, but the file gets the bare number without the thousands
    // separator.
    EXPECT_EQ(t.rows[1][3], QStringLiteral("1200.25"));
    // ReadXlsx hands back texts, so it can't tell a number from a text that looks like one. In the
    // raw XML a cell with a plain v element and no type is numeric. D3 is the amount, fourth after
    // the move, in the second data row below the heading.
    const QString xml = QString::fromUtf8(TZipReader(path).Read(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"D3\"><v>1200.25</v></c>"))) << xml.toStdString();
}

TEST_F(DataGridTest, GridAndQueryShareTheCurrentRow)
{
    QList<int> changed;
    QObject::connect(grid.get(), &TDataGrid::CurrentRowChanged, [&](int row) { changed << row; });
    // RecNo counts from 1 and grid rows from 0, so record 3 is row 2. A move that starts in the
    // query brings the grid along without CurrentRowChanged; a move made in the view, below, does
    // report it.
    query->SetRecNo(3);
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_TRUE(changed.isEmpty());
    grid->View().setCurrentIndex(grid->Model().index(1, 1));
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldByName(QStringLiteral("g_sn")).AsString(), QStringLiteral("10010002"));
    EXPECT_EQ(changed, QList<int>{1});
}

TEST_F(DataGridTest, HeaderClicksSortOnTheClientOrThroughTheHandler)
{
    QHeaderView& h = *grid->View().horizontalHeader();
    // The signal is emitted by hand in place of a mouse click. The first click on zje sorts upward
    // and puts -3.50, number 20010001, on top; the second turns the order round and puts 1200.25,
    // number 10010002, there.
    Q_EMIT h.sectionClicked(3);
    EXPECT_EQ(query->CellText(0, query->FieldIndex(QStringLiteral("g_sn"))), QStringLiteral("20010001"));
    Q_EMIT h.sectionClicked(3);
    EXPECT_EQ(query->CellText(0, query->FieldIndex(QStringLiteral("g_sn"))), QStringLiteral("10010002"));
    EXPECT_FALSE(grid->SortAscending());
    // Clearing the sort has to bring back the order the query had before the first click.
    grid->ClearSort();
    EXPECT_EQ(query->CellText(0, query->FieldIndex(QStringLiteral("g_sn"))), QStringLiteral("10010001"));

    QStringList calls;
    // With a handler set, the grid only reports the wanted order and leaves the rows to it.
    // ClearSort reports too, with an empty field name and ascending, hence the last entry " asc".
    grid->SetSortHandler([&](const QString& field, bool asc) { calls << field + (asc ? QStringLiteral(" asc") : QStringLiteral(" desc")); });
    Q_EMIT h.sectionClicked(1);
    Q_EMIT h.sectionClicked(1);
    grid->ClearSort();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("g_name asc"), QStringLiteral("g_name desc"), QStringLiteral(" asc")}));
    EXPECT_EQ(query->CellText(0, query->FieldIndex(QStringLiteral("g_sn"))), QStringLiteral("10010001"));
}

TEST_F(DataGridTest, MultiSelectReportsTheSelectedRows)
{
    grid->SetMultiSelect(true);
    QItemSelectionModel& sel = *grid->View().selectionModel();
    // The rows are picked in the order 3, 1 but must come back ascending. The Rows flag selects
    // every cell of a row, and the row is still listed once.
    sel.select(grid->Model().index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel.select(grid->Model().index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1, 3}));
}

TEST_F(DataGridTest, WindowsCanOverrideAFooterAfterEachCalculation)
{
    // The text is set from the signal so that it is put back after each recalculation. By then the
    // filter is already in force, so the handler counts 1 record and not 4.
    QObject::connect(grid.get(), &TDataGrid::SummariesCalculated, [this] {
        grid->SetFooterText(QStringLiteral("g_name"), QStringLiteral("合计:%1").arg(query->RecordCount()));
    });
    grid->SetQuickFilter(QStringLiteral("香蕉"), {QStringLiteral("g_name")});
    EXPECT_EQ(grid->FooterText(QStringLiteral("g_name")), QStringLiteral("合计:1"));
}

TEST_F(DataGridTest, ExportDialogWritesAnXlsxFileUnderTheChosenName)
{
    // A name without an extension gets .xlsx and .xls is replaced by it, while .XLSX is kept as
    // typed because case doesn't matter.
    struct {
        QString chosen, written;
    } const cases[] = {
        {QStringLiteral("/list"), QStringLiteral("/list.xlsx")},
        {QStringLiteral("/list.xls"), QStringLiteral("/list.xlsx")},
        {QStringLiteral("/其他.XLSX"), QStringLiteral("/其他.XLSX")},
    };
    for (const auto& c : cases) {
        // The answer has to be in place before the call, since ExportGridWithDialog asks for the
        // file name and returns only when it is done.
        modal->AnswerFile(HomeDir() + c.chosen);
        EXPECT_TRUE(ExportGridWithDialog(*grid, nullptr));
        EXPECT_EQ(ReadXlsx(HomeDir() + c.written).rows.size(), 4) << c.written.toStdString();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("导出成功，文件已保存到：\n") + HomeDir() + c.written);
    }
    // The messages of the successful exports are removed first, so the check below sees only what
    // the cancelled one shows. An empty file name stands for a cancelled dialog.
    prompt->Clear();
    modal->AnswerFile(QString());
    EXPECT_FALSE(ExportGridWithDialog(*grid, nullptr));
    EXPECT_TRUE(prompt->Shown().isEmpty());
}

TEST_F(DataGridTest, ColumnFormatsFollowTheParameters)
{
    Comm::PriceDecimals = 2;
    Comm::QtyDecimals = 1;
    Comm::Param_cs_hbfh = QStringLiteral("￥");
    // With the footer format emptied, the sum's two decimals below can only come from
    // SetMoneyColumnFormat.
    grid->Column(QStringLiteral("zje")).footerFormat.clear();
    // A column's format gives its footer sum the same family's summary format.
    SetMoneyColumnFormat(*grid, QStringLiteral("zje"));
    SetQtyColumnFormat(*grid, QStringLiteral("sl"));
    EXPECT_EQ(grid->Model().index(1, 3).data().toString(), QStringLiteral("￥1,200.25"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("zje")), QStringLiteral("1,214.25")); // sums carry no symbol
    EXPECT_EQ(grid->FooterText(QStringLiteral("sl")), QStringLiteral("9.0"));
    Comm::QtyDecimals = 0;
    SetQtyColumnFormat(*grid, QStringLiteral("sl"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("sl")), QStringLiteral("9"));
    // This update goes straight to the table, so the query shows the zero only after Requery.
    ExecSqlText(QStringLiteral("update t_grid set sl=0 where g_sn='10010001'"));
    query->Requery();
    EXPECT_EQ(grid->Model().index(0, 2).data().toString(), QString()); // a zero quantity shows blank

    Comm::PriceDecimals = 7; // outside 0..6: the column keeps its format
    SetMoneyColumnFormat(*grid, QStringLiteral("zje"));
    EXPECT_EQ(grid->Column(QStringLiteral("zje")).displayFormat, QStringLiteral("￥,0.00;-￥,0.00"));
}

TEST_F(DataGridTest, EditableCellsWriteToTheRow)
{
    QList<TGridColumn> columns = Columns();
    columns[1].editable = true;                                                        // g_name: typed
    columns[4].editable = true;                                                        // g_jy: check box
    // The lookup maps stored keys to shown texts. A key without an entry, such as 10010002, is
    // shown as it is.
    columns[0].lookup = {{QStringLiteral("10010001"), QStringLiteral("一号")}, {QStringLiteral("30000000"), QStringLiteral("三号")}};
    grid->SetColumns(columns);
    QStringList edited;
    QObject::connect(grid.get(), &TDataGrid::CellEdited, [&](int row, const QString& f) { edited << QString::number(row) + f; });
    TGridModel& m = grid->Model();
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("一号"));
    EXPECT_EQ(m.index(1, 0).data().toString(), QStringLiteral("10010002"));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    // The column zje isn't editable, so the model refuses the value, and no entry for it appears
    // in edited at the end.
    EXPECT_FALSE(m.setData(m.index(0, 3), 1.0));

    columns[0].editable = true; // the drop-down shows texts and stores keys
    // The grid works from the list handed to SetColumns, so the flag set on the local copy counts
    // only after this second call.
    grid->SetColumns(columns);
    QAbstractItemDelegate& delegate = *grid->View().itemDelegate();
    // The editor has the viewport as its parent and the unique_ptr as its owner. The pointer
    // deletes it when the test body ends, while the viewport still lives, and a deleted child
    // takes itself off its parent, so it isn't deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(grid->View().viewport(), {}, m.index(1, 0)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("三号")));
    delegate.setModelData(editor.get(), &m, m.index(1, 0));
    // The row is looked up by g_name, because g_sn is the value that has just changed.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select g_sn from t_grid where g_name='青苹果 AB'")), QStringLiteral("30000000"));

    EXPECT_TRUE(m.setData(m.index(2, 1), QStringLiteral("大香蕉")));
    // A check box is written through its own role, and Qt::Checked, which is 2, must be stored as
    // 1.
    EXPECT_TRUE(m.setData(m.index(2, 4), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select g_name || ',' || g_jy from t_grid where g_sn='10020001'")),
        QStringLiteral("大香蕉,1"));
    EXPECT_EQ(m.index(2, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(edited, (QStringList{QStringLiteral("1g_sn"), QStringLiteral("2g_name"), QStringLiteral("2g_jy")}));
}

TEST_F(DataGridTest, AutomaticWidthsScaleTheDesignedWidthsToTheGrid)
{
    QList<TGridColumn> columns = Columns();
    columns[0].width = 100;
    columns[1].width = 200;
    columns[2].width = columns[3].width = columns[4].width = 100;
    grid->SetColumns(columns);
    QHeaderView& h = *grid->View().horizontalHeader();
    EXPECT_EQ(h.sectionSize(1), 200);
    grid->show();
    grid->SetAutoWidth(true);
    // The viewport's width is read after show(), once the grid has been laid out.
    const int available = grid->View().viewport()->width();
    EXPECT_EQ(h.length(), available);
    // The designed widths 200 and 100 keep their ratio of two to one; the two pixels of play allow
    // for rounding.
    EXPECT_NEAR(h.sectionSize(1), 2 * h.sectionSize(0), 2);
    grid->SetColumnVisible(QStringLiteral("g_jy"), false);
    EXPECT_EQ(h.length(), available);
    // A saved layout brings its order and visibility; the widths still fit the grid.
    QList<TDataGrid::TColumnState> states;
    // Taken as they are, the three saved widths would add up to 1200, but with automatic widths on
    // they are scaled to the viewport again.
    for (const QString& field : {QStringLiteral("g_name"), QStringLiteral("g_sn"), QStringLiteral("zje")})
        states.append({field, 400, true});
    grid->ApplyColumnStates(states);
    EXPECT_EQ(h.length(), available);
}

// A narrow grid: the small column keeps the header's minimum, and the others
// give up the difference rather than run past the edge.
TEST_F(DataGridTest, AutomaticWidthsKeepEveryColumnInSight)
{
    QList<TGridColumn> columns = Columns();
    // The five visible columns are designed 4 * 300 + 10 = 1210 wide for a grid of 400. Plain
    // scaling would leave the small one about 3 pixels, so its minimum has to win.
    for (int i = 0; i < columns.size(); ++i)
        columns[i].width = i == 2 ? 10 : 300;
    grid->SetColumns(columns);
    grid->resize(400, 200);
    grid->show();
    grid->SetAutoWidth(true);
    QHeaderView& h = *grid->View().horizontalHeader();
    EXPECT_EQ(h.length(), grid->View().viewport()->width());
    EXPECT_EQ(h.sectionSize(2), std::max(h.sectionSizeHint(2), h.minimumSectionSize())) << "its caption uncut";
    // Columns with the same designed width must give up the same amount, apart from one pixel of
    // rounding.
    EXPECT_NEAR(h.sectionSize(0), h.sectionSize(4), 1);
}

// However narrow its design or its share, a column shows its caption, its
// widest formatted value and its footer uncut, in fitted grids and others.
TEST_F(DataGridTest, AColumnIsNeverNarrowerThanItsCaptionValuesAndFooter)
{
    ExecSqlText("update t_grid set zje=12345678.5 where g_sn='10010002'");
    // The amount was changed directly in the table, so the query is opened again with its own SQL
    // to load it.
    query->Open(query->Sql());
    QList<TGridColumn> columns = Columns();
    for (TGridColumn& c : columns)
        c.width = 20;
    columns[3].caption = QStringLiteral("生产总成本金额");
    const QHeaderView& h = *grid->View().horizontalHeader();
    const QFontMetrics metrics = grid->View().fontMetrics();
    for (const bool fitted : {false, true}) {
        grid->SetColumns(columns);
        grid->SetAutoWidth(fitted);
        grid->resize(300, 200);
        grid->show();
        // The footer is checked beside the widest cell because it can be wider: 10.50 +
        // 12,345,678.50 + 7.00 - 3.50 = 12,345,692.50. The width must exceed the bare text, which
        // leaves out the cell's margins.
        for (const QString& text : {grid->FooterText("zje"), QStringLiteral("12,345,678.50")})
            EXPECT_GT(h.sectionSize(3), metrics.horizontalAdvance(text)) << text.toStdString() << fitted;
        EXPECT_GE(h.sectionSize(3), h.sectionSizeHint(3)) << fitted;
        EXPECT_GE(h.sectionSize(1), h.sectionSizeHint(1)) << fitted;
        // Hiding the grid lets the second pass set its columns and show it from the same state as
        // the first.
        grid->hide();
    }
}

TEST_F(DataGridTest, AGridDestroyedWhileShownGoesQuietly)
{
    grid->show();
    // grab() renders the whole grid, so it has been laid out and painted before it is destroyed.
    grid->grab();
    grid.reset();
    EXPECT_EQ(query->RecordCount(), 4) << "the query outlives its grid";
}

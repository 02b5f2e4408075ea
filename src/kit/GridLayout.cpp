/*
 * Stores a grid's column order, widths, visibility and sort in an ini file and restores them. The
 * menu command has two steps chosen by Comm::GridLayoutConfirmed: at "1" it saves, otherwise it
 * shows the instruction and frees the widths. The flag is global, not kept per grid, and both a
 * successful save and any load clear it, which takes the menu back to the first step.
 */
#include "GridLayout.h"
#include "DataGrid.h"
#include "TF_GridMsg.h"
#include "WindowRegistry.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/HomeIni.h"
#include "datalayer/sql/Prompt.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLatin1Char>
#include <QLatin1String>
#include <QMenu>
#include <QObject>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

namespace {

const QString kColumns = QStringLiteral("Layout/Columns");
const QString kSortField = QStringLiteral("Layout/SortField");
const QString kSortAscending = QStringLiteral("Layout/SortAscending");

// The slash makes each field a group of its own in the ini file, with Width and Visible as its
// keys.
QString ColumnKey(const QString& field, const char* what) { return field + QLatin1Char('/') + QLatin1String(what); }

} // namespace

QString GridLayoutFile(const QString& key) { return AppPaths::File(QStringLiteral("Layout/") + key + QStringLiteral(".ini")); }

void BeginGridLayout(TDataGrid& grid)
{
    ShowFormModal(FormInstance(F_GridMsg));
    grid.SetAutoWidth(false);
}

// The layout is written as QSettings writes it, in a folder of this program's
// own, and then takes the file's place in the home whole (HomeFiles.h).
void SaveGridLayout(const QString& key, TDataGrid& grid)
{
    const QString path = GridLayoutFile(key);
    // Removes its folder when the function is left, by an exception too.
    const QTemporaryDir scratch;
    const QString written = scratch.filePath(QStringLiteral("layout.ini"));
    {
        // The inner block ends the QSettings object before its file is copied.
        QSettings ini(written, QSettings::IniFormat);
        QStringList order;
        for (const TDataGrid::TColumnState& s : grid.ColumnStates()) {
            order << s.field;
            ini.setValue(ColumnKey(s.field, "Width"), s.width);
            ini.setValue(ColumnKey(s.field, "Visible"), s.visible);
        }
        // The order is kept as one comma-separated list because QSettings returns its keys sorted,
        // not in the order written.
        ini.setValue(kColumns, order.join(QLatin1Char(',')));
        ini.setValue(kSortField, grid.SortField());
        ini.setValue(kSortAscending, grid.SortAscending());
        ini.sync();
        // Checked before the replacement, so a failed write leaves the earlier layout file in
        // place.
        if (ini.status() != QSettings::NoError)
            throw EDbError(QStringLiteral("cannot write %1").arg(path));
    }
    if (const QString failure = HomeFiles::ReplaceWithCopyOf(path, written); !failure.isEmpty())
        throw EDbError(QStringLiteral("布局文件无法保存：") + QDir::toNativeSeparators(path) + QStringLiteral("（")
                       + failure + QStringLiteral("）"));
    ShowMsg(QStringLiteral("布局调整成功！"));
    // A failed save throws before this point and keeps the flag, so the menu still offers to save
    // again.
    Comm::GridLayoutConfirmed.clear();
}

namespace {

// A width no screen shows: a layout another clerk wrote is no size to trust.
constexpr int kWidestColumn = 4000;

// What cannot be read is said once a run, by name; the grid keeps its designed layout.
void TellUnreadLayout(const QString& path, const QString& failure)
{
    ShowMsgOncePerFile(path, QStringLiteral("布局文件 ") + QDir::toNativeSeparators(path) + QStringLiteral(" 无法读取：")
                                 + failure + QStringLiteral("。列表按默认布局显示。"));
}

} // namespace

void LoadGridLayout(const QString& key, TDataGrid& grid)
{
    // Cleared before the file is looked at, so a definition begun in one list does not carry over
    // to the next list loaded, even one without a layout file.
    Comm::GridLayoutConfirmed.clear();
    const QString path = GridLayoutFile(key);
    const THomeIni ini(path, HomeFiles::kLayoutFile);
    if (!ini.Failure().isEmpty())
        TellUnreadLayout(path, ini.Failure());
    // Without a file that was read, the grid is left untouched, its automatic widths included.
    if (!ini.Read())
        return;
    // The stored widths take effect only while automatic widths are off.
    grid.SetAutoWidth(false);
    QList<TDataGrid::TColumnState> states;
    QSet<QString> seen;
    for (const QString& field : ini.Value(kColumns).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each field is taken once and only if the grid has it: "A,B,A,X" on a grid without X
        // gives A, B.
        if (grid.ColumnIndex(field) < 0 || seen.contains(field))
            continue;
        seen.insert(field);
        // Text that is no number reads as 0, and the result is held within 0..4000: -5 becomes 0
        // and 90000 becomes 4000.
        const int width = std::clamp(ini.Value(ColumnKey(field, "Width")).toInt(), 0, kWidestColumn);
        states.append({field, width, ini.Value(ColumnKey(field, "Visible"), true).toBool()});
    }
    grid.ApplyColumnStates(states);
    const QString sortField = ini.Value(kSortField).toString();
    // A sort field the grid no longer has leaves the sorting alone; a missing direction means
    // ascending.
    if (!sortField.isEmpty() && grid.ColumnIndex(sortField) >= 0)
        grid.SortBy(sortField, ini.Value(kSortAscending, true).toBool());
}

QString GridLayoutMenuText()
{
    return Comm::GridLayoutConfirmed == QLatin1String("1") ? QStringLiteral("保存当前列表布局(&B)")
                                                          : QStringLiteral("定义列表布局(&B)");
}

void RunGridLayoutCommand(const QString& key, TDataGrid& grid)
{
    if (Comm::GridLayoutConfirmed == QLatin1String("1"))
        SaveGridLayout(key, grid);
    else
        BeginGridLayout(grid);
}

QAction* AddGridLayoutAction(QMenu& menu, const QString& key, TDataGrid& grid)
{
    QAction* action = menu.addAction(GridLayoutMenuText());
    QObject::connect(&menu, &QMenu::aboutToShow, action, [action] { action->setText(GridLayoutMenuText()); });
    // The grid is the connection's context, so the connection ends with the grid and the captured
    // reference is not used after it. The key is copied because the caller's string may be gone by
    // the time of the click.
    QObject::connect(action, &QAction::triggered, &grid, [key, &grid] { RunGridLayoutCommand(key, grid); });
    return action;
}

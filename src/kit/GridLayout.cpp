#include "GridLayout.h"
#include "DataGrid.h"
#include "TF_GridMsg.h"
#include "WindowRegistry.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Prompt.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLatin1Char>
#include <QLatin1String>
#include <QMenu>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kColumns = QStringLiteral("Layout/Columns");
const QString kSortField = QStringLiteral("Layout/SortField");
const QString kSortAscending = QStringLiteral("Layout/SortAscending");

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
    const QTemporaryDir scratch;
    const QString written = scratch.filePath(QStringLiteral("layout.ini"));
    {
        QSettings ini(written, QSettings::IniFormat);
        QStringList order;
        for (const TDataGrid::TColumnState& s : grid.ColumnStates()) {
            order << s.field;
            ini.setValue(ColumnKey(s.field, "Width"), s.width);
            ini.setValue(ColumnKey(s.field, "Visible"), s.visible);
        }
        ini.setValue(kColumns, order.join(QLatin1Char(',')));
        ini.setValue(kSortField, grid.SortField());
        ini.setValue(kSortAscending, grid.SortAscending());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw EDbError(QStringLiteral("cannot write %1").arg(path));
    }
    if (const QString failure = HomeFiles::ReplaceWithCopyOf(path, written); !failure.isEmpty())
        throw EDbError(QStringLiteral("布局文件无法保存：") + QDir::toNativeSeparators(path) + QStringLiteral("（")
                       + failure + QStringLiteral("）"));
    ShowMsg(QStringLiteral("布局调整成功！"));
    Comm::GridLayoutConfirmed.clear();
}

void LoadGridLayout(const QString& key, TDataGrid& grid)
{
    Comm::GridLayoutConfirmed.clear();
    const QString path = GridLayoutFile(key);
    if (!QFile::exists(path))
        return;
    grid.SetAutoWidth(false);
    QSettings ini(path, QSettings::IniFormat);
    QList<TDataGrid::TColumnState> states;
    for (const QString& field : ini.value(kColumns).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        states.append({field, ini.value(ColumnKey(field, "Width")).toInt(), ini.value(ColumnKey(field, "Visible"), true).toBool()});
    grid.ApplyColumnStates(states);
    const QString sortField = ini.value(kSortField).toString();
    if (!sortField.isEmpty() && grid.ColumnIndex(sortField) >= 0)
        grid.SortBy(sortField, ini.value(kSortAscending, true).toBool());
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
    QObject::connect(action, &QAction::triggered, &grid, [key, &grid] { RunGridLayoutCommand(key, grid); });
    return action;
}

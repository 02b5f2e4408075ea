#pragma once
#include <QAction>
#include <QMenu>
#include <QString>

class QAction;
class QMenu;
class TDataGrid;

// Users rearrange a list's columns in two steps from its right-click menu: the
// first shows an instruction (TF_GridMsg) and frees the column widths, the
// second stores the layout in Layout/<key>.ini. Each list window restores its
// layout at every activation.

// Shows the instruction modally, then switches the grid's automatic widths off.
void BeginGridLayout(TDataGrid& grid);
// Stores column order, widths, visibility and sort in Layout/<key>.ini (the
// folder is created when missing) and says "布局调整成功！".
void SaveGridLayout(const QString& key, TDataGrid& grid);
// Restores the key's layout when its file exists; columns of the file missing
// from the grid are ignored, columns missing from the file keep their place.
void LoadGridLayout(const QString& key, TDataGrid& grid);
QString GridLayoutFile(const QString& key);

// The menu item's text for the current state: "定义列表布局(&B)", or
// "保存当前列表布局(&B)" once the instruction was confirmed.
QString GridLayoutMenuText();
// What the menu item does in that state.
void RunGridLayoutCommand(const QString& key, TDataGrid& grid);
// Adds the item to a grid's menu, its text refreshed each time the menu opens.
QAction* AddGridLayoutAction(QMenu& menu, const QString& key, TDataGrid& grid);

#include "GridFixture.h"
#include "LeftInPlace.h"
#include "LinkTrap.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "kit/GridLayout.h"
#include "kit/TF_GridMsg.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QTableView>

namespace {

TModalScript::THandler PressKey(Qt::Key key)
{
    return [key](QDialog& d) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(d.focusWidget() ? d.focusWidget() : &d, &press);
        return d.result();
    };
}

} // namespace

using GridLayoutTest = TGridTest;

TEST_F(GridLayoutTest, EscInTheInstructionKeepsTheDefineCommand)
{
    EXPECT_EQ(GridLayoutMenuText(), QStringLiteral("定义列表布局(&B)"));
    grid->SetAutoWidth(true);
    modal->Once(QStringLiteral("TF_GridMsg"), PressKey(Qt::Key_Escape));
    RunGridLayoutCommand(QStringLiteral("spxxgl"), *grid);
    EXPECT_EQ(GridLayoutMenuText(), QStringLiteral("定义列表布局(&B)"));
    EXPECT_FALSE(grid->AutoWidth());
    EXPECT_EQ(F_GridMsg->windowTitle(), QStringLiteral("列表信息界面布局调整操作提示"));

    modal->Once(QStringLiteral("TF_GridMsg"), PressKey(Qt::Key_F5));
    RunGridLayoutCommand(QStringLiteral("spxxgl"), *grid);
    EXPECT_EQ(GridLayoutMenuText(), QStringLiteral("保存当前列表布局(&B)"));
}

TEST_F(GridLayoutTest, ShowingTheInstructionClearsAnEarlierConfirmation)
{
    Comm::GridLayoutConfirmed = QStringLiteral("1");
    modal->Once(QStringLiteral("TF_GridMsg"), TModalScript::Press(QStringLiteral("btnCancel")));
    BeginGridLayout(*grid);
    EXPECT_TRUE(Comm::GridLayoutConfirmed.isEmpty());
}

TEST_F(GridLayoutTest, SavingCreatesTheLayoutFolderAndConfirms)
{
    ASSERT_FALSE(QDir(AppPaths::File(QStringLiteral("Layout"))).exists());
    Comm::GridLayoutConfirmed = QStringLiteral("1");
    RunGridLayoutCommand(QStringLiteral("kccx"), *grid);
    EXPECT_TRUE(QFile::exists(AppPaths::File(QStringLiteral("Layout/kccx.ini"))));
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("布局调整成功！")});
    EXPECT_EQ(prompt->Shown().last().caption, QStringLiteral("系统提示"));
    EXPECT_TRUE(Comm::GridLayoutConfirmed.isEmpty());
}

// A link another clerk left in the home in place of the layout file or of
// the Layout folder is never written through: the save fails naming it, and
// what the link points to keeps its bytes and mode (a folder stays empty).
TEST_F(GridLayoutTest, ALinkInPlaceOfTheLayoutOrItsFolderIsNeverWrittenThrough)
{
    const QString file = AppPaths::File(QStringLiteral("Layout/kccx.ini"));
    for (const TLinkPlace& p : LinkPlaces(file)) {
        SCOPED_TRACE(p.name);
        const TLinkTrap trap(p.at, p.victim);
        try {
            SaveGridLayout(QStringLiteral("kccx"), *grid);
            ADD_FAILURE() << "saved";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("布局文件无法保存：") + file + QStringLiteral("（") + p.refusal + QStringLiteral("）"));
        }
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
        QFile::remove(p.at);
    }
    EXPECT_TRUE(prompt->Texts().isEmpty());
}

TEST_F(GridLayoutTest, ARecreatedGridGetsTheSavedOrderWidthsVisibilityAndSort)
{
    grid->SetAutoWidth(false);
    QHeaderView& h = *grid->View().horizontalHeader();
    h.moveSection(h.visualIndex(3), 0); // 总金额 first
    h.resizeSection(1, 173);
    grid->SetColumnVisible(QStringLiteral("g_jy"), false);
    grid->SortBy(QStringLiteral("sl"), false);
    SaveGridLayout(QStringLiteral("spxxgl"), *grid);
    const QStringList order = grid->VisibleFields();
    EXPECT_EQ(order.first(), QStringLiteral("zje"));

    grid = std::make_unique<TDataGrid>(*query);
    grid->SetColumns(Columns());
    grid->SetAutoWidth(true);
    query->Sort({});
    EXPECT_TRUE(grid->AutoWidth());
    LoadGridLayout(QStringLiteral("spxxgl"), *grid);
    EXPECT_FALSE(grid->AutoWidth());
    EXPECT_EQ(grid->VisibleFields(), order);
    EXPECT_EQ(grid->View().horizontalHeader()->sectionSize(1), 173);
    EXPECT_FALSE(grid->ColumnVisible(QStringLiteral("g_jy")));
    EXPECT_EQ(grid->SortField(), QStringLiteral("sl"));
    EXPECT_EQ(query->CellText(0, query->FieldIndex(QStringLiteral("g_sn"))), QStringLiteral("10020001"));
}

// Without a file, or without the Layout folder itself, the list keeps its
// designed layout without a word.
TEST_F(GridLayoutTest, WithoutAFileTheDesignedLayoutStays)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "the folder stands" : "no folder");
        if (folder)
            QDir().mkpath(AppPaths::File(QStringLiteral("Layout")));
        else
            QDir(AppPaths::File(QStringLiteral("Layout"))).removeRecursively();
        grid->SetAutoWidth(true);
        const QStringList designed = grid->VisibleFields();
        LoadGridLayout(QStringLiteral("yskgl"), *grid);
        EXPECT_TRUE(grid->AutoWidth());
        EXPECT_EQ(grid->VisibleFields(), designed);
        EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join('\n').toStdString();
    }
}

TEST_F(GridLayoutTest, FieldsUnknownToTheGridAreIgnored)
{
    QDir().mkpath(AppPaths::File(QStringLiteral("Layout")));
    {
        QSettings ini(GridLayoutFile(QStringLiteral("yfkgl")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Layout/Columns"), QStringLiteral("gone,g_name,g_sn"));
        ini.setValue(QStringLiteral("gone/Width"), 50);
    }
    LoadGridLayout(QStringLiteral("yfkgl"), *grid);
    EXPECT_EQ(grid->VisibleFields(), (QStringList{QStringLiteral("g_name"), QStringLiteral("g_sn"), QStringLiteral("sl"),
                                         QStringLiteral("zje"), QStringLiteral("g_jy")}));
}

// A pipe, a link to a device or a file of gigabytes another clerk left in
// place of a layout never holds the window up: the list keeps its designed
// layout, and the clerk is told once what stands there. Run in a child of the
// test, so that a reader that would wait for ever is freed by the watchdog,
// and one that would read it all runs out of memory, and fails.
TEST_F(GridLayoutTest, WhatAnotherUserLeftInPlaceOfALayoutIsNamedAndTheDesignedLayoutStays)
{
    const QString key = QStringLiteral("kccx");
    for (const TLeftInPlace& left : ThingsLeftInPlaceOfARead(QStringLiteral("布局文件的上限 256 KB"))) {
        SCOPED_TRACE(left.name);
        const QString path = GridLayoutFile(key);
        left.make(path);
        grid->SetAutoWidth(true);
        const QStringList designed = grid->VisibleFields();
        const QString told = QStringLiteral("布局文件 ") + path + QStringLiteral(" 无法读取：") + left.refusal(path)
            + QStringLiteral("。列表按默认布局显示。");
        EXPECT_EQ(RunWatched([&] {
                      LoadGridLayout(key, *grid);
                      LoadGridLayout(key, *grid); // told once a run
                      return grid->AutoWidth() && grid->VisibleFields() == designed && prompt->Shown().size() == 1
                          && prompt->LastText() == told;
                  }),
                  0);
    }
}

// A layout is a file any clerk of the group may write: a width no screen
// shows, or a field named again and again, is not taken as it stands.
TEST_F(GridLayoutTest, ALayoutsFiguresAreNotTrusted)
{
    QDir().mkpath(AppPaths::File(QStringLiteral("Layout")));
    {
        QSettings ini(GridLayoutFile(QStringLiteral("yfkgl")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Layout/Columns"), QStringLiteral("g_name,g_name,g_sn,g_name"));
        ini.setValue(QStringLiteral("g_name/Width"), 2000000000);
    }
    LoadGridLayout(QStringLiteral("yfkgl"), *grid);
    EXPECT_EQ(grid->VisibleFields().mid(0, 2), (QStringList{QStringLiteral("g_name"), QStringLiteral("g_sn")}));
    EXPECT_LE(grid->View().horizontalHeader()->sectionSize(grid->ColumnIndex(QStringLiteral("g_name"))), 4000);
}

TEST_F(GridLayoutTest, MenuItemFollowsTheConfirmation)
{
    QMenu menu;
    QAction* item = AddGridLayoutAction(menu, QStringLiteral("spxxgl"), *grid);
    EXPECT_EQ(item->text(), QStringLiteral("定义列表布局(&B)"));
    Comm::GridLayoutConfirmed = QStringLiteral("1");
    Q_EMIT menu.aboutToShow();
    EXPECT_EQ(item->text(), QStringLiteral("保存当前列表布局(&B)"));
    item->trigger();
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("布局调整成功！")});
}

/*
 * Drives a list window and a picker window, each a small subclass, over one named query, Q_User,
 * whose rows the tests also read directly. Activating the list opens the query, its search box,
 * buttons and menu narrow or change the rows, and its close ends the query, so a test activates
 * the list before it looks at rows. Picking runs back to a caller: a combo is registered under a
 * kind and a key, ShowPickerFor runs the picker for one key, and the confirmed name is selected in
 * that combo after a refill. Each test starts from the same four inserted employees beside one row
 * the table already holds.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/GridModel.h"
#include "kit/KeyedCombo.h"
#include "kit/ListForm.h"
#include "kit/PickBack.h"
#include "kit/PickerForm.h"
#include "kit/WindowRegistry.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>

namespace {

// Separators are left out, so an expected menu names its items alone and does not depend on how
// they are grouped.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// An employee list as the master-data windows show one.
class TStandInList : public TListForm {
public:
    TStandInList() : TListForm(QStringLiteral("Q_User"))
    {
        setObjectName(QStringLiteral("TF_StandInList"));
        setWindowTitle(QStringLiteral("员工信息"));
        SetSearch({QStringLiteral("请输入员工的相关信息进行查询："), {QStringLiteral("u_name"), QStringLiteral("u_duty")}});
        grid->SetColumns({{QStringLiteral("u_name"), QStringLiteral("员工姓名")}, {QStringLiteral("u_duty"), QStringLiteral("所任职务")}});
        // The order here is the order of the buttons and of the menu items. An empty button text
        // gives a menu item alone, as for Forbid; a missing menu text gives a button alone, as for
        // Excel and Exit. Forbid names the flag column its check mark shows, and Custom brings its
        // own handler and object name.
        SetCommands({
            {TListAction::Add, QStringLiteral("增加"), QStringLiteral("增加(&T)")},
            {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&U)")},
            {TListAction::Forbid, {}, QStringLiteral("禁用(&W)"), {}, QStringLiteral("u_jy")},
            {TListAction::Custom, QStringLiteral("查找"), QStringLiteral("查找(&X)"), [this] { ++searched; }, {}, "btn_Search"},
            {TListAction::All, QStringLiteral("全部"), QStringLiteral("全部(&Y)")},
            {TListAction::Prin, QStringLiteral("打印"), QStringLiteral("打印(&Z)")},
            {TListAction::Excel, QStringLiteral("导出")},
            {TListAction::Exit, QStringLiteral("退出")},
        });
        SetLayoutKey(QStringLiteral("standin"));
        SetPrintReport(QStringLiteral("ygxxb.fr3"));
    }
    void btn_ModiClick() override { ++modified; }
    bool FormCloseQuery() override { return mayClose; }
    // A detailed search of the list's own, as the search dialogs run one.
    void FilterDuty(const QString& duty)
    {
        // The filter goes through FilterList, not straight to the grid, so that the list knows it
        // as its own last search and can apply it again at a later activation. duty is captured by
        // value because the lambda may then run long after this call has returned.
        FilterList([this, duty] { grid->SetQuickFilter(duty, {QStringLiteral("u_duty")}); });
    }

    int modified = 0;
    int searched = 0;
    bool mayClose = true;

protected:
    // Rows with an empty name stay out.
    void OpenList() override { Query().Open(QStringLiteral("select * from jxc_user where u_name<>'' order by id")); }
};

class TListFormTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // The last three values are u_cg, u_xs and u_jy. They differ so that each filter has its
        // own result: u_cg<>0 with u_jy=0 gives 张三 and 王五, u_xs<>0 with u_jy=0 gives 李四 and 王五,
        // and 赵六 alone has u_jy set. Two hold each duty, so a search by duty finds two rows.
        // Changing a row here changes the counts expected in most tests below.
        const QList<QVariantList> staff{
            {QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("经理"), 1, 0, 0},
            {QStringLiteral("100003"), QStringLiteral("李四"), QStringLiteral("店员"), 0, 1, 0},
            {QStringLiteral("100004"), QStringLiteral("王五"), QStringLiteral("店员"), 1, 1, 0},
            {QStringLiteral("100005"), QStringLiteral("赵六"), QStringLiteral("经理"), 1, 1, 1},
        };
        for (const QVariantList& e : staff)
            ExecSqlText(QStringLiteral("insert into jxc_user (u_sn,u_name,u_duty,u_cg,u_xs,u_jy) values (?,?,?,?,?,?)"), e);
    }
    // The same query object the windows open, found by the name they pass to their base, so a test
    // can move its current row or read it without the grid.
    TQuery& Users() { return dataModule->Q(QStringLiteral("Q_User")); }
};

} // namespace

TEST_F(TListFormTest, CommandsBecomeButtonsAndMenuItemsInTheWindowsOrder)
{
    TStandInList list;
    QStringList buttons;
    for (const QPushButton* b : list.findChildren<QPushButton*>())
        buttons << b->objectName() + QLatin1Char('=') + b->text();
    EXPECT_EQ(buttons, (QStringList{"btnSearch2=查询(F2)", "btn_Add=增加", "btn_Modi=修改", "btn_Search=查找", "btnAll=全部",
                                    "btn_Prin=打印", "btn_Excel=导出", "btn_Exit=退出"}));
    EXPECT_EQ(Texts(list.popup->actions()), (QStringList{"增加(&T)", "修改(&U)", "禁用(&W)", "查找(&X)", "全部(&Y)",
                                                         "打印(&Z)", "定义列表布局(&B)"}));
    // Menu item and button run the same handler, hence a count of two. An action missing from the
    // command table, such as Dele, has no button and gives a null pointer.
    list.MenuItem(TListAction::Custom)->trigger();
    list.Button(TListAction::Custom)->click();
    EXPECT_EQ(list.searched, 2);
    EXPECT_EQ(list.Button(TListAction::Dele), nullptr);
}

TEST_F(TListFormTest, QueryOpensOnActivationAndClosesOnlyOnceTheWindowHasClosed)
{
    TStandInList list;
    ActivateForm(list);
    list.show();
    EXPECT_TRUE(Users().Active());
    // The four inserted employees and the row already in the table.
    EXPECT_EQ(Users().RecordCount(), 5);
    list.mayClose = false;
    PressKey(list.grid, Qt::Key_Escape);
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(Users().Active()); // a refused close leaves the grid's rows in place
    list.mayClose = true;
    PressKey(list.grid, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(Users().Active());
}

TEST_F(TListFormTest, QuickSearchOnF2AndAllShowsEveryRowAgain)
{
    TStandInList list;
    ActivateForm(list);
    list.show();
    // 经理 is the duty of 张三 and 赵六, so the box searches u_duty as well as u_name. Return runs the
    // same search as F2.
    list.tkey->setText(QStringLiteral("经理"));
    PressKey(list.tkey, Qt::Key_F2);
    EXPECT_EQ(list.grid->Model().rowCount(), 2);
    list.tkey->setText(QStringLiteral("张"));
    PressKey(list.tkey, Qt::Key_Return);
    EXPECT_EQ(list.grid->Model().rowCount(), 1);
    list.Button(TListAction::All)->click();
    EXPECT_TRUE(list.tkey->text().isEmpty());
    EXPECT_EQ(list.grid->Model().rowCount(), 5);
}

// Another window's grid on the list's shared query (a picker, a dialog's panel)
// filters it as it likes; every activation of the list shows the rows of the
// list's own last search, every row while it has none.
TEST_F(TListFormTest, ActivationFiltersTheSharedQueryByTheListsOwnSearchOnly)
{
    TStandInList list;
    TDataGrid elsewhere(Users());
    // Plays one round of the list being opened after another window used the query: the other grid
    // leaves only the two 店员 rows, then the list is activated. The names are read from the query
    // itself, and before reject(), because closing the list closes the query and its rows would be
    // gone.
    const auto reopened = [&] {
        Users().Open(QStringLiteral("select * from jxc_user order by id"));
        elsewhere.SetQuickFilter(QStringLiteral("店员"), {QStringLiteral("u_duty")});
        ActivateForm(list);
        list.show();
        QStringList shown;
        for (int r = 0; r < Users().RecordCount(); ++r)
            shown << Users().CellText(r, Users().FieldIndex(QStringLiteral("u_name")));
        list.reject();
        return shown;
    };
    EXPECT_EQ(reopened().size(), 5) << "no search of its own: every row";
    ActivateForm(list);
    list.show();
    list.tkey->setText(QStringLiteral("张"));
    PressKey(list.tkey, Qt::Key_F2);
    list.reject();
    EXPECT_EQ(reopened(), QStringList{QStringLiteral("张三")}) << "its quick search, as its box still says";
    ActivateForm(list);
    // Replaces the quick search for 张 made above instead of adding to it: with both in force only
    // 张三 would be left, while 赵六 is expected too.
    list.FilterDuty(QStringLiteral("经理"));
    list.reject();
    EXPECT_EQ(reopened(), (QStringList{QStringLiteral("张三"), QStringLiteral("赵六")})) << "its detailed search";
    ActivateForm(list);
    list.Button(TListAction::All)->click();
    list.reject();
    EXPECT_EQ(reopened().size(), 5) << "全部 leaves no search of its own";
}

TEST_F(TListFormTest, ForbidItemFollowsTheRowAndWritesTheFlag)
{
    TStandInList list;
    ActivateForm(list);
    QAction* forbid = list.MenuItem(TListAction::Forbid);
    // The menu takes its check mark from the query's current row, so the row must be found first;
    // a failed Locate would test some other employee and ends the test here.
    ASSERT_TRUE(Users().Locate(QStringLiteral("u_name"), {QStringLiteral("赵六")}));
    // Emitting the grid's signal takes the place of a right click. The menu is still open when the
    // emit returns, so the test hides it before it asks for the next one.
    emit list.grid->ContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(forbid->isChecked());
    list.popup->hide();
    ASSERT_TRUE(Users().Locate(QStringLiteral("u_name"), {QStringLiteral("李四")}));
    emit list.grid->ContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(forbid->isChecked());
    forbid->trigger();
    list.popup->hide();
    // Read back with a query of its own, so it is the table that is checked and not merely the
    // rows held in memory.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_user where u_name='李四' and u_jy=1")), QStringLiteral("1"));
    // A double click on a row does what the Modi command does, and so reaches the overridden
    // btn_ModiClick.
    emit list.grid->RowDoubleClicked(0);
    EXPECT_EQ(list.modified, 1);
}

TEST_F(TListFormTest, PrintAndExportTakeTheRowsShown)
{
    TStandInList list;
    ActivateForm(list);
    QStringList printed;
    // The printer is static, shared by all lists, and this one holds a reference to the local list
    // printed. It must be taken out again before the test returns, or a later print would write to
    // a dead object.
    TListForm::SetListPrinter([&](TDataGrid& grid, const QString& report, const QString& title) {
        printed << report << title << QString::number(grid.Model().rowCount());
    });
    list.tkey->setText(QStringLiteral("店员"));
    list.btnSearch2Click();
    list.Button(TListAction::Prin)->click();
    TListForm::SetListPrinter({});
    EXPECT_EQ(printed, (QStringList{"ygxxb.fr3", "员工信息", "2"}));

    // The path is queued before the click because the export asks for it during the click. It has
    // no suffix, and the export adds .xlsx itself.
    const QString path = HomeDir() + QStringLiteral("/staff");
    modal->AnswerFile(path);
    list.Button(TListAction::Excel)->click();
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".xlsx")));
}

namespace {

// A caller with a handler combo filled with its own filter, as the document windows do.
struct TStandInCaller {
    QString filter;
    QComboBox combo;
    void Fill(QComboBox& c) const
    {
        // Shows u_name and keeps u_sn as the key of each item, which is why picking 张三 gives the
        // key 100002. The filter is a bare condition; the word where is put before it here.
        FillKeyedComboWhereAllLast(&c, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                                   QStringLiteral("where ") + filter, QStringLiteral("id"), QStringLiteral("u_sn"));
    }
};

class TStandInPicker : public TPickerForm {
public:
    // The kind, user, must be the one callers register under, since kind and caller key together
    // find the combo to refill.
    TStandInPicker() : TPickerForm(QStringLiteral("Q_User"), QStringLiteral("user"), QStringLiteral("u_name"))
    {
        setObjectName(QStringLiteral("TF_StandInPicker"));
        SetSearch({QStringLiteral("请输入员工信息查询："), {QStringLiteral("u_name")}, false, true});
        SetPickerCommands({
            {TListAction::Pick, QStringLiteral("确定(F5)")},
            {TListAction::Exit, QStringLiteral("取消(Esc)"), {}, {}, {}, "btnCancel"},
            {TListAction::Add, QStringLiteral("添加(F8)")},
        });
    }
    void btn_AddClick() override { ++added; }
    int added = 0;

protected:
    // Disabled employees are left out, so 赵六 cannot be picked.
    void OpenList() override { Query().Open(QStringLiteral("select * from jxc_user where u_jy=0 order by id")); }
};

// Opens the picker for a caller key, picks the named employee and confirms.
void PickFor(TStandInPicker& picker, TModalScript& modal, const QString& callerKey, const QString& name)
{
    // Queued before the picker opens, because ShowPickerFor returns only once the dialog is done
    // and the handler has to act inside it. The cast holds since the object name matched here is
    // set by TStandInPicker's constructor.
    modal.Once(QStringLiteral("TF_StandInPicker"), [name](QDialog& d) {
        auto& p = static_cast<TStandInPicker&>(d);
        p.tkey->setText(name); // searched as typed
        PressKey(p.tkey, Qt::Key_F5);
        return p.result();
    });
    ShowPickerFor(picker, callerKey);
}

} // namespace

TEST_F(TListFormTest, PickBackRefillsOnlyTheCallersOwnControlWithItsOwnFilter)
{
    TStandInCaller purchase{QStringLiteral("u_jy=0 and  u_cg<>0")};
    TStandInCaller sales{QStringLiteral("u_jy=0 and  u_xs<>0")};
    // Each combo starts with one old item, which shows afterwards whether it was refilled. The
    // lambdas hold pointers to the two local callers, so both registrations have to be removed
    // before the test ends.
    for (TStandInCaller* c : {&purchase, &sales}) {
        c->combo.addItem(QStringLiteral("旧"));
        RegisterPickBack(QStringLiteral("user"), c == &purchase ? QStringLiteral("jh") : QStringLiteral("xs"),
                         {[c] { return &c->combo; }, [c](QComboBox& combo) { c->Fill(combo); }});
    }
    TStandInPicker picker;

    PickFor(picker, *modal, QStringLiteral("jh"), QStringLiteral("张三"));
    EXPECT_EQ(purchase.combo.currentText(), QStringLiteral("张三"));
    EXPECT_EQ(GetCxComboKey(&purchase.combo, purchase.combo.currentIndex()), QStringLiteral("100002"));
    EXPECT_EQ(purchase.combo.count(), 3); // 默认员工, 张三, 王五: the purchase side only
    EXPECT_EQ(sales.combo.count(), 1);
    EXPECT_EQ(sales.combo.itemText(0), QStringLiteral("旧"));
    EXPECT_TRUE(Comm::CallerKey.isEmpty());

    // The refill uses the caller's own filter, and 张三 has u_xs 0. The combo is filled all the
    // same, but with nobody selected, not with the first item.
    PickFor(picker, *modal, QStringLiteral("xs"), QStringLiteral("张三"));
    EXPECT_EQ(sales.combo.count(), 3); // 默认员工, 李四, 王五
    EXPECT_EQ(sales.combo.currentIndex(), -1); // 张三 is not on the sales side
    EXPECT_EQ(purchase.combo.currentText(), QStringLiteral("张三"));

    // 王五 is in both combos, so a write to the wrong one would move its index away from 0 or -1.
    purchase.combo.setCurrentIndex(0);
    PickFor(picker, *modal, QStringLiteral("kcdb"), QStringLiteral("王五")); // a caller not built: nothing written
    EXPECT_EQ(purchase.combo.currentIndex(), 0);
    EXPECT_EQ(sales.combo.currentIndex(), -1);

    picker.show();
    PressKey(picker.grid, Qt::Key_F8);
    EXPECT_EQ(picker.added, 1);
    UnregisterPickBack(QStringLiteral("user"), QStringLiteral("jh"));
    UnregisterPickBack(QStringLiteral("user"), QStringLiteral("xs"));
    ExpectNoPromptProblems();
}

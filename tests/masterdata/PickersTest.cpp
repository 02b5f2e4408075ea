/*
 * Drives the modal pick lists for employees, departments, units and colours, and checks what each
 * one writes back into the combo of the window that called it. A test registers a combo under a
 * list and a caller key, queues a handler that plays the user in the next dialog, and then opens
 * the picker with ShowPickerFor. The handler has to be queued first, because the dialog is
 * answered while that call is still running. Registrations outlive a single test, so TearDown
 * takes them back. The last test covers deletes in the shelf and department lists.
 */
#include "MasterFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include "masterdata/PickBackCallers.h"
#include "masterdata/TF_Color.h"
#include "masterdata/TF_Color_Add.h"
#include "masterdata/TF_Dept.h"
#include "masterdata/TF_Dwgl.h"
#include "masterdata/TF_Dwgl_Add.h"
#include "masterdata/TF_HJxx.h"
#include "masterdata/TF_User2.h"
#include "masterdata/TF_User_Add.h"
#include <QComboBox>
#include <QLatin1Char>
#include <QLineEdit>
#include <map>
#include <memory>

namespace {

class PickersTest : public TMasterFixture {
protected:
    void SetUp() override
    {
        TMasterFixture::SetUp();
        // One employee per role flag, and one disabled.
        const QList<QVariantList> staff{{"100002", "采购员", 1, 0, 0, 0},
                                        {"100003", "销售员", 0, 1, 0, 0},
                                        {"100004", "库管员", 0, 0, 1, 0},
                                        {"100005", "停用员", 1, 1, 1, 1}};
        // u_jy is the disabled flag. 100005 carries all three role flags, so only u_jy=1 can keep
        // it out of a list. 默认员工 is not inserted here, yet every role's list is expected to hold
        // it.
        for (const QVariantList& e : staff)
            ExecSqlText("insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_jy) values (?,?,?,?,?,?)", e);
    }
    void TearDown() override
    {
        // The registered callbacks capture raw combo pointers, and the combos die with the fixture
        // after TearDown. The registrations must go first or they would be left pointing at
        // deleted widgets.
        for (const auto& [list, key] : registered)
            UnregisterPickBack(list, key);
        TMasterFixture::TearDown();
    }
    // A stand-in for a caller window that is not built yet: just its combo.
    QComboBox* StandIn(const QString& list, const QString& key)
    {
        // The map owns the combo, and the pointer handed back stays valid until the fixture ends.
        // A second call with the same list and key destroys the earlier combo.
        auto& combo = combos[list + QLatin1Char('/') + key];
        combo = std::make_unique<QComboBox>();
        // This row is a marker: as long as 旧内容 is the only item, nothing has written to the combo.
        AddKeyedItem(combo.get(), QStringLiteral("旧内容"), QStringLiteral("0"));
        // Only the pair for TearDown is noted here. The test must still register its callback
        // itself, under the same list and key.
        registered.emplace_back(list, key);
        QComboBox* raw = combo.get();
        return raw;
    }
    // Picks the row whose field holds value in the picker shown next, pressing OK.
    void PickNext(const QString& picker, const QString& field, const QString& value)
    {
        // The handler runs after PickNext has returned, so it captures its arguments by value. A
        // value that is not found fails the expectation, but OK is pressed all the same.
        modal->Once(picker, [=](QDialog& d) {
            auto& list = static_cast<TListForm&>(d);
            EXPECT_TRUE(list.grid->Query().Locate(field, {value})) << qPrintable(value);
            list.btnOKClick();
            return list.result();
        });
    }
    QStringList Items(QComboBox* combo)
    {
        // Items come in display order, so comparing the result also checks the order of a refill.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    std::map<QString, std::unique_ptr<QComboBox>> combos;
    std::vector<std::pair<QString, QString>> registered;
};

// Runs the employee picker once for each caller. The purchasing callers must get the u_cg staff,
// the sales and department ones the u_xs staff and the stock ones the u_kc staff.
TEST_F(PickersTest, EachHandlerCallerRefillsOnlyItsOwnComboWithItsFilter)
{
    std::map<QString, QComboBox*> byKey;
    for (const QString& key : HandlerCallerKeys()) {
        QComboBox* combo = StandIn(kHandlerList, key);
        byKey[key] = combo;
        RegisterHandlerCaller(key, [combo] { return combo; });
    }
    // A caller added to HandlerCallerKeys fails here first. Its key also needs a row in the table
    // below, because expected.at throws on an unknown key.
    ASSERT_EQ(byKey.size(), 13u);
    const std::map<QString, QStringList> expected{
        {"jh", {"默认员工", "采购员"}},   {"th", {"默认员工", "采购员"}},   {"xs", {"默认员工", "销售员"}},
        {"xsth", {"默认员工", "销售员"}}, {"kcdb", {"默认员工", "库管员"}}, {"kcpd", {"默认员工", "库管员"}},
        {"bsby", {"默认员工", "库管员"}}, {"bmly", {"默认员工", "销售员"}}, {"bmth", {"默认员工", "销售员"}},
        {"scrk", {"默认员工", "采购员"}}, {"sctk", {"默认员工", "采购员"}}, {"cpjg", {"默认员工", "采购员"}},
        {"plan", {"默认员工", "采购员"}}};
    TF_User2& picker = FormInstance(F_User2);
    for (const auto& [key, combo] : byKey) {
        // The same employee is picked for every caller, whatever its filter. For xs the refill
        // gives 默认员工 and 销售员, so the picked 采购员 is missing and the combo must show empty text, not
        // its first item.
        PickNext(QStringLiteral("TF_User2"), QStringLiteral("u_name"), QStringLiteral("采购员"));
        ShowPickerFor(picker, key);
        EXPECT_EQ(Items(combo), expected.at(key)) << qPrintable(key);
        EXPECT_EQ(combo->currentText(), Items(combo).contains("采购员") ? "采购员" : "") << qPrintable(key);
        if (Items(combo).contains("采购员"))
            EXPECT_EQ(GetComboKey(combo, combo->currentIndex()), "100002");
        // byKey runs in ascending order, so keys above the current one have not had their turn.
        // While kcdb is handled, kcpd to xsth must still hold the marker; the lower keys are
        // already refilled and are skipped.
        for (const auto& [other, otherCombo] : byKey)
            if (other > key)
                EXPECT_EQ(Items(otherCombo), QStringList{"旧内容"}) << qPrintable(key + " wrote into " + other);
        // The caller key is shared state. If it stayed set, a later opening without a caller could
        // be taken for this one.
        EXPECT_TRUE(Comm::CallerKey.isEmpty());
    }
    ExpectNoPromptProblems();
}

TEST_F(PickersTest, HandlerPickerHidesDisabledAndAddsWithTheRight)
{
    QComboBox* combo = StandIn(kHandlerList, QStringLiteral("xs"));
    RegisterHandlerCaller(QStringLiteral("xs"), [combo] { return combo; });
    TF_User2& picker = FormInstance(F_User2);
    modal->Once(QStringLiteral("TF_User2"), [](QDialog& d) {
        auto& p = static_cast<TF_User2&>(d);
        // 停用员 has the sales flag too, so its absence comes from the disabled flag and not from the
        // role filter.
        EXPECT_FALSE(p.grid->Query().Locate(QStringLiteral("u_name"), {QStringLiteral("停用员")}));
        // isVisibleTo asks whether the button would show once its window does, so the answer does
        // not depend on the dialog being on screen.
        EXPECT_TRUE(p.Button(TListAction::Add)->isVisibleTo(&p)) << "the administrator holds qtcz 4";
        return int(QDialog::Rejected);
    });
    ShowPickerFor(picker, QStringLiteral("xs"));
    EXPECT_EQ(Items(combo), QStringList{"旧内容"}) << "cancel writes nothing";

    // The answer for the nested add dialog is queued before the picker opens, since btn_AddClick
    // brings that dialog up from inside the picker's own handler.
    Confirm<TF_User_Add>(QStringLiteral("TF_User_Add"), [](TF_User_Add& d) { d.tname->setText(QStringLiteral("新人")); });
    modal->Once(QStringLiteral("TF_User2"), [](QDialog& d) {
        auto& p = static_cast<TF_User2&>(d);
        p.btn_AddClick();
        // Nothing is located between adding and OK, so this also checks that the list stands on
        // the new employee afterwards.
        p.btnOKClick();
        return p.result();
    });
    ShowPickerFor(picker, QStringLiteral("xs"));
    EXPECT_EQ(combo->currentText(), "新人") << "the employee added in the picker is picked";

    AddOperator("店员", "100002", "1", "1", "1", "1");
    // The picker's buttons follow the logged-in operator, so the login has to change before the
    // next opening.
    LoginAs("店员", "100002");
    modal->Once(QStringLiteral("TF_User2"), [](QDialog& d) {
        auto& p = static_cast<TF_User2&>(d);
        EXPECT_FALSE(p.Button(TListAction::Add)->isVisibleTo(&p));
        EXPECT_FALSE(p.Button(TListAction::Modi)->isVisibleTo(&p));
        // Hiding the button is not enough: the grid's shortcut has to respect the same right.
        PressKey(p.grid, Qt::Key_F8);
        return int(QDialog::Rejected);
    });
    ShowPickerFor(picker, QStringLiteral("xs"));
    // The one count is the add made earlier by the administrator; a working F8 would make it two.
    EXPECT_EQ(modal->Shown().count("TF_User_Add"), 1) << "F8 does nothing without the right";
}

// Two callers share the department list, and only the one whose key opened it may be written to.
TEST_F(PickersTest, DepartmentListAnswersOnlyItsCaller)
{
    QComboBox* issue = StandIn(kDeptList, QStringLiteral("bmly"));
    QComboBox* ret = StandIn(kDeptList, QStringLiteral("bmth"));
    RegisterDepartmentCaller(QStringLiteral("bmly"), [issue] { return issue; });
    RegisterDepartmentCaller(QStringLiteral("bmth"), [ret] { return ret; });
    PickNext(QStringLiteral("TF_Dept"), QStringLiteral("de_name"), QStringLiteral("设备部"));
    ShowPickerFor(FormInstance(F_Dept), QStringLiteral("bmth"));
    EXPECT_EQ(ret->currentText(), "设备部");
    EXPECT_EQ(Items(ret).last(), "添加新部门...");
    // The entry for adding a department carries the key -1, which sets it apart from department
    // codes such as 100004.
    EXPECT_EQ(GetComboKey(ret, ret->count() - 1), "-1");
    EXPECT_EQ(Items(issue), QStringList{"旧内容"});
    PickNext(QStringLiteral("TF_Dept"), QStringLiteral("de_name"), QStringLiteral("生产部"));
    // An empty key means that no caller is waiting. OK is pressed on 生产部, yet the earlier answer
    // must stand.
    ShowPickerFor(FormInstance(F_Dept), QString());
    EXPECT_EQ(ret->currentText(), "设备部") << "the main window's opening writes nothing";
}

TEST_F(PickersTest, GoodsListsRefillTheGoodsWindowsCombos)
{
    QComboBox* unit = StandIn(kUnitList, QStringLiteral("spxxgl_add"));
    QComboBox* colour = StandIn(kColourList, QStringLiteral("cgjh_goods_add"));
    RegisterUnitCaller(QStringLiteral("spxxgl_add"), [unit] { return unit; });
    RegisterColourCaller(QStringLiteral("cgjh_goods_add"), [colour] { return colour; }, true);

    // A new unit reaches the goods window only through 确定.
    modal->Once(QStringLiteral("TF_Dwgl"), [this](QDialog& d) {
        auto& list = static_cast<TF_Dwgl&>(d);
        // Queued inside the list's handler, but still before btn_AddClick opens the add dialog.
        Confirm<TF_Dwgl_Add>(QStringLiteral("TF_Dwgl_Add"), [](TF_Dwgl_Add& a) { a.tname->setText(QStringLiteral("箱")); });
        list.btn_AddClick();
        // The lambda captures only the fixture, so it looks the combo up under the list/key name
        // that StandIn built.
        EXPECT_EQ(Items(combos.at(kUnitList + "/spxxgl_add").get()), QStringList{"旧内容"});
        list.btnOKClick();
        return list.result();
    });
    ShowPickerFor(FormInstance(F_Dwgl), QStringLiteral("spxxgl_add"));
    EXPECT_EQ(Items(unit).first(), "增加新单位...");
    // Index 0 holds the entry for adding a unit, so the newest real unit is at index 1.
    EXPECT_EQ(Items(unit).at(1), "箱") << "newest first";
    EXPECT_EQ(unit->currentText(), "箱");

    // A new colour is written back at once, before the list closes.
    modal->Once(QStringLiteral("TF_Color"), [this](QDialog& d) {
        auto& list = static_cast<TF_Color&>(d);
        Confirm<TF_Color_Add>(QStringLiteral("TF_Color_Add"), [](TF_Color_Add& a) { a.tname->setText(QStringLiteral("红色")); });
        list.btn_AddClick();
        EXPECT_EQ(combos.at(kColourList + "/cgjh_goods_add")->currentText(), "红色");
        // The list is cancelled on purpose: the colour was already in the combo, so the write
        // cannot depend on OK.
        return int(QDialog::Rejected);
    });
    ShowPickerFor(FormInstance(F_Color), QStringLiteral("cgjh_goods_add"));
    EXPECT_EQ(Items(colour).first(), "增加新颜色...");
}

// Covers three cases in turn: a default row that is refused outright, a row in use that is
// refused, and a free row that is deleted only after a question.
TEST_F(PickersTest, SmallListsGuardTheirDeletes)
{
    TF_HJxx& shelves = FormInstance(F_HJxx);
    ActivateForm(shelves);
    ASSERT_TRUE(shelves.grid->Query().Locate(QStringLiteral("hj_sn"), {QStringLiteral("100001")}));
    shelves.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "默认货架不能删除！");

    // One assembly row naming department 100004 is enough to block its delete.
    ExecSqlText("insert into jxc_scjgd (gl_djh,de_sn,jg_status) values ('JG1','100004',0)");
    TF_Dept& depts = FormInstance(F_Dept);
    ActivateForm(depts);
    ASSERT_TRUE(depts.grid->Query().Locate(QStringLiteral("de_sn"), {QStringLiteral("100004")}));
    depts.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "该部门已经在使用，不能删除！") << "an assembly names the department";
    // The two deletes above end in refusals; this answer is for the question about 100005, and No
    // must leave its row in place.
    prompt->Answer(TAnswer::No);
    ASSERT_TRUE(depts.grid->Query().Locate(QStringLiteral("de_sn"), {QStringLiteral("100005")}));
    depts.btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), "您确定要删除该部门信息吗！");
    EXPECT_EQ(Num("select count(*) from jxc_dept where de_sn='100005'"), 1);
    ExpectNoPromptProblems();
}

} // namespace

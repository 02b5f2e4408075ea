/*
 * Gives the goods-window tests known switches, shortcuts for working the form, and changes made by
 * a second program while a window stands open. The three race commands are registered while the
 * globals are initialised, and each answers true only when its change went through. The
 * ...Elsewhere helpers build a command line and pass it to Elsewhere, which hands it to the other
 * program and waits for its "ok", so the change is finished before the test goes on.
 */
#include "GoodsFixture.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsForm.h"
#include "masterdata/GoodsForms.h"
#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// "classdelete <code>": the class deleted as the catalogue deletes an empty one.
const bool kClassDeleteCommand = AddRaceCommand(QStringLiteral("classdelete"), [](const QStringList& command) {
    // A missing argument reads as an empty string, and id 0 stops here, so an unknown code answers
    // false.
    const TGoodsClassRef goodsClass = GoodsClassOfSn(command.value(1));
    return goodsClass.id != 0 && DeleteGoodsClass(goodsClass.id) == TClassDelete::Deleted;
});

// "classcreate <parent code> <name>": a class created under that parent and named, as the catalogue does.
const bool kClassCreateCommand = AddRaceCommand(QStringLiteral("classcreate"), [](const QStringList& command) {
    const qint64 id = AddGoodsClass(GoodsClassOfSn(command.value(1)).id);
    return id != 0 && RenameGoodsClass(id, command.value(2));
});

// "classmove <code> <target code> <0|1|2>": 类别移动 under (0), after (1) or before (2) the target.
const bool kClassMoveCommand = AddRaceCommand(QStringLiteral("classmove"), [](const QStringList& command) {
    // MoveClassElsewhere sends int(mode) as the index, so this order must match the numeric values
    // of TClassMove.
    const TClassMove modes[] = {TClassMove::Child, TClassMove::After, TClassMove::Before};
    return MoveGoodsClass(GoodsClassOfSn(command.value(1)).id, GoodsClassOfSn(command.value(2)).id,
                          modes[command.value(3).toInt()])
               .outcome
        == TClassMoveResult::Moved;
});

} // namespace

void TGoodsFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterGoodsForms();
    // These switches are globals that tests change, so every test sets them anew.
    Comm::Param_cs_spbh = QStringLiteral("1");
    Comm::Param_cs_pyjm = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_huojia = QStringLiteral("1");
    Comm::Param_cs_chandi = QStringLiteral("1");
    Comm::Param_cs_hcj = QStringLiteral("0");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::ShowCostPrice = true;
    Comm::DocContext.clear();
    Comm::HandOverValue.clear();
}

void TGoodsFixture::TearDown()
{
    // The other program works in this fixture's home, so it goes before the base tears down.
    otherClerk.reset();
    TBooksFixture::TearDown();
}

void TGoodsFixture::Elsewhere(const QString& command)
{
    // Started on first use and kept for the test's later commands.
    if (!otherClerk)
        otherClerk = std::make_unique<TRaceChild>(HomeDir());
    ASSERT_TRUE(otherClerk->Started());
    otherClerk->Send(command);
    ASSERT_EQ(otherClerk->Answer(), QStringLiteral("ok")) << command.toStdString();
}

void TGoodsFixture::DeleteClassElsewhere(const QString& classSn) { Elsewhere(QStringLiteral("classdelete ") + classSn); }

void TGoodsFixture::CreateClassElsewhere(const QString& parentSn, const QString& name)
{
    Elsewhere(QStringLiteral("classcreate %1 %2").arg(parentSn, name));
}

void TGoodsFixture::MoveClassElsewhere(const QString& classSn, const QString& targetSn, TClassMove mode)
{
    Elsewhere(QStringLiteral("classmove %1 %2 %3").arg(classSn, targetSn).arg(int(mode)));
}

void TGoodsFixture::ChooseClass(TGoodsForm& form, const QString& classSn)
{
    form.ShowClassPanel();
    form.tree->SelectSn(classSn);
    form.setGoodsSN();
}

void TGoodsFixture::PickClassMenu(TGoodsForm& form, const QString& item)
{
    // The text must match exactly, mnemonic included, as in "创建类别(&X)".
    for (QAction* a : form.findChildren<QAction*>())
        if (a->text() == item) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << item.toStdString();
}

QStringList TGoodsFixture::SaveGoods(TGoodsForm& form, const QString& code, const QString& name)
{
    // The class comes first because choosing it can propose a code, which the next line then
    // replaces.
    ChooseClass(form, QStringLiteral("1000"));
    form.g_sn->setText(code);
    form.g_name->setText(name);
    // Cleared last, so the returned texts come from the save alone.
    prompt->Clear();
    form.saveValue();
    return prompt->Texts();
}

void TGoodsFixture::AddClass(int key, int pid, const QString& sn, const QString& name)
{
    ExecSqlText(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_sn,gc_jm) values (?,?,?,?,?,'')"),
                {name, pid, key, key, sn});
}

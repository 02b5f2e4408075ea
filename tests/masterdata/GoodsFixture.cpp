#include "GoodsFixture.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsForm.h"
#include "masterdata/GoodsForms.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// "classdelete <code>": the class deleted as the catalogue deletes an empty one.
const bool kClassDeleteCommand = AddRaceCommand(QStringLiteral("classdelete"), [](const QStringList& command) {
    const QString key = GetSqlValue(QStringLiteral("select gc_key from jxc_goodsclass where gc_sn=?"), {command.value(1)});
    return !key.isEmpty() && DeleteGoodsClass(key.toInt());
});

} // namespace

void TGoodsFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterGoodsForms();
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
    otherClerk.reset();
    TBooksFixture::TearDown();
}

void TGoodsFixture::DeleteClassElsewhere(const QString& classSn)
{
    if (!otherClerk)
        otherClerk = std::make_unique<TRaceChild>(HomeDir());
    ASSERT_TRUE(otherClerk->Started());
    otherClerk->Send(QStringLiteral("classdelete ") + classSn);
    ASSERT_EQ(otherClerk->Answer(), QStringLiteral("ok"));
}

void TGoodsFixture::ChooseClass(TGoodsForm& form, const QString& classSn)
{
    form.ShowClassPanel();
    form.tree->SelectSn(classSn);
    form.setGoodsSN();
}

QStringList TGoodsFixture::SaveGoods(TGoodsForm& form, const QString& code, const QString& name)
{
    ChooseClass(form, QStringLiteral("1000"));
    form.g_sn->setText(code);
    form.g_name->setText(name);
    prompt->Clear();
    form.saveValue();
    return prompt->Texts();
}

void TGoodsFixture::AddClass(int key, int pid, const QString& sn, const QString& name)
{
    ExecSqlText(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_sn,gc_jm) values (?,?,?,?,?,'')"),
                {name, pid, key, key, sn});
}

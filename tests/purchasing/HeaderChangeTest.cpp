#include "ReturnFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include "purchasing/TF_ModiDateJh.h"
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString Day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

class THeaderChangeTest : public TReturnTest {
protected:
    void SetUp() override
    {
        TReturnTest::SetUp();
        AddWarehouse(QStringLiteral("100002"), QStringLiteral("二号库"));
        Receipt({Day(0), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 5, 10}}});
        Comm::Param_cs_shdj = QStringLiteral("0");
    }
    // A pending document of the window saved with one line, listed in its pending tab.
    QString SavePending(TDocumentWindow& w, const QString& goodsSn)
    {
        AddLine(w, goodsSn, 1, 10);
        const QString number = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        w.cxPage->setCurrentIndex(1);
        return number;
    }
    void SelectWarehouse(TF_ModiDateJh& d, const QString& name) { d.comCk2->setCurrentIndex(d.comCk2->findText(name)); }
};

TEST_F(THeaderChangeTest, AReturnCannotMoveToAWarehouseLackingOneOfItsGoods)
{
    TF_Cgth& w = ReturnWindow();
    const QString number = SavePending(w, QStringLiteral("10010001"));
    modal->Once(QStringLiteral("TF_ModiDateJh"), [this](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateJh&>(d);
        SelectWarehouse(dialog, QStringLiteral("二号库"));
        dialog.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("当前仓库中不存在商品：“10010001”，不能更换仓库！"));
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted) << "the dialog stays open";
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    EXPECT_EQ(Text(QStringLiteral("select gl_djh||'/'||ck_sn from jxc_thd")), number + QStringLiteral("/100001"));
}

TEST_F(THeaderChangeTest, ANewDateRenumbersTheDocumentAndMovesEveryOperatorsLines)
{
    struct TCase {
        const char* name;
        std::function<TDocumentWindow&()> open;
    };
    for (const TCase& c : {TCase{"receipt", [this]() -> TDocumentWindow& { return Window(); }},
                           TCase{"return", [this]() -> TDocumentWindow& { return ReturnWindow(); }}}) {
        TDocumentWindow& w = c.open();
        const TDocumentKind& k = w.Kind();
        const QString number = SavePending(w, QStringLiteral("10010001"));
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,t_ph) values (?,1,1,1,'10010001','clerk','')")
                        .arg(k.lines, k.price, k.qty, k.amount),
                    {number});
        w.pendingTab->Search();
        modal->Once(QStringLiteral("TF_ModiDateJh"), [](QDialog& d) {
            auto& dialog = static_cast<TF_ModiDateJh&>(d);
            dialog.dateCg->setDate(QDate::currentDate().addDays(-2));
            emit dialog.dateCg->Exited();
            dialog.btnOK->click();
            return d.result();
        });
        w.pendingTab->btn_Date->click();
        const QString moved = Text(QStringLiteral("select gl_djh from %1 where %2=?").arg(k.header, k.date), {Day(-2)});
        EXPECT_EQ(moved.mid(2, 6), QDate::currentDate().addDays(-2).toString(QStringLiteral("yyMMdd"))) << c.name;
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(k.lines), {moved}), 2) << c.name;
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(k.lines), {number}), 0) << c.name;
        EXPECT_EQ(w.pendingTab->CurrentNumber(), moved) << c.name;
    }
}

TEST_F(THeaderChangeTest, AFutureDateDeclinedGoesBackToTheDocumentsDate)
{
    TF_Cgjh& w = Window();
    SavePending(w, QStringLiteral("10010002"));
    modal->Once(QStringLiteral("TF_ModiDateJh"), [this](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateJh&>(d);
        prompt->Answer(TAnswer::No);
        dialog.dateCg->setDate(QDate::currentDate().addDays(5));
        EXPECT_EQ(dialog.dateCg->Text(), Day(0));
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
}

} // namespace

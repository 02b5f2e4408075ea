/*
 * Runs the same checks on the receipt window and the return window by looping over Kinds, whose
 * entries open a window and hand it back as a TDocumentWindow. Table names and the number prefix
 * come from the window's Kind(), so the queries fit either one. Unsaved lines already stand in the
 * lines table under the document number and the operator's name. The tests rely on that by adding
 * lines as 'clerk' beside those of 'admin', the operator at work.
 */
#include "ReturnFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/CurrencyEdit.h"
#include "kit/DateEdit.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include <QDate>
#include <QLabel>
#include <functional>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// The behaviours every document kind shares, run for receipts and returns
// from one table of cases.
class TDocumentKindsTest : public TReturnTest {
protected:
    // The name serves the failure messages. The opener takes the fixture as an argument because
    // Kinds is static and has no test object of its own.
    struct TKindCase {
        const char* name;
        std::function<TDocumentWindow&(TDocumentKindsTest&)> open;
    };
    static std::vector<TKindCase> Kinds()
    {
        // The return type is spelled out because a lambda would otherwise deduce a window by value
        // instead of a reference to the open one.
        return {{"receipt", [](TDocumentKindsTest& t) -> TDocumentWindow& { return t.Window(); }},
                {"return", [](TDocumentKindsTest& t) -> TDocumentWindow& { return t.ReturnWindow(); }}};
    }
    // The table name is put into the text because SQL cannot bind it; the number is bound as a
    // parameter.
    double OwnLines(const TDocumentWindow& w, const QString& number)
    {
        return Num(QStringLiteral("select count(*) from %1 where gl_djh=? and a_name='admin'").arg(w.Kind().lines),
                   {number});
    }
    void SetUp() override
    {
        TReturnTest::SetUp();
        // Stock enough for the returns.
        Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 50, 10}}});
        Comm::Param_cs_shdj = QStringLiteral("0");
    }
};

TEST_F(TDocumentKindsTest, TotalsCountTheOperatorsOwnLinesOnly)
{
    for (const TKindCase& c : Kinds()) {
        TDocumentWindow& w = c.open(*this);
        // The clerk's 5×7 = 35 must stay out of the totals, which leaves the operator's own 2×10 =
        // 20.
        AddLine(w, QStringLiteral("10010001"), 5, 7, QStringLiteral("clerk"));
        AddLine(w, QStringLiteral("10010001"), 2, 10);
        EXPECT_EQ(w.tyfje->Value(), 20) << c.name;
        EXPECT_EQ(w.tsfje->Value(), 20) << c.name << ": paid follows due with cs_cgje 0";
    }
}

TEST_F(TDocumentKindsTest, SavingUnderANumberOfAnotherOperatorMovesOnlyOwnLines)
{
    for (const TKindCase& c : Kinds()) {
        TDocumentWindow& w = c.open(*this);
        // Read before the save, which is expected to give the document another number because the
        // clerk's line stands under this one.
        const QString number = w.DocNo();
        AddLine(w, QStringLiteral("10010001"), 5, 7, QStringLiteral("clerk"));
        AddLine(w, QStringLiteral("10010001"), 2, 10);
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        // The highest id among the operator's headers is the document just saved, which reveals
        // the number it was given.
        const QString saved = Text(
            QStringLiteral("select gl_djh from %1 where a_name='admin' order by id desc limit 1").arg(w.Kind().header));
        EXPECT_NE(saved, number) << c.name;
        EXPECT_EQ(saved.left(2), w.Kind().prefix) << c.name;
        EXPECT_EQ(OwnLines(w, saved), 1) << c.name;
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=? and a_name='clerk'").arg(w.Kind().lines),
                      {number}),
                  1)
            << c.name << ": the other operator's line stays";
    }
}

TEST_F(TDocumentKindsTest, ClosingWithUnsavedLinesAsksAndActsOnTheAnswer)
{
    // Cancel keeps the window open with its line, No closes it and drops the line, and Yes closes
    // it with the line and one header saved.
    struct TCase {
        TAnswer answer;
        bool closed;
        int ownLinesAfter;
        int headers;
    };
    for (const TKindCase& k : Kinds()) {
        for (const TCase& c :
             {TCase{TAnswer::Cancel, false, 1, 0}, TCase{TAnswer::No, true, 0, 0}, TCase{TAnswer::Yes, true, 1, 1}}) {
            TDocumentWindow& w = k.open(*this);
            // The rounds share the tables, and an earlier one may have left a line or a saved
            // header. Both are removed, then ShowNumber makes the window read its number again, so
            // each round starts from an empty document.
            ExecSqlText(QStringLiteral("delete from %1 where a_name='admin'").arg(w.Kind().lines));
            ExecSqlText(QStringLiteral("delete from %1 where a_name='admin'").arg(w.Kind().header));
            w.ShowNumber(w.DocNo());
            AddLine(w, QStringLiteral("10010001"), 1, 10);
            const QString number = w.DocNo();
            // Drops the prompts of earlier rounds, since the check below looks at the first one
            // shown.
            prompt->Clear();
            prompt->Answer(c.answer);
            // Yes leads into the ordinary save, which asks once more, so a second answer has to be
            // waiting.
            if (c.answer == TAnswer::Yes)
                prompt->Answer(TAnswer::Yes); // the save's question
            w.show();
            w.reject();
            EXPECT_EQ(w.isVisible(), !c.closed) << k.name;
            EXPECT_EQ(prompt->Shown().value(0).text, QStringLiteral("当前单据还未保存，是否保存？")) << k.name;
            EXPECT_EQ(OwnLines(w, number), c.ownLinesAfter) << k.name;
            EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where a_name='admin'").arg(w.Kind().header)),
                      c.headers)
                << k.name;
            // After Cancel the window is still open, and the next round needs it closed.
            w.hide();
        }
    }
}

TEST_F(TDocumentKindsTest, FutureDateAsksOnceNoSetsTodayBackAndTheNumberFollowsTheDate)
{
    for (const TKindCase& k : Kinds()) {
        TDocumentWindow& w = k.open(*this);
        const QDate later = QDate::currentDate().addDays(3);
        // Setting the date puts the question at once, so the answer is queued before setDate.
        prompt->Answer(TAnswer::No);
        w.dateCg->setDate(later);
        EXPECT_EQ(prompt->LastText(),
                  QStringLiteral("您选择的日期：") + later.toString(QStringLiteral("yyyy-MM-dd"))
                      + QStringLiteral("，\r\n\r\n大于计算机的当前日期：") + Today()
                      + QStringLiteral("，\r\n\r\n确认继续吗？"))
            << k.name;
        EXPECT_EQ(w.DocDate(), Today()) << k.name;
        emit w.dateCg->Exited();
        prompt->Answer(TAnswer::Yes);
        w.dateCg->setDate(later);
        // Added between the date change and the leaving of the field, so the line is entered under
        // the old number and has to follow when Exited renumbers the document.
        AddLine(w, QStringLiteral("10010001"), 1, 10);
        emit w.dateCg->Exited();
        // A number is a two-letter prefix, the date as yyMMdd and a serial: in CJ26020110001 the
        // six characters from position 2 are 260201.
        EXPECT_EQ(w.DocNo().mid(2, 6), later.toString(QStringLiteral("yyMMdd"))) << k.name;
        EXPECT_EQ(OwnLines(w, w.DocNo()), 1) << k.name << ": the lines move with the number";
    }
}

} // namespace

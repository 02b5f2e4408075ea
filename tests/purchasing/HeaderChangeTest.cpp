/*
 * Changes the date or the warehouse of pending documents and checks which number they end up with
 * and whether their lines go along. Most tests save or write a document, select it in the window's
 * pending tab and click btn_Date, with a handler registered beforehand that acts in the dialog
 * while the click runs. One test calls ChangeHeader directly to cover proposed numbers that are
 * already taken. The results are read from the header and lines tables named by the document's
 * kind.
 */
#include "ReturnFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include "purchasing/PurchaseKinds.h"
#include "purchasing/TF_ModiDateJh.h"
#include "documents/DocumentBook.h"
#include "sales/SalesForms.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Xsth.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString Day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// Starts each test with 5 pieces of 10010001 in warehouse 100001 and a second warehouse that has
// received nothing, which is what the refused move needs.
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
        // Read before the save. With no other operator's lines under it the document is saved
        // under this same number, so the callers can search for it.
        const QString number = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        // Page 1 is the pending tab, whose current document the date button acts on.
        w.cxPage->setCurrentIndex(1);
        return number;
    }
    void SelectWarehouse(TF_ModiDateJh& d, const QString& name) { d.comCk2->setCurrentIndex(d.comCk2->findText(name)); }
};

TEST_F(THeaderChangeTest, AReturnCannotMoveToAWarehouseLackingOneOfItsGoods)
{
    TF_Cgth& w = ReturnWindow();
    const QString number = SavePending(w, QStringLiteral("10010001"));
    // Registered before the click, because the dialog opens and is answered inside it. The class
    // name matched here is what makes the cast valid.
    modal->Once(QStringLiteral("TF_ModiDateJh"), [this](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateJh&>(d);
        // The second warehouse holds none of the returned goods, so OK must be refused with the
        // product's number.
        SelectWarehouse(dialog, QStringLiteral("二号库"));
        dialog.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("当前仓库中不存在商品：“10010001”，不能更换仓库！"));
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted) << "the dialog stays open";
        // The refused OK leaves the dialog open, so it has to be closed here for the click on
        // btn_Date to return.
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    // No condition is needed, as the return saved above is the only one in the table. Its number
    // and warehouse must both be as they were.
    EXPECT_EQ(Text(QStringLiteral("select gl_djh||'/'||ck_sn from jxc_thd")), number + QStringLiteral("/100001"));
}

TEST_F(THeaderChangeTest, ANewDateRenumbersTheDocumentAndMovesEveryOperatorsLines)
{
    struct TCase {
        const char* name;
        // The return type is given so that both openers yield a reference to the base window,
        // whichever window they open.
        std::function<TDocumentWindow&()> open;
    };
    for (const TCase& c : {TCase{"receipt", [this]() -> TDocumentWindow& { return Window(); }},
                           TCase{"return", [this]() -> TDocumentWindow& { return ReturnWindow(); }}}) {
        TDocumentWindow& w = c.open();
        const TDocumentKind& k = w.Kind();
        const QString number = SavePending(w, QStringLiteral("10010001"));
        // A second operator's line under the same number. The price, quantity and amount columns
        // differ by kind, so their names are taken from it.
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,t_ph) values (?,1,1,1,'10010001','clerk','')")
                        .arg(k.lines, k.price, k.qty, k.amount),
                    {number});
        // Reads the list again after the table was changed behind the window's back.
        w.pendingTab->Search();
        modal->Once(QStringLiteral("TF_ModiDateJh"), [](QDialog& d) {
            auto& dialog = static_cast<TF_ModiDateJh&>(d);
            dialog.dateCg->setDate(QDate::currentDate().addDays(-2));
            // Setting the date in code does not leave the field, so the signal is sent by hand to
            // let the number follow the date before OK.
            emit dialog.dateCg->Exited();
            dialog.btnOK->click();
            return d.result();
        });
        w.pendingTab->btn_Date->click();
        // The old number no longer finds the document, so it is looked up by its new date.
        const QString moved = Text(QStringLiteral("select gl_djh from %1 where %2=?").arg(k.header, k.date), {Day(-2)});
        EXPECT_EQ(moved.mid(2, 6), QDate::currentDate().addDays(-2).toString(QStringLiteral("yyMMdd"))) << c.name;
        // Two lines are expected, the operator's and the clerk's: a header change takes along
        // whatever stands under the number, unlike a save, which moves own lines only.
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(k.lines), {moved}), 2) << c.name;
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(k.lines), {number}), 0) << c.name;
        EXPECT_EQ(w.pendingTab->CurrentNumber(), moved) << c.name;
    }
}

// 修改 of a pending document: the clerk steps its date down a day with the
// arrow key and confirms with F5, the caret still in the date field. The
// document takes a number of its new date and its lines go with it, for every
// kind the header dialog serves.
TEST_F(THeaderChangeTest, ADateConfirmedByF5InTheDateFieldRenumbersTheDocument)
{
    // The sale and sales return windows used below are fetched from the registry, so their forms
    // have to be registered first.
    RegisterSalesForms();
    QDate day = QDate::currentDate();
    // On 1 March, for example, the documents are dated the last day of February instead, and the
    // arrow then takes them to the day before.
    if (day.day() == 1) // the arrow steps the day within its month
        day = day.addDays(-1);
    // The same day in two forms: with dashes as the date column holds it, and as the six digits
    // inside a number.
    const QString newDate = day.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString newDay = day.addDays(-1).toString(QStringLiteral("yyMMdd"));
    const TDoc doc{day.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("100001"), {},
                   {{QStringLiteral("10010001"), 1, 10}}};
    const auto opened = [](TDocumentWindow& w) -> TDocumentWindow& {
        Comm::MenuOpenFlag = QStringLiteral("0");
        ActivateForm(w);
        return w;
    };
    struct TCase {
        const char* name;
        QString number;
        std::function<TDocumentWindow&()> open;
        const char* dialog;
    };
    // The four documents are written while the table is built, so all of them exist before the
    // first window opens.
    const TCase cases[] = {
        {"receipt", WriteReceipt(doc), [&]() -> TDocumentWindow& { return opened(FormInstance(F_Cgjh)); }, "TF_ModiDateJh"},
        {"purchase return", WritePurchaseReturn(doc), [&]() -> TDocumentWindow& { return opened(FormInstance(F_Cgth)); },
         "TF_ModiDateJh"},
        {"sale", WriteSale(doc), [&]() -> TDocumentWindow& { return opened(FormInstance(F_Spxs)); }, "TF_ModiDateXs"},
        {"sales return", WriteSalesReturn(doc), [&]() -> TDocumentWindow& { return opened(FormInstance(F_Xsth)); },
         "TF_ModiDateXs"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDocumentWindow& w = c.open();
        const TDocumentKind& k = w.Kind();
        w.cxPage->setCurrentIndex(1);
        w.pendingTab->Search();
        // The button works on the current row, and the list can hold other documents, so the right
        // one has to be selected first.
        ASSERT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {c.number}));
        modal->Once(QLatin1String(c.dialog), [](QDialog& d) {
            // The date field is found by its object name because two different dialog classes are
            // served here. The keys do all the work: no OK click and no Exited signal is sent by
            // the test.
            StepDayDownAndPressF5(d.findChild<TDateEdit*>(QStringLiteral("dateCg")));
            return d.result();
        });
        w.pendingTab->btn_Date->click();
        // If more than one document stood on the new date, their numbers would come back joined by
        // commas, and the line count below would find nothing under that text.
        const QString moved
            = Text(QStringLiteral("select group_concat(gl_djh) from %1 where %2=?").arg(k.header, k.date), {newDate});
        // The first eight characters are the prefix and the date, such as CJ260201; the serial
        // after them is left open.
        EXPECT_EQ(moved.left(8).toStdString(), QString(k.prefix + newDay).toStdString());
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(k.lines), {moved}), 1);
        const QString left = QStringLiteral("select (select count(*) from %1 where gl_djh=?)+"
                                            "(select count(*) from %2 where gl_djh=?)")
                                 .arg(k.header, k.lines);
        // Adds the headers and lines still standing under the old number; 0 shows that both moved.
        EXPECT_EQ(Num(left, {c.number, c.number}), 0) << "nothing is left under " << c.number.toStdString();
    }
    ExpectNoPromptProblems();
}

// Beneath the window, a changed date takes the number proposed for it only
// when that is a number of the date nobody else holds; otherwise the next free
// one, so that the document never keeps its old day's number nor shares one.
TEST_F(THeaderChangeTest, AChangedDateTakesTheProposalOnlyWhenItIsAFreeNumberOfTheDate)
{
    const TDocumentKind& kind = PurchaseReceiptKind();
    const QString was = Day(-1), now = Day(-3);
    const TDoc doc{was, QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 1, 10}}};
    // The free number of the date, then an unsaved line of the operator under it.
    const auto heldByLinesOf = [&kind, now](const char* operatorName) {
        // The returned function outlives this call, so it keeps its own copy of the date and the
        // operator name. It asks for a free number first and then occupies it, which makes the
        // proposal stale by the time ChangeHeader sees it.
        return [&kind, now, operatorName](const QString&) {
            const QString p = ProposeNumberForDate(kind, now);
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,t_ph) "
                                       "values (?,1,1,1,'10010001',?,'')")
                            .arg(kind.lines, kind.price, kind.qty, kind.amount),
                        {p, QLatin1String(operatorName)});
            return p;
        };
    };
    const struct {
        const char* name;
        // Makes the proposal for the document (its number given).
        std::function<QString(const QString& number)> propose;
        // Whether the proposal must be the number in force; where it is false, another number of
        // the same date has to be given.
        bool kept;
    } cases[] = {
        {"a free number of the date", [&](const QString&) { return ProposeNumberForDate(kind, now); }, true},
        {"the old number, the date confirmed before the number followed it",
         [](const QString& number) { return number; }, false},
        {"a number another operator's unsaved lines hold", heldByLinesOf("clerk"), false},
        {"a number this operator's unsaved lines hold", heldByLinesOf("admin"), false},
        {"a number a saved document holds",
         [&](const QString&) { return WriteReceipt({now, QStringLiteral("100001"), {}, {}}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round writes a fresh receipt dated yesterday. Those of earlier rounds stay under
        // the new date, so the free number moves on from round to round.
        const QString number = WriteReceipt(doc);
        const QString proposed = c.propose(number);
        // Returns the number the document really has afterwards, which callers must use in place
        // of the one they proposed.
        const QString inForce = ChangeHeader(kind, {number, proposed, now, true, QStringLiteral("100001"),
                                                    QStringLiteral("100001"), QStringLiteral("100001")});
        // The number must carry the new date in every case, also when the proposal was the old
        // number with yesterday's date in it.
        EXPECT_EQ(inForce.left(8).toStdString(),
                  "CJ" + QDate::currentDate().addDays(-3).toString(QStringLiteral("yyMMdd")).toStdString());
        EXPECT_EQ(inForce == proposed, c.kept) << inForce.toStdString();
        // More than one line here would mean that the receipt had been put under a number where
        // unsaved lines already stood.
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=?"), {inForce}), 1) << "the document's line alone";
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhd where gl_djh=?"), {inForce}), 1);
    }
}

TEST_F(THeaderChangeTest, AFutureDateDeclinedGoesBackToTheDocumentsDate)
{
    TF_Cgjh& w = Window();
    SavePending(w, QStringLiteral("10010002"));
    // The question about a future date comes up inside the dialog, so No is queued before the date
    // is set. The date then has to return to today, the day the document was saved with.
    modal->Once(QStringLiteral("TF_ModiDateJh"), [this](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateJh&>(d);
        prompt->Answer(TAnswer::No);
        dialog.dateCg->setDate(QDate::currentDate().addDays(5));
        EXPECT_EQ(dialog.dateCg->Text(), Day(0));
        // Nothing is left to confirm, so the dialog is closed without changing the document.
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
}

} // namespace

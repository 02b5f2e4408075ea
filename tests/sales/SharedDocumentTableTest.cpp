/*
 * Runs the same checks on the purchase receipt, sale and sales return windows by working their
 * controls as an operator would. Kinds() supplies the cases; each test opens a case's window with
 * Open(), scans goods into it, answers the prompts and presses save, then reads the header and
 * lines tables named in the case to see what was stored. Rows of a second operator, "clerk", are
 * written straight by SQL to collide with the draft of "admin". The windows and the tests meet
 * only in the database and the static settings of Comm, so settings are put in place before a
 * window is opened.
 */
#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "purchasing/PurchasingForms.h"
#include "purchasing/TF_Cgjh.h"
#include "sales/TF_ModiDateXs.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Xsth.h"
#include <QDate>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QLatin1String>

namespace {

// The document framework's shared behaviour, case by case for each kind on it.
struct TKindCase {
    const char* name;
    // A callable and not a reference, so that the form is fetched only when Open() calls it, after
    // SetUp() has registered the purchasing forms.
    std::function<TDocumentWindow&()> window;
    const char* header;
    const char* lines;
    // The whole prompt text expected when a document with lines has no party; it holds UTF-8 and
    // is compared through QString::fromUtf8.
    const char* partyRefusal;
};

class TSharedDocumentTableTest : public TSalesTest {
protected:
    // The base fixture comes first, as in every SetUp() that extends another. The settings are
    // static and would carry over from an earlier test, so they are set again for each one.
    void SetUp() override
    {
        TSalesTest::SetUp();
        RegisterPurchasingForms();
        Comm::Param_cs_cgje = QStringLiteral("0");
        Comm::Param_cs_cs016 = QStringLiteral("0");
    }

    // The order matters: the warehouse test takes the sale and the sales return by their positions
    // 1 and 2, so a new kind belongs at the end. std::ref lets each lambda hand its concrete form
    // back as the base window without copying it.
    static std::vector<TKindCase> Kinds()
    {
        return {{"purchase receipt", [] { return std::ref<TDocumentWindow>(FormInstance(F_Cgjh)); }, "jxc_jhd",
                 "jxc_jhsp", "请选择供货商！"},
                {"sale", [] { return std::ref<TDocumentWindow>(FormInstance(F_Spxs)); }, "jxc_lsxsd", "jxc_lsxssp",
                 "请选择客户！"},
                {"sales return", [] { return std::ref<TDocumentWindow>(FormInstance(F_Xsth)); }, "jxc_xsthd",
                 "jxc_xsthsp", "请选择客户！"}};
    }

    TDocumentWindow& Open(const TKindCase& k)
    {
        TDocumentWindow& w = k.window();
        Comm::MenuOpenFlag = QStringLiteral("0");
        ActivateForm(w);
        return w;
    }

    // Goes through the key press and not a direct call, so that the window's own handling of a
    // scan adds the line, and may change the document number while doing so. Read DocNo() after
    // the scan, not before.
    static void ScanInto(TDocumentWindow& w, const QString& code)
    {
        w.RzPanel_Tm->tSptm->setText(code);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    }

    // The answer has to be waiting before the click, because click() returns only once the window
    // has handled it, prompt included.
    void SaveWithYesIn(TDocumentWindow& w)
    {
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
    }

    // The table and the condition become part of the SQL text, so only literals of the tests
    // belong there; values go through params to the question marks in the condition.
    double Count(const char* table, const QString& where, const QVariantList& params = {})
    {
        return Num(QStringLiteral("select count(*) from %1 where %2").arg(QLatin1String(table), where), params);
    }
};

TEST_F(TSharedDocumentTableTest, EveryKindKeepsToTheOperatorsOwnLines)
{
    for (const TKindCase& k : Kinds()) {
        SCOPED_TRACE(k.name);
        // An empty document is not saved; a document without its party names it.
        TDocumentWindow& w = Open(k);
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("单据中没有业务发生，不能保存！"));
        ScanInto(w, QStringLiteral("6920000000011"));
        // With a line now in the document the "nothing to save" refusal no longer applies, so
        // clearing the party brings out the refusal of this kind.
        w.tghs->clear();
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(k.partyRefusal));
        // Another operator's line under the number: the next scan draws a
        // fresh number and the total counts the own lines only.
        const QString first = w.DocNo();
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,a_name,t_ph) values (?,'20010002','clerk','')")
                        .arg(QLatin1String(k.lines)),
                    {first});
        // The amount column has a different name in each kind, hence a second statement. 100 is
        // large enough to show: if the clerk's line were counted, the total checked below could
        // not stay under 100.
        ExecSqlText(QStringLiteral("update %1 set %2=100 where a_name='clerk'")
                        .arg(QLatin1String(k.lines), w.Kind().amount));
        ScanInto(w, QStringLiteral("6920000000028"));
        EXPECT_NE(w.DocNo(), first);
        // Two lines, the one scanned before the collision and the one scanned after it: the
        // operator's earlier line has moved along to the fresh number.
        EXPECT_EQ(Count(k.lines, QStringLiteral("gl_djh=? and a_name='admin'"), {w.DocNo()}), 2);
        EXPECT_LT(w.tyfje->Value(), 100);
        // Closing with No discards the own lines, never the other operator's.
        const QString own = w.DocNo();
        prompt->Answer(TAnswer::No);
        w.show();
        w.reject();
        EXPECT_EQ(Count(k.lines, QStringLiteral("gl_djh=? and a_name='admin'"), {own}), 0);
        EXPECT_EQ(Count(k.lines, QStringLiteral("a_name='clerk'")), 1);
        // Neither number got a header, so the draft left nothing behind as a saved document.
        EXPECT_EQ(Count(k.header, QStringLiteral("gl_djh in (?,?)"), {first, own}), 0);
        w.hide();
    }
}

TEST_F(TSharedDocumentTableTest, EveryKindSavesUnderAFreshNumberWhenItsOwnIsTaken)
{
    Comm::Param_cs_shdj = QStringLiteral("0");
    for (const TKindCase& k : Kinds()) {
        SCOPED_TRACE(k.name);
        TDocumentWindow& w = Open(k);
        // The party is filled in with the kind's default, so that the save cannot stop at the
        // party refusal and reaches the number.
        w.tghs->setText(w.Kind().party->defaultName());
        ScanInto(w, QStringLiteral("6920000000011"));
        const QString number = w.DocNo();
        const TDocumentKind& kind = w.Kind();
        // The number is taken only after the draft already has a line under it, so the clash can
        // come to light no earlier than the save. Table and column names differ by kind and are
        // filled in by arg(); the number and the date are bound.
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,ck_sn,%3,u_sn,a_name,%4) values (?,'100001','100001',?,"
                                   "'100001','clerk',0)")
                        .arg(kind.header, kind.party->sn, kind.date, kind.status),
                    {number, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
        SaveWithYesIn(w);
        const QString saved = Text(QStringLiteral("select gl_djh from %1 where a_name='admin' order by id desc limit 1").arg(kind.header));
        EXPECT_NE(saved, number);
        // The line must follow its header: one under the number saved and, below, none left under
        // the number the clerk holds.
        EXPECT_EQ(Count(k.lines, QStringLiteral("gl_djh=?"), {saved}), 1);
        EXPECT_EQ(Count(k.lines, QStringLiteral("gl_djh=?"), {number}), 0);
    }
}

// A line is costed in the warehouse it leaves: a pending sale or sales return
// moved to another warehouse by the header change takes that warehouse's cost
// into its lines and its posting.
TEST_F(TSharedDocumentTableTest, ADocumentMovedToAnotherWarehouseTakesItsCost)
{
    Comm::Param_cs_shdj = QStringLiteral("0");
    AddWarehouse("100002", "二号库");
    // Gives the second warehouse its own cost of 5 for the goods scanned below, which is the
    // figure both later checks look for.
    Receipt({"2026-01-02", "100002", {}, {{"20010001", 10, 5}}});
    const struct {
        TKindCase kind;
        bool (*approve)(const QString&);
        // The unit cost stays 5 in both cases, while the other two figures change sign: a sale
        // posts 5 and -3, its return -5 and 3.
        const char* posted; // gl_cbj/gl_zcb/gl_lr
    } cases[] = {{Kinds()[1], ApproveSales, "5/5/-3"}, {Kinds()[2], ApproveSalesReturn, "5/-5/3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        TDocumentWindow& w = Open(c.kind);
        ScanInto(w, QStringLiteral("6920000000011"));
        const QString number = w.DocNo();
        SaveWithYesIn(w);
        w.cxPage->setCurrentIndex(1);
        // The handler is set up before btn_Date is clicked, since the dialog runs inside that
        // click. The cast relies on the name given here being that of the dialog's class.
        modal->Once(QStringLiteral("TF_ModiDateXs"), [](QDialog& d) {
            auto& dialog = static_cast<TF_ModiDateXs&>(d);
            dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号库"));
            dialog.btnOK->click();
            return d.result();
        });
        w.pendingTab->btn_Date->click();
        const TDocumentKind& kind = w.Kind();
        // Read before approval, to show that the header change itself already rewrites the pending
        // line: warehouse 100002, unit cost 5 and, for one piece, line cost 5.
        EXPECT_EQ(Text(QStringLiteral("select h.ck_sn||'/'||l.%1||'/'||l.%2 from %3 h join %4 l on l.gl_djh=h.gl_djh "
                                      "where h.gl_djh=?")
                           .arg(kind.unitCost, kind.lineCost, kind.header, kind.lines),
                       {number}),
                  "100002/5/5");
        EXPECT_TRUE(c.approve(number));
        EXPECT_EQ(Text("select gl_cbj||'/'||gl_zcb||'/'||gl_lr from jxc_goodslist where gl_djh=?", {number}), c.posted);
        w.cxPage->setCurrentIndex(0);
        w.hide();
    }
}

} // namespace

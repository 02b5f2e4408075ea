/*
 * Tests the ledger windows for inbound, outbound, return and statement lists, which read the same
 * ledger and differ in the kinds of rows they take. The tests post documents, open a window and
 * compare the kinds, sums, order, filters, prints and exports it gives. The windows share one
 * result query, so a window's rows must be read before another window is opened or after it is
 * opened again. The picked counterpart, the operator and the parameters are globals, and the
 * script answers and price rights must be in place before the action that uses them.
 */
#include "ReportTemplates.h"
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "querywindow/ClassPanel.h"
#include "querywindow/PartyPickerPanel.h"
#include "reports/TF_Cktj.h"
#include "reports/TF_Cktktj.h"
#include "reports/TF_Djcx.h"
#include "reports/TF_Fhcb.h"
#include "reports/TF_Fhdzd.h"
#include "reports/TF_Rkthtj.h"
#include "reports/TF_Rktj.h"
#include "reports/TF_Shdzd.h"
#include "reports/TF_Xsmltj.h"
#include "sheet/XlsxReader.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <vector>

namespace {

class LedgerListsTest : public TReportsFixture {
protected:
    // A receipt of 10 and a return of 3 from the supplier, a production
    // receipt of 5 and a return of 2 of department 100002, all in March 2021.
    void TradeWithSupplierAndDepartment()
    {
        receipt = Receipt({"2021-03-02", "100001", "300001", {{"0101", 10, 5}}});
        PurchaseReturn({"2021-03-03", "100001", "300001", {{"0101", 3, 5}}});
        ProductionDocs();
    }
    // The production documents are posted without a department, and their ledger rows are then
    // assigned to department 100002. The list in braces is evaluated from left to right, so the
    // receipt brings in the 5 before 2 of them are returned.
    void ProductionDocs()
    {
        for (const QString& no : {ProductionReceipt("2021-03-04", "100001", {{"0102", 5, 2}}),
                                  ProductionReturn("2021-03-05", "100001", {{"0102", 2, 2}})})
            ExecSqlText("update jxc_goodslist set ghs_sn='100002',ghs_name='生产部' where gl_djh=?", {no});
    }
    // Duplicates are dropped and the rest sorted, so callers compare the set of kinds regardless
    // of the order of the list. The expected lists must therefore be written in alphabetical
    // order.
    static QStringList Kinds(const TQueryWindow& w)
    {
        QStringList kinds = Values(*w.grid, "gl_flag");
        kinds.removeDuplicates();
        kinds.sort();
        return kinds;
    }
    // Filled by TradeWithSupplierAndDepartment alone; a test that calls just ProductionDocs finds
    // it empty.
    QString receipt;
};

TEST_F(LedgerListsTest, CounterpartKeySelectsThePartnerOrTheDepartmentKinds)
{
    TradeWithSupplierAndDepartment();
    TF_Shdzd& w = Open(F_Shdzd);
    EXPECT_EQ(Kinds(w), QStringList({"cj", "ct", "sc", "st"}));
    // The merged list: the partners first, then the departments under "d" + code.
    EXPECT_EQ(Values(*w.partyPanel->grid, "ghs_sn"), QStringList({"100001", "300001", "d100001", "d100002", "d100003", "d100004", "d100005"}));
    EXPECT_FALSE(F_DataModule->Q("Q_Ghsxx").Active()); // the supplier lists never get the merged list
    // The "d" keeps departments apart from partners with the same code, such as 100001, which
    // occurs in both groups above. The global slot has to hold the key with its prefix.
    const struct {
        const char* key;
        QStringList kinds;
        const char* slot;
    } cases[] = {
        {"300001", {"cj", "ct"}, "300001"},
        {"d100002", {"sc", "st"}, "d100002"},
    };
    for (const auto& c : cases) {
        PickCounterpart(w, c.key, "ghs_sn");
        EXPECT_EQ(Kinds(w), c.kinds) << c.key;
        EXPECT_EQ(Comm::CurrentSupplierSn, c.slot);
        EXPECT_FALSE(w.partyPanel->isVisible());
    }
    // Text typed after a pick keeps the key; an emptied edit clears it.
    w.tGhsName->setText("别的");
    w.btnSearch->click();
    EXPECT_EQ(Kinds(w), QStringList({"sc", "st"}));
    w.tGhsName->clear();
    w.btnSearch->click();
    EXPECT_TRUE(Comm::CurrentSupplierSn.isEmpty());
    EXPECT_EQ(Kinds(w), QStringList({"cj", "ct", "sc", "st"}));
}

TEST_F(LedgerListsTest, StatementNetsTheReturnsAgainstTheReceipts)
{
    TradeWithSupplierAndDepartment();
    TF_Shdzd& w = Open(F_Shdzd);
    PickCounterpart(w, "300001", "ghs_sn");
    EXPECT_EQ(w.Query().RecordCount(), 2);
    // The receipt counts 10 and the return -3, which nets to 7 over two rows.
    EXPECT_DOUBLE_EQ(w.grid->Sum("gl_sl"), 7);
    EXPECT_EQ(w.grid->FooterText("gl_sl"), "7.00");
    EXPECT_EQ(w.grid->FooterText("gl_djh"), "记录数：");
    EXPECT_EQ(w.grid->FooterText("gl_kdrq"), "2");
}

TEST_F(LedgerListsTest, EachWindowListsItsOwnKindsWithTheirSigns)
{
    TradeWithSupplierAndDepartment();
    Sale({"2021-03-06", "100001", "200001", {{"0101", 4, 9}}});
    SalesReturn({"2021-03-07", "100001", "200001", {{"0101", 1, 9}}});
    const QString issue = DeptIssue("2021-03-08", "100001", {{"0102", 1, 0}});
    // The return refers to the issue it gives back, so the issue's number is kept from the line
    // before.
    DeptReturn("2021-03-09", issue, {{"0102", 1, 0}});
    // Checks the kinds and the signed total of a window. It reads the shared result, so it has to
    // run directly on the window just opened.
    const auto check = [this](TQueryWindow& w, const QStringList& kinds, double qty) {
        EXPECT_EQ(Kinds(w), kinds) << w.windowTitle().toStdString();
        EXPECT_DOUBLE_EQ(w.grid->Sum("gl_sl"), qty) << w.windowTitle().toStdString();
    };
    // The windows share one result query, so each is read right after it opened.
    check(Open(F_Rktj), {"cj", "sc"}, 15);
    // The newest first: by ledger row in the inbound list, by date in the outbound list.
    EXPECT_EQ(Values(*F_Rktj->grid, "gl_kdrq"), QStringList({"2021-03-04", "2021-03-02"}));
    // Returns are negative in their own list: -3 and -2 make -5. Outbound is 4 + 1 = 5 and its
    // returns are -1 - 1 = -2, so the delivery statement, which holds both, comes to 3.
    check(Open(F_Rkthtj), {"ct", "st"}, -5);
    check(Open(F_Cktj), {"ly", "xs"}, 5);
    EXPECT_EQ(Values(*F_Cktj->grid, "gl_kdrq"), QStringList({"2021-03-08", "2021-03-06"}));
    check(Open(F_Cktktj), {"lt", "xt"}, -2);
    check(Open(F_Fhdzd), {"lt", "ly", "xs", "xt"}, 3);
}

TEST_F(LedgerListsTest, SaleWithATimeOnTheEndDayIsInsideAndPresetsSearch)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    const QString sale = Sale({"2021-03-10 15:20:00", "100001", "200001", {{"0101", 1, 9}}});
    // Makes sure the time really is in the ledger. Otherwise the test would pass without showing
    // that an end day written as a bare date still includes sales made later on that day.
    ASSERT_EQ(Text("select gl_kdrq from jxc_goodslist where gl_djh=?", {sale}), "2021-03-10 15:20:00");
    TF_Cktj& w = Open(F_Cktj);
    // Triggering the preset has to run the search by itself; the search button is not clicked in
    // this test. The tests' today is the day of the sale, so this month and today find it and
    // yesterday does not.
    w.dates->PopupMenu_Date->findChild<QAction*>("btnY1")->trigger(); // 本月: the 1st .. today
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({sale}));
    w.dates->PopupMenu_Date->findChild<QAction*>("btnU1")->trigger(); // 昨天
    EXPECT_TRUE(w.Query().IsEmpty());
    w.dates->PopupMenu_Date->findChild<QAction*>("btnT1")->trigger(); // 今天
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({sale}));
}

TEST_F(LedgerListsTest, KindFilterChangesFooterAndExportButNotTheListPrint)
{
    TradeWithSupplierAndDepartment();
    WriteRowsTemplate("rktjb.fr3", "rktjb", "gl_djh");
    TF_Rktj& w = Open(F_Rktj);
    ASSERT_EQ(w.Query().RecordCount(), 2);
    const QList<QAction*> items = w.PopupMenu_Filter->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), "生产入库单(&Z)");
    // Leaves the production receipt of 5 and hides the supplier's receipt of 10. The footer, the
    // sum and the export must follow.
    items[2]->trigger();
    EXPECT_EQ(w.grid->FooterText("gl_kdrq"), "1");
    EXPECT_DOUBLE_EQ(w.grid->Sum("gl_sl"), 5);
    modal->AnswerFile(HomeDir() + "/rk.xlsx");
    w.btn_ExportClick();
    EXPECT_EQ(ReadXlsx(HomeDir() + "/rk.xlsx").rows.size(), 1);
    w.btn_PrinClick();
    ASSERT_EQ(previews.size(), 1);
    // The supplier's receipt is hidden by the filter at this point, so finding its number in the
    // print shows that the printout takes the whole result.
    EXPECT_TRUE(previews[0].contains(receipt)) << previews[0].join('|').toStdString();
    EXPECT_EQ(previews[0].size(), 3); // the title and both rows
    EXPECT_EQ(w.grid->FooterText("gl_kdrq"), "1"); // the filter stays after printing
    w.btnSearch->click();                          // the next search clears it
    EXPECT_EQ(w.grid->FooterText("gl_kdrq"), "2");
}

TEST_F(LedgerListsTest, HandlerFilterTakesThatHandlerOnly)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    // One name is the beginning of the other, so a partial match would list both sales. The users
    // are added before the window opens, as its list of handlers has to offer them.
    ExecSqlText("insert into jxc_user (u_sn,u_name,u_jy) values ('100101','张三',0),('100102','张三丰',0)");
    const QString a = Sale({"2021-03-02", "100001", "200001", {{"0101", 1, 9}}});
    const QString b = Sale({"2021-03-03", "100001", "200001", {{"0101", 1, 9}}});
    ExecSqlText("update jxc_goodslist set u_name='张三' where gl_djh=?", {a});
    ExecSqlText("update jxc_goodslist set u_name='张三丰' where gl_djh=?", {b});
    TF_Cktj& w = Open(F_Cktj);
    EXPECT_EQ(w.comUser->currentText(), "所有经办人");
    EXPECT_EQ(w.Query().RecordCount(), 2);
    w.comUser->setCurrentText("张三");
    w.btnSearch->click();
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({a}));
}

TEST_F(LedgerListsTest, PriceRightsHidePricesAndThePrint)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    const struct {
        bool cost, sale;
        bool inbound, outbound;
    } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const auto& c : cases) {
        UsePriceRights(c.cost, c.sale);
        TF_Rktj& in = Open(F_Rktj);
        TF_Cktj& out = Open(F_Cktj);
        EXPECT_EQ(in.grid->ColumnVisible("gl_zje"), c.inbound) << c.cost << c.sale;
        EXPECT_EQ(in.findChild<QPushButton*>("btn_Prin")->isEnabled(), c.inbound);
        EXPECT_EQ(out.grid->ColumnVisible("gl_dj"), c.outbound) << c.cost << c.sale;
        EXPECT_EQ(out.findChild<QPushButton*>("btn_Prin")->isEnabled(), c.outbound);
    }
}

TEST_F(LedgerListsTest, WarehouseBindingKeepsTheOperatorsWarehouses)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    const QString bound = Receipt({"2021-03-02", "100002", "300001", {{"0101", 4, 5}}});
    UsePriceRights(true, false);
    // The receipts are posted first and the operator is bound afterwards to warehouse 100002. The
    // box must then offer that warehouse alone, and the receipt in 100001 must drop out of both
    // lists.
    Comm::OperatorSn = "100005";
    Comm::Param_cs_cgyh = "1";
    ExecSqlText("update jxc_ckxx set ck_asn='100005' where ck_sn='100002'");
    TF_Shdzd& w = Open(F_Shdzd);
    EXPECT_EQ(w.comCk->count(), 1);
    EXPECT_EQ(w.comCk->currentText(), "分仓");
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({bound}));
    EXPECT_EQ(Values(*Open(F_Rktj).grid, "gl_djh"), QStringList({bound}));
    // Bound to no warehouse: nothing, rather than every warehouse.
    ExecSqlText("update jxc_ckxx set ck_asn=''");
    EXPECT_TRUE(Open(F_Shdzd).Query().IsEmpty());
    EXPECT_TRUE(Open(F_Rktj).Query().IsEmpty());
}

TEST_F(LedgerListsTest, ExactClassInTheDeliveryStatementAndSubclassesInTheOutboundList)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}, {"0102", 10, 5}}});
    // Adds class 1000001 below class 1000 and moves 0102 into it, so that the two goods differ in
    // class but share the upper one.
    ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid,gc_sn,gc_jm,gc_key) values ('粮食',2,3,'1000001','LS',3)");
    ExecSqlText("update jxc_goods set gc_sn='1000001' where g_sn='0102'");
    Sale({"2021-03-02", "100001", "200001", {{"0101", 1, 9}, {"0102", 1, 9}}});
    // Picks a class as a user would, through the panel and its OK button. A failed ASSERT leaves
    // just this lambda, and the test goes on with its checks.
    const auto pickClass = [](TQueryWindow& w, const QString& code) {
        w.ShowClassPanel();
        ASSERT_TRUE(w.classPanel->Select(code));
        w.classPanel->btnOk2->click();
    };
    TF_Fhdzd& statement = Open(F_Fhdzd);
    EXPECT_EQ(statement.tsplb->text(), "所有类别");
    pickClass(statement, "1000");
    EXPECT_EQ(statement.tsplb->text(), "默认类别");
    // The statement takes class 1000 literally and drops 0102; the outbound list below includes
    // the subclass and keeps both rows.
    EXPECT_EQ(Values(*statement.grid, "g_sn"), QStringList({"0101"}));
    TF_Cktj& outbound = Open(F_Cktj);
    pickClass(outbound, "1000");
    EXPECT_EQ(outbound.Query().RecordCount(), 2);
    // Opened again, the class filter is back at the root.
    EXPECT_EQ(Open(F_Fhdzd).tsplb->text(), "所有类别");
    EXPECT_EQ(F_Fhdzd->Query().RecordCount(), 2);
}

TEST_F(LedgerListsTest, KeywordIsSanitisedAndBound)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}, {"0102", 10, 5}}});
    TF_Rktj& w = Open(F_Rktj);
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"米", 1}, {"01", 2}, {"大'米", 0}, {"%", 0}, {"0101') or ('1'='1", 0}};
    for (const auto& c : cases) {
        w.tKey->setText(c.typed); // as pasted: the edit's guard acts on keystrokes only
        w.btnSearch->click();
        EXPECT_EQ(w.Query().RecordCount(), c.rows) << c.typed;
    }
}

// Every window that views documents prints them through the template of the
// operator's rights: without the cost right, the form without cost, wherever
// the view is opened from. The lines carry the cost 3.17, which the forms with
// cost print and the others never do (sales print their sale prices).
TEST_F(LedgerListsTest, DocumentViewsPrintCostOnlyWithTheCostRight)
{
    // The template names and printed prices are what is checked here, so the real forms are used
    // in place of small written ones.
    UseShippedTemplates();
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 3.17}, {"0102", 20, 3.17}}});
    PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 1, 3.17}}});
    ProductionReceipt("2021-03-02", "100001", {{"0102", 5, 3.17}});
    ProductionReturn("2021-03-03", "100001", {{"0102", 2, 3.17}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    SalesReturn({"2021-03-04", "100001", "200001", {{"0101", 1, 9}}});
    // The inner call runs first and supplies the number of the issue that the return refers to.
    DeptReturn("2021-03-05", DeptIssue("2021-03-04", "100001", {{"0101", 2, 3.17}}), {{"0101", 1, 3.17}});
    const QString transfer = Transfer("2021-03-05", "100001", "100002", {{"0101", 1, 3.17}});
    // For the two sales kinds both template names are the same and no cost is expected, so the
    // cost right must make no difference to them.
    const struct {
        const char* kind;      // ledger flag, or a number prefix in the document search
        const char* withCost;  // template with the cost right; without it: the "…2" form
        const char* without;
        bool costPrinted;      // with the cost right
    } kinds[] = {
        {"cj", "cgjh", "cgjh2", true},  {"ct", "cgth", "cgth2", true},  {"sc", "scrkd", "scrkd2", true},
        {"st", "sctkd", "sctkd2", true}, {"ly", "bmlyd", "bmlyd2", true}, {"lt", "bmthd", "bmthd2", true},
        {"xs", "spxs", "spxs", false},  {"xt", "xsth", "xsth", false},  {"DB", "kcdbd", "kcdbd2", true},
    };
    // Gives the windows in which a kind can be viewed. Transfers appear under the document search
    // alone and are found there by number, not by ledger flag. An unknown kind makes at() throw,
    // so a kind added to the table above needs an entry here too.
    const auto views = [](const QString& kind) -> std::vector<TQueryWindow*> {
        if (kind == "DB")
            return {&FormInstance(F_Djcx)};
        const std::map<QString, std::vector<TQueryWindow*>> byKind = {
            {"cj", {&FormInstance(F_Rktj), &FormInstance(F_Shdzd)}},   {"sc", {&FormInstance(F_Rktj), &FormInstance(F_Shdzd)}},
            {"ct", {&FormInstance(F_Rkthtj), &FormInstance(F_Shdzd)}}, {"st", {&FormInstance(F_Rkthtj), &FormInstance(F_Shdzd)}},
            {"xs", {&FormInstance(F_Cktj), &FormInstance(F_Fhdzd), &FormInstance(F_Xsmltj), &FormInstance(F_Fhcb)}},
            {"ly", {&FormInstance(F_Cktj), &FormInstance(F_Fhdzd), &FormInstance(F_Fhcb)}},
            {"xt", {&FormInstance(F_Cktktj), &FormInstance(F_Fhdzd), &FormInstance(F_Xsmltj), &FormInstance(F_Fhcb)}},
            {"lt", {&FormInstance(F_Cktktj), &FormInstance(F_Fhdzd), &FormInstance(F_Fhcb)}},
        };
        return byKind.at(kind);
    };
    for (const bool costRight : {true, false}) {
        // The rights are changed before the windows are activated again in the inner loop, so that
        // each one opens under the new rights.
        UsePriceRights(costRight, true);
        for (const auto& k : kinds)
            for (TQueryWindow* w : views(k.kind)) {
                // The windows share one result query: each is reopened before its view.
                ActivateForm(*w);
                const bool found = QString(k.kind) == "DB" ? w->Query().Locate("djh", {transfer})
                                                           : w->Query().Locate("gl_flag", {k.kind});
                ASSERT_TRUE(found) << k.kind << " in " << w->windowTitle().toStdString();
                // Both records are emptied before each view, so index 0 below belongs to this
                // window and this kind.
                previews.clear();
                previewTemplates.clear();
                w->btn_ChaKanClick();
                ASSERT_EQ(previews.size(), 1);
                const std::string where = std::string(k.kind) + " in " + w->windowTitle().toStdString();
                EXPECT_EQ(previewTemplates[0], costRight ? k.withCost : k.without) << where;
                const bool costShown = std::any_of(previews[0].begin(), previews[0].end(),
                                                   [](const QString& t) { return t.contains("3.17"); });
                // Works in both directions: the cost must appear when the right is held and the
                // form prints it, and must be absent in the other cases.
                EXPECT_EQ(costShown, costRight && k.costPrinted) << where;
            }
    }
}

// The lists find a period's rows through the date index, whatever their
// order: a walk of the whole ledger in id order costs its size on an empty month.
TEST_F(LedgerListsTest, SearchesReadTheLedgerThroughTheDateIndex)
{
    const std::pair<const char*, TQueryWindow*> windows[] = {
        {"rktj", &FormInstance(F_Rktj)},   {"rkthtj", &FormInstance(F_Rkthtj)}, {"cktj", &FormInstance(F_Cktj)},
        {"cktktj", &FormInstance(F_Cktktj)}, {"shdzd", &FormInstance(F_Shdzd)},   {"fhdzd", &FormInstance(F_Fhdzd)},
    };
    for (const auto& [name, w] : windows) {
        // Activating the window runs its search, so the statement and parameters explained next
        // are those it really uses.
        ActivateForm(*w);
        // SQLite describes the plan in rows without running the search itself. Passing the
        // window's own parameters keeps the statement complete.
        TQuery& plan = OpenSelect("explain query plan " + w->Query().Sql(), w->Query().Params());
        QStringList steps;
        for (plan.First(); !plan.Eof(); plan.Next())
            steps << plan.FieldByName("detail").AsString();
        plan.Close();
        // The text must name this index after "USING INDEX". SQLite words a covering index
        // differently, so extending the index or the column list can fail this check even though
        // the index is still used.
        EXPECT_TRUE(steps.join('|').contains("USING INDEX ix_jxc_goodslist_gl_kdrq")) << name << ": " << steps.join('|').toStdString();
    }
}

TEST_F(LedgerListsTest, KeysCopyAndExportOfTheFrame)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    TF_Rkthtj& w = Open(F_Rkthtj);
    EXPECT_TRUE(w.Query().IsEmpty());
    w.btn_ExportClick(); // nothing to export: no dialog
    EXPECT_TRUE(modal->FileRequests().isEmpty());
    // Posted while the window is already open, so the row can appear only once F2 has repeated the
    // search.
    const QString back = PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 3, 5}}});
    PressKey(&w, Qt::Key_F2);
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({back}));
    w.btnCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), back);
    // Reopening resets the filters but keeps the keyword typed.
    w.tKey->setText("0101");
    ActivateForm(w);
    EXPECT_EQ(w.tKey->text(), "0101");
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({back}));
    // Shown explicitly, so that being invisible afterwards proves that Escape closed the window.
    w.show();
    PressKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace

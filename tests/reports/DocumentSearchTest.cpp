/*
 * Tests the document search window against documents posted through the shared reports fixture.
 * Each test first writes its documents and sets rights or parameters, then opens the window and
 * compares the list, the detail grid below it or the captured print preview. Rights and bindings
 * are set before opening, and the window is opened again when they change.
 */
#include "ReportTemplates.h"
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "reports/TF_Djcx.h"
#include "kit/GridModel.h"
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>

namespace {

class DocumentSearchTest : public TReportsFixture {};

TEST_F(DocumentSearchTest, ListsTheApprovedDocumentsOfEveryKindButNeverAPendingOne)
{
    const QString receipt = Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    // WriteReceipt leaves the document pending, unlike Receipt above, so its number must stay out
    // of the list.
    const QString pending = WriteReceipt({"2021-03-02", "100001", "300001", {{"0101", 1, 5}}});
    const QString sale = Sale({"2021-03-10 15:20:00", "100001", "200001", {{"0101", 4, 9}}});
    const QString transfer = Transfer("2021-03-04", "100001", "100002", {{"0101", 2, 5}});
    const QString production = ProductionReceipt("2021-03-05", "100001", {{"0102", 5, 2}});
    const QString back = ProductionReturn("2021-03-06", "100001", {{"0102", 1, 2}});
    const QString issue = DeptIssue("2021-03-07", "100001", {{"0102", 1, 0}});
    // Puts a word into the note of one receipt, so that the first keyword case can find a document
    // by its note.
    ExecSqlText("update jxc_jhd set j_note='加急' where gl_djh=?", {receipt});
    TF_Djcx& w = Open(F_Djcx);
    // The sale has the latest date and still comes second: the documents are grouped by kind and
    // not sorted by date across kinds.
    EXPECT_EQ(Values(*w.grid, "djh"), QStringList({receipt, sale, transfer, production, back, issue}));
    EXPECT_EQ(Values(*w.grid, "zflx"),
              QStringList({"采购进货单", "商品销售单", "库存调拨单", "生产入库单", "生产退库单", "部门领用单"}));
    EXPECT_FALSE(Values(*w.grid, "djh").contains(pending));
    EXPECT_EQ(w.grid->FooterText("rq"), "6");
    // The lines of the current document below the list.
    EXPECT_EQ(w.xxnr->text(), "单据" + receipt + "的详细内容：");
    EXPECT_EQ(Values(*w.cxGrid2, "g_name"), QStringList({"大米"}));
    EXPECT_EQ(w.cxGrid2->FooterText("sl"), "20.00");
    // The row is found from the listed values and then made current in the view, which has to move
    // the detail caption along with it.
    const int row = Values(*w.grid, "djh").indexOf(transfer);
    w.grid->View().setCurrentIndex(w.grid->Model().index(row, 0)); // as a click on the row
    EXPECT_EQ(w.xxnr->text(), "单据" + transfer + "的详细内容：");
    // The case without a match must stay last, because the checks after the loop expect an empty
    // caption and a closed detail query. "CJ2103" must find the approved receipt alone, although a
    // pending one of the same month exists.
    const struct {
        const char* keyword;
        QStringList found;
    } cases[] = {
        {"加急", {receipt}},
        {"LY", {issue}},
        {"CJ2103", {receipt}},
        {"无此单据", {}},
    };
    for (const auto& c : cases) {
        w.tKey->setText(c.keyword);
        w.btnSearch->click();
        EXPECT_EQ(Values(*w.grid, "djh"), c.found) << c.keyword;
    }
    EXPECT_TRUE(w.xxnr->text().isEmpty());
    EXPECT_FALSE(F_DataModule->Q("Q_Djcx2").Active());
}

TEST_F(DocumentSearchTest, AmountsFollowThePriceRights)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    Sale({"2021-03-02", "100001", "200001", {{"0101", 4, 9}}});
    // The receipt is worth 20 * 5 = 100 and the sale 4 * 9 = 36. Without the cost right the first
    // is blank, without the sale right the second; the rows themselves stay listed.
    const struct {
        bool cost, sale;
        QStringList due;
    } cases[] = {{true, true, {"100", "36"}}, {false, true, {"", "36"}}, {true, false, {"100", ""}}};
    for (const auto& c : cases) {
        UsePriceRights(c.cost, c.sale);
        EXPECT_EQ(Values(*Open(F_Djcx).grid, "yfje"), c.due) << c.cost << c.sale;
    }
}

TEST_F(DocumentSearchTest, WarehouseBindingLeavesProductionAndDepartmentDocumentsOfEveryWarehouse)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    const QString bound = Receipt({"2021-03-02", "100002", "300001", {{"0101", 4, 5}}});
    const QString production = ProductionReceipt("2021-03-05", "100001", {{"0102", 5, 2}});
    // The operator is switched after the documents are written. He is then given warehouse 100002,
    // so the receipt in 100001 disappears while the production receipt in that same warehouse
    // remains.
    Comm::OperatorSn = "100005";
    Comm::OperatorRoleSn = "100005";
    Comm::Param_cs_cgyh = "1";
    ExecSqlText("update jxc_ckxx set ck_asn='100005' where ck_sn='100002'");
    EXPECT_EQ(Values(*Open(F_Djcx).grid, "djh"), QStringList({bound, production}));
}

TEST_F(DocumentSearchTest, ReprintUsesTheKindsTemplateWithoutTheChooser)
{
    const QString back = ProductionReturn("2021-03-06", "100001", {{"0102", 1, 2}});
    Comm::Param_cs_cs010 = Comm::Param_cs_cs011 = "1";
    const QString receipt = Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    // Both templates are written before printing. The first text of a preview names the template
    // used, which is how the loop tells them apart.
    WriteRowsTemplate("sctkd.fr3", "frxDBDataset1");
    WriteRowsTemplate("cgjh.fr3", "frxDBDataset1");
    TF_Djcx& w = Open(F_Djcx);
    // The receipt comes second on purpose of the last check: the log entry read after the loop is
    // that of the latest print.
    for (const auto& [number, printed] : {std::pair{back, "模板sctkd.fr3"}, std::pair{receipt, "模板cgjh.fr3"}}) {
        ASSERT_TRUE(w.Query().Locate("djh", {number}));
        // Emptied for each document, so that a size of one proves this click made exactly one
        // preview.
        previews.clear();
        w.findChild<QPushButton*>("btnChakan2")->click();
        ASSERT_EQ(previews.size(), 1);
        EXPECT_EQ(previews[0].value(0), printed);
    }
    EXPECT_FALSE(modal->Shown().contains("TF_PrinSele"));
    EXPECT_EQ(LastLog(), "打印采购进货单");
}

} // namespace

/*
 * Checks the variables PrintDocument puts into a TReport for a document number and a kind. Each
 * test writes documents through the books fixture, prints them and reads the variables back as
 * text through V. The template set in SetUp brings two variables of its own, which shows whether a
 * kind drops or keeps the template's set. One report serves a whole test, so a value set by one
 * print can still be there at the next.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "report/PrintDocument.h"
#include "report/Report.h"
#include <gtest/gtest.h>

namespace {

class PrintDocumentTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        Comm::CompanyName = "华联商贸";
        Comm::CompanyTele = "0571-1";
        Comm::CompanyContact = "王经理";
        Comm::CompanyAddress = "文三路";
        AddGoods("0101", "大米");
        AddCustomer("200001", "城西便利店");
        AddSupplier("300001", "粮油批发");
        // comLxr is also a name that some prints set for the company contact, while own is the
        // template's alone. One shows overwriting, the other shows dropping.
        TReportTemplate t;
        t.variables = {{"own", "模板自带"}, {"comLxr", "模板联系人"}};
        report.SetTemplate(t);
    }

    QString V(const char* name) const { return report.Variable(name).toString(); }
    TReport report;
};

TEST_F(PrintDocumentTest, CreditSaleShowsTheBalanceWithoutAndWithTheDocument)
{
    Sale({"2026-12-01", "100001", "200001", {{"0101", 1, 500}}, 500, 0, 1}); // the customer owes 500
    ASSERT_DOUBLE_EQ(CustomerBalance("200001"), 500);
    // WriteSale leaves the customer's balance at 500, whereas Sale below moves it. The unpaid part
    // here is 300 - 100 = 200, so the print must show 500 before the document and 700 with it.
    const QString pending = WriteSale({"2026-12-02", "100001", "200001", {{"0101", 1, 300}}, 300, 100, 1});
    PrintDocument(report, pending, "spxs");
    EXPECT_EQ(V("khqk"), "500");
    EXPECT_EQ(V("ljqkje"), "700");
    EXPECT_EQ(V("khName"), "城西便利店");
    EXPECT_EQ(V("khBh"), "200001");
    EXPECT_EQ(V("xxyf"), "300");
    EXPECT_EQ(V("xxsf"), "100");
    EXPECT_EQ(V("yf"), "叁佰元整");
    EXPECT_EQ(V("sf"), "壹佰元整");
    EXPECT_EQ(V("jhDate"), "2026-12-02");
    EXPECT_EQ(V("uName"), "默认员工");
    EXPECT_EQ(V("comLxr"), "王经理");
    EXPECT_FALSE(report.HasVariable("own")); // a trade print drops the template's own variables

    // This sale is already part of the balance of 700, so its unpaid 200 has to come off again to
    // give the earlier debt of 500. Both states of a document thus print the same pair.
    const QString approved = Sale({"2026-12-03", "100001", "200001", {{"0101", 1, 300}}, 300, 100, 1});
    ASSERT_DOUBLE_EQ(CustomerBalance("200001"), 700);
    PrintDocument(report, approved, "spxs");
    EXPECT_EQ(V("khqk"), "500");
    EXPECT_EQ(V("ljqkje"), "700");

    // Paid in full, 50 - 50 adds no debt, so both figures equal the current balance.
    const QString cash = WriteSale({"2026-12-04", "100001", "200001", {{"0101", 1, 50}}, 50, 50, 0});
    PrintDocument(report, cash, "spxs");
    EXPECT_EQ(V("khqk"), "700");
    EXPECT_EQ(V("ljqkje"), "700");

    // A customer without earlier debt must print 0, not an empty text.
    AddCustomer("200002", "新客户");
    PrintDocument(report, WriteSale({"2026-12-04", "100001", "200002", {{"0101", 1, 50}}, 50, 50, 0}), "spxs");
    EXPECT_EQ(V("khqk"), "0");
}

TEST_F(PrintDocumentTest, ReturnsPrintTheirCapitalAmounts)
{
    PrintDocument(report, WriteSalesReturn({"2026-12-01", "100001", "200001", {{"0101", 1, 120}}, 120, 120, 1}), "xsth");
    EXPECT_EQ(V("yf"), "壹佰贰拾元整");
    // HasVariable tells a variable that was not set from one set to an empty value; V would return
    // an empty text for both.
    EXPECT_FALSE(report.HasVariable("xxyf"));
    PrintDocument(report, WritePurchaseReturn({"2026-12-01", "100001", "300001", {{"0101", 1, 120}}, 120, 120, 1}), "cgth");
    // The same 120 takes the minus word in front on a purchase return but not on a sales return.
    EXPECT_EQ(V("yf"), "负壹佰贰拾元整");
    EXPECT_EQ(V("ghsName"), "粮油批发");
}

TEST_F(PrintDocumentTest, PurchaseReceiptVariablesAndAValueWithQuotesStaysAsTyped)
{
    // 2 x 617.25 = 1234.50, which the capital amount spells out down to the half yuan, without the
    // closing word that whole amounts get.
    const QString no = WriteReceipt({"2026-12-01", "100001", "300001", {{"0101", 2, 617.25}}});
    ExecSqlText("update jxc_jhd set j_note=?,j_yhje=0 where gl_djh=?", {"it's \"quoted\"", no});
    PrintDocument(report, no, "cgjh");
    EXPECT_EQ(V("Note"), "it's \"quoted\"");
    EXPECT_EQ(V("yf"), "壹仟贰佰叁拾肆元伍角");
    EXPECT_EQ(V("ckName"), GetSqlValue("select ck_name from jxc_ckxx where ck_sn='100001'"));
    EXPECT_EQ(V("checker"), "");
    EXPECT_EQ(V("comName"), "华联商贸");

    // A single title band holding only [Note] shows that the value reaches the page unchanged,
    // with its quotes neither parsed nor escaped.
    report.Template().bands = {TReportBand{TBandKind::ReportTitle, "", 10, "", "", 1, false,
                                           {TReportObject{TObjectKind::Text, "N", {0, 0, 100, 10}, "[Note]"}}}};
    EXPECT_EQ(report.Prepare().pages[0].objects[0].text, "it's \"quoted\"");
}

TEST_F(PrintDocumentTest, HeaderWhoseHandlerIsGoneStillFillsTheRest)
{
    const QString no = WriteReceipt({"2026-12-01", "100001", "300001", {{"0101", 1, 10}}});
    // The header now points to a staff code without a record. The name must come out empty while
    // the amount and the supplier are still filled.
    ExecSqlText("update jxc_jhd set u_sn='999999' where gl_djh=?", {no});
    PrintDocument(report, no, "cgjh");
    EXPECT_EQ(V("uName"), "");
    EXPECT_EQ(V("xxyf"), "10");
    EXPECT_EQ(V("ghsName"), "粮油批发");
}

TEST_F(PrintDocumentTest, OtherKindsKeepTheTemplatesVariables)
{
    AddWarehouse("100002", "分仓");
    Receipt({"2026-12-01", "100001", "300001", {{"0101", 10, 5}}});
    // A transfer without lines has a total of zero, which must still be spelled out.
    const QString transfer = Transfer("2026-12-02", "100001", "100002", {});
    PrintDocument(report, transfer, "kcdb");
    EXPECT_EQ(V("yf"), "零元整");
    EXPECT_EQ(V("ckIn"), "分仓");
    EXPECT_EQ(V("own"), "模板自带");

    report.SetVariable("comLxr", "模板联系人"); // the transfer set all four company variables
    PrintDocument(report, ProductionReceipt("2026-12-02", "100001", {{"0101", 1, 5}}), "SC");
    EXPECT_EQ(V("comLxr"), "模板联系人"); // production prints set no contact
    EXPECT_EQ(V("jhDate"), "2026-12-02");
    EXPECT_EQ(V("own"), "模板自带");

    PrintDocument(report, Loss("2026-12-03", "100001", {{"0101", 1, 5}}), "spbs");
    EXPECT_EQ(V("title"), "商品报损单");
    EXPECT_EQ(V("aName"), "admin");
    PrintDocument(report, Surplus("2026-12-03", "100001", {{"0101", 1, 5}}), "spby");
    EXPECT_EQ(V("title"), "商品报溢单");

    // Put back once more, so that the check below shows what the assembly print does and not what
    // the loss and surplus prints left behind.
    report.SetVariable("comLxr", "模板联系人");
    PrintDocument(report, Assembly("2026-12-04", "100001", {"0101", 2, 0}, {{"0101", 1, 0, -1, "100001"}}), "JG");
    EXPECT_EQ(V("zsl"), "2");
    EXPECT_EQ(V("comLxr"), "模板联系人");

    // An unknown kind must neither add nor remove variables, even for a number that exists.
    const int count = int(report.VariableNames().size());
    PrintDocument(report, transfer, "nothing");
    EXPECT_EQ(int(report.VariableNames().size()), count);
}

} // namespace

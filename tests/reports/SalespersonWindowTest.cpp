#include "ReportTemplates.h"
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "querywindow/PartyPickerPanel.h"
#include "reports/TF_Ywyxstj.h"
#include "reports/TF_Ywyxstj_Cx.h"
#include "sheet/XlsxReader.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The default employee's sale of 10 at 10 (due 100, cost 60) and return of 3
// (30, cost 18) in the fixture's month, goods bought at 6.
class SalespersonWindowTest : public TReportsFixture {
protected:
    void SetUp() override
    {
        TReportsFixture::SetUp();
        Receipt({"2021-03-01", "100001", "300001", {{"0101", 100, 6}}});
        sale = Sale({"2021-03-02", "100001", "200001", {{"0101", 10, 10}}});
        back = SalesReturn({"2021-03-03", "100001", "200001", {{"0101", 3, 10}}});
    }
    // Confirms the query dialog with a document type, the customer picked when given.
    void Query(TF_Ywyxstj& w, const QString& type, const QString& customer = {})
    {
        modal->On("TF_Ywyxstj_Cx", [type, customer](QDialog& d) {
            auto& dialog = static_cast<TF_Ywyxstj_Cx&>(d);
            EXPECT_TRUE(Comm::CurrentCustomerSn.isEmpty()); // each opening clears the customer
            dialog.comDj->setCurrentText(type);
            if (!customer.isEmpty()) {
                dialog.btnSearch->click();
                EXPECT_TRUE(dialog.RzPanel_Kh->Query().Locate("kh_sn", {customer}));
                dialog.RzPanel_Kh->btnOK->click();
            }
            dialog.btnOK->click();
            return dialog.result();
        });
        w.btn_Search1Click();
    }
    static QStringList Rounded(const TDataGrid& grid, const QString& field)
    {
        QStringList out;
        for (const QString& v : Values(grid, field))
            out << QString::number(RoundTo(v.toDouble(), 2), 'f', 2);
        return out;
    }
    QString sale, back;
};

TEST_F(SalespersonWindowTest, DocumentsWithTheirProfitAndTheQueryDialogsFilters)
{
    TF_Ywyxstj& w = Open(F_Ywyxstj);
    EXPECT_EQ(Values(*w.cxGrid1, "djh"), QStringList({back, sale})); // newest date first
    EXPECT_EQ(Rounded(*w.cxGrid1, "lr"), QStringList({"-12.00", "40.00"}));
    EXPECT_EQ(Rounded(*w.cxGrid1, "lrl"), QStringList({"40.00", "40.00"}));
    EXPECT_EQ(Values(*w.cxGrid1, "fktype"), QStringList({"退货支出", "销售付款"}));
    // The lines of the current document below it.
    EXPECT_EQ(w.Label4->text(), back + "  默认员工  城西便利店");
    EXPECT_EQ(Values(*w.cxGrid11, "sl"), QStringList({"3"}));
    UseShippedTemplates();
    w.btn_ChaKanClick();
    EXPECT_EQ(previewTemplates, QStringList({"xsth"}));

    // 销售单 keeps the sale, in the document list and in the line detail (ledger kind xs).
    Query(w, "销售单");
    EXPECT_EQ(Values(*w.cxGrid1, "djh"), QStringList({sale}));
    w.cxPage2->setCurrentWidget(w.cxTab23);
    EXPECT_EQ(Values(*w.cxGrid3, "gl_djh"), QStringList({sale}));
    EXPECT_FALSE(w.tkey->isHidden());
    // The filters survive a reopening; the customer does not.
    Open(F_Ywyxstj);
    EXPECT_EQ(w.DocTypeFilter(), "销售单");
    EXPECT_EQ(Values(*w.cxGrid1, "djh"), QStringList({sale}));
    EXPECT_TRUE(w.tkey->isHidden());
    // 付款单 gives an empty list; the line detail ignores it.
    Query(w, "付款单");
    EXPECT_TRUE(w.cxGrid1->Query().IsEmpty());
    EXPECT_FALSE(w.cxGrid11->Query().Active());
    w.cxPage2->setCurrentWidget(w.cxTab23);
    EXPECT_EQ(w.cxGrid3->Query().RecordCount(), 2);
    // A customer picked in the dialog: another customer's documents drop out.
    AddCustomer("200002", "城东超市");
    const QString other = Sale({"2021-03-04", "100001", "200002", {{"0101", 1, 10}}});
    w.cxPage2->setCurrentWidget(w.cxTab21);
    Query(w, "所有单据", "200002");
    EXPECT_EQ(Values(*w.cxGrid1, "djh"), QStringList({other}));
    // The goods summary: sales net of returns per goods, with its ledger lines.
    w.cxPage2->setCurrentWidget(w.cxTab22);
    EXPECT_EQ(Values(*w.cxGrid2, "sl"), QStringList({"8"}));
    EXPECT_EQ(w.spxsmx->text(), "大米");
    EXPECT_EQ(Values(*w.cxGrid21, "gl_djh"), QStringList({sale, other, back}));
}

TEST_F(SalespersonWindowTest, PerformancePageAndItsExports)
{
    TF_Ywyxstj& w = Open(F_Ywyxstj);
    w.cxPage->setCurrentWidget(w.cxTab2);
    ASSERT_TRUE(w.cxGrid4->Query().Locate("u_sn", {"100001"}));
    EXPECT_EQ(w.cxGrid4->Query().FieldByName("hjje").AsFloat(), 70);
    EXPECT_EQ(w.ywmx->text(), "默认员工");
    EXPECT_TRUE(w.cxGrid5->Query().Locate("kh_sn", {"200001"}));
    // "导出为Excel(&E)" exports the grid the menu was opened over.
    modal->AnswerFile(HomeDir() + "/staff.xlsx");
    w.btnRExcelClick(*w.cxGrid4);
    EXPECT_EQ(ReadXlsx(HomeDir() + "/staff.xlsx").rows.size(), size_t(w.cxGrid4->Query().RecordCount()));
    // An empty grid exports nothing.
    w.cxGrid21->Query().Close();
    w.btnRExcelClick(*w.cxGrid21);
    EXPECT_EQ(modal->FileRequests().size(), 1);
}

TEST_F(SalespersonWindowTest, PricesAndPrintsFollowTheRights)
{
    const struct {
        bool cost, sale;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        UsePriceRights(c.cost, c.sale);
        TF_Ywyxstj& w = Open(F_Ywyxstj);
        const std::string where = std::to_string(c.cost) + std::to_string(c.sale);
        EXPECT_EQ(w.cxGrid1->ColumnVisible("yfje"), c.sale) << where;
        EXPECT_EQ(w.cxGrid1->ColumnVisible("lr"), c.cost && c.sale) << where;
        EXPECT_EQ(w.cxGrid11->ColumnVisible("zcb"), c.cost) << where;
        EXPECT_EQ(w.cxGrid3->ColumnVisible("lrl"), c.cost && c.sale) << where;
        for (const char* b : {"btn_Prin", "btn_Prin2"})
            EXPECT_EQ(w.findChild<QPushButton*>(b)->isEnabled(), c.cost && c.sale) << b << where;
        previews.clear();
        w.btn_PrinClick();
        EXPECT_EQ(previews.size(), c.cost && c.sale ? 1 : 0) << where;
    }
}

} // namespace

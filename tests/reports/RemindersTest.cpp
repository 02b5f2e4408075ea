/*
 * Checks the two lists of TF_Kcbj, low stock and customer balances, together with the right that
 * shows the second tab. Most figures are written straight into the tables instead of being posted,
 * so each case controls the exact numbers. The window is one shared instance that searches again
 * on activation, so data is written first and Open is called afterwards, also for a second look.
 */
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "querywindow/PartyPickerPanel.h"
#include "reports/TF_Kcbj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class RemindersTest : public TReportsFixture {
protected:
    // Sets the total over all warehouses, not the stock of a single one. It also resets g_jy to 0,
    // so a test that sets that flag must do so after this call.
    void Stock(const QString& goods, double total, double minimum)
    {
        ExecSqlText("update jxc_goods set g_kc=?,g_zdkc=?,g_jy=0 where g_sn=?", {total, minimum, goods});
    }
    // No posting code runs, so the balance is the running total after the entry, not an amount to
    // add: 50 and then 80 means 80 owed, not 130.
    void Entry(const QString& customer, const QString& date, double balance)
    {
        ExecSqlText("insert into jxc_ysyfk (gl_djh,k_rq,k_type,k_ghskh,k_ljje) values ('YS',?,'kh',?,?)",
                    {date, customer, balance});
    }
};

TEST_F(RemindersTest, GoodsBelowTheirMinimumStockAcrossAllWarehouses)
{
    AddGoods("0103", "盐");
    AddGoods("0104", "糖");
    Stock("0101", 5, 10);  // below: listed
    Stock("0102", 10, 10); // at the minimum: not listed
    Stock("0103", -1, 0);  // no minimum, negative stock: listed
    Stock("0104", 0, 0);
    ExecSqlText("update jxc_goods set g_jy=1 where g_sn='0104'");
    TF_Kcbj& w = Open(F_Kcbj);
    EXPECT_EQ(w.cxPage->currentWidget(), w.cxTab3);
    EXPECT_EQ(w.comCk->currentText(), "所有仓库");
    EXPECT_EQ(Values(*w.cxGrid3, "g_sn"), QStringList({"0103", "0101"}));
    EXPECT_EQ(w.kctx->text(), "2 条");
    // The customer count stays empty until its tab is shown.
    EXPECT_TRUE(w.qktx->text().isEmpty());
    Stock("0101", 10, 10);
    Stock("0103", 0, 0);
    EXPECT_EQ(Open(F_Kcbj).kctx->text(), "0 条");
}

TEST_F(RemindersTest, OneWarehouseListsItsStockLowestFirst)
{
    Receipt({"2021-03-01", "100002", "300001", {{"0101", 20, 5}, {"0102", 3, 2}}});
    // Without a minimum 0101 is still expected below, since the list of one warehouse does not
    // depend on it.
    Stock("0101", 20, 0);
    TF_Kcbj& w = Open(F_Kcbj);
    w.comCk->setCurrentIndex(2); // 分仓: the change searches
    EXPECT_EQ(Values(*w.cxGrid3, "g_sn"), QStringList({"0102", "0101"}));
    EXPECT_EQ(Values(*w.cxGrid3, "kc"), QStringList({"3", "20"}));
}

TEST_F(RemindersTest, CustomersWhoseLastEntryLeavesABalance)
{
    AddCustomer("200002", "城东超市");
    AddCustomer("200003", "停用客户");
    // This customer stays out of the list despite the balance of 10 entered below.
    ExecSqlText("update jxc_khxx set kh_forbid=1 where kh_sn='200003'");
    Entry("200001", "2021-03-01", 50);
    Entry("200001", "2021-03-02", 80); // the latest entry counts
    Entry("200002", "2021-03-01", 30);
    Entry("200002", "2021-03-05", 0);  // paid up since
    Entry("200003", "2021-03-01", 10);
    TF_Kcbj& w = Open(F_Kcbj);
    w.cxPage->setCurrentWidget(w.cxTab1);
    EXPECT_EQ(Values(*w.cxGrid1, "kh_name"), QStringList({"城西便利店"}));
    EXPECT_EQ(Values(*w.cxGrid1, "k_ljje"), QStringList({"80"}));
    EXPECT_EQ(w.qktx->text(), "1 条");
    // A customer picked in the panel, then all customers again.
    w.tKhName->setText("城东");
    // QLineEdit emits textEdited only for typing, not for setText, so the signal that opens the
    // panel is sent by hand.
    emit w.tKhName->textEdited("城东");
    EXPECT_TRUE(w.RzPanel_Kh->isVisibleTo(&w));
    EXPECT_EQ(Values(*w.RzPanel_Kh->grid, "kh_sn"), QStringList({"200002"}));
    w.RzPanel_Kh->btnOK->click();
    EXPECT_EQ(Comm::CurrentCustomerSn, "200002");
    // The picked customer's last balance is 0, so narrowing the list to it leaves no row.
    EXPECT_TRUE(w.cxGrid1->Query().IsEmpty());
    w.chkKhAll->click();
    EXPECT_EQ(w.cxGrid1->Query().RecordCount(), 1);
}

TEST_F(RemindersTest, CollectionTabNeedsItsRight)
{
    // The third character of wlzk decides. No new login happens between the two openings, so the
    // right is read again at each activation.
    ExecSqlText("update jxc_role set wlzk='000' where r_sn='100001'");
    EXPECT_FALSE(Open(F_Kcbj).cxPage->isTabVisible(1));
    ExecSqlText("update jxc_role set wlzk='001' where r_sn='100001'");
    EXPECT_TRUE(Open(F_Kcbj).cxPage->isTabVisible(1));
}

} // namespace

/*
 * Checks the quotation window opened from the customer list: which goods it offers, which price it
 * proposes and which entries it refuses. The customer list's button opens the window modally, and
 * the queued handler adds quotations through Quote while it is open.
 */
#include "MasterFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/TF_Khbj.h"
#include "masterdata/TF_Khbj_Sele.h"
#include "masterdata/TF_Khgl.h"
#include <QLineEdit>

namespace {

class QuotationsTest : public TMasterFixture {
protected:
    void SetUp() override
    {
        TMasterFixture::SetUp();
        AddGoods("G1", "苹果");
        AddGoods("G2", "香蕉");
        // The order matters: this enables all goods, and the next statement disables G2 again.
        ExecSqlText("update jxc_goods set g_jj=3.5, g_jy=0");
        ExecSqlText("update jxc_goods set g_jy=1 where g_sn='G2'");
    }
    void Quote(TF_Khbj& window, double price, const QString& note)
    {
        Confirm<TF_Khbj_Sele>(QStringLiteral("TF_Khbj_Sele"), [=](TF_Khbj_Sele& d) {
            // The proposed price is read before it is overwritten, so the test can check it after
            // the dialog has closed.
            proposed = d.tbj->Value();
            d.tbj->SetValue(price);
            d.tnote->setText(note);
        });
        window.btnGoodsOKClick();
    }
    double proposed = 0;
};

TEST_F(QuotationsTest, QuotationsOfTheCustomerChosenInTheList)
{
    TF_Khgl& customers = FormInstance(F_Khgl);
    ActivateForm(customers);
    modal->Once(QStringLiteral("TF_Khbj"), [this](QDialog& d) {
        auto& window = static_cast<TF_Khbj&>(d);
        EXPECT_EQ(window.windowTitle(), "客户报价--普通客户");
        EXPECT_EQ(window.goodsGrid->Query().RecordCount(), 1) << "disabled goods are not offered";
        window.btn_AddClick();
        // Of the three quotes only the second may be stored: the first has price 0 and the third
        // repeats G1. The single row expected at the end proves it.
        Quote(window, 0, {});
        EXPECT_EQ(prompt->LastText(), "商品价格必须大于0，重新输入！");
        Quote(window, 4.2, QStringLiteral("首单"));
        EXPECT_DOUBLE_EQ(proposed, 3.5) << "the preset purchase price is proposed";
        Quote(window, 5, {});
        EXPECT_EQ(prompt->LastText(), "商品报价信息已存在，不能加入！");
        return int(QDialog::Rejected);
    });
    customers.btn_BjClick();
    // The chosen customer is passed through shared state, which must be empty again once the
    // window closes.
    EXPECT_TRUE(Comm::CurrentCustomerSn.isEmpty());
    EXPECT_EQ(Text("select kh_sn||'|'||g_sn||'|'||kb_dj||'|'||kb_note||'|'||a_name from jxc_khbj"),
              "100001|G1|4.2|首单|admin");
}

} // namespace

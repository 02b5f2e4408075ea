#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Spxs_Import.h"
#include <QLatin1String>
#include <QPushButton>
#include "TestFiles.h"

namespace {

QString Fixture(const char* name) { return TestFiles(QStringLiteral("imports/fixtures/") + QLatin1String(name)); }

class TSalesImportTest : public TSalesTest {
protected:
    void RunImport(const std::function<void(TF_Spxs_Import&)>& act)
    {
        modal->Once(QStringLiteral("TF_Spxs_Import"), [act](QDialog& d) {
            act(static_cast<TF_Spxs_Import&>(d));
            return d.result();
        });
        F_Spxs->btnInOut->click();
    }
};

// The sales template read from LibreOffice's .xls: a zero or empty discount
// rate imports at full price, the importable rows become lines of the sale
// with their rate, discounted amount and cost; a sheet of captions only is
// refused with its own message.
TEST_F(TSalesImportTest, DiscountRatesImportAndEmptySheetsAreRefused)
{
    for (const char* g : {"G1", "G2", "G3"})
        AddGoods(g);
    TF_Spxs& w = Window();
    ASSERT_TRUE(w.btnInOut->isVisibleTo(&w));
    ASSERT_TRUE(w.btnInOut->isEnabled());
    RunImport([](TF_Spxs_Import& d) {
        EXPECT_EQ(d.windowTitle(), "销售单数据导入");
        ASSERT_TRUE(d.ReadFile(Fixture("sales-lines.xls")));
        EXPECT_EQ(d.ImportRowCount, 6);
        EXPECT_EQ(d.ImportFailCount, 3);
        d.btnImport->click();
    });
    EXPECT_EQ(prompt->LastText(),
              "导入完毕\r\n\r\n共6条记录\r\n\r\n成功导入3条\r\n\r\n失败3条\r\n\r\n重复的商品不能导入！");
    EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||ls_dj||'/'||ls_sl||'/'||ls_zje||'/'||ls_dzl||'/'"
                   "||ls_zhje||'/'||t_ph as x from jxc_lsxssp where gl_djh=? order by id)",
                   {w.DocNo()})
                  .toStdString(),
              "G1/10/2/20/1/20/零折扣;G2/8.5/1/7.65/0.9/7.65/;G3/0/3/0/1/0/空价");

    RunImport([](TF_Spxs_Import& d) {
        ASSERT_TRUE(d.ReadFile(Fixture("sales-captions.xls")));
        EXPECT_EQ(d.ImportRowCount, 0);
        d.btnImport->click();
        d.reject();
    });
    EXPECT_EQ(prompt->LastText(), "模板中没有数据，不能进行导入操作！");
}

// An .xls whose codes, prices and quantities are formulas imports the results
// LibreOffice saved with them; rows whose formulas gave errors are refused and
// counted as such, never imported at a price or quantity of 0.
TEST_F(TSalesImportTest, FormulaCellsOfXlsImportTheirResults)
{
    for (const char* g : {"G1", "G2", "G3"})
        AddGoods(g);
    TF_Spxs& w = Window();
    RunImport([](TF_Spxs_Import& d) {
        ASSERT_TRUE(d.ReadFile(Fixture("sales-formulas.xls")));
        d.btnImport->click();
    });
    EXPECT_EQ(prompt->LastText(),
              "导入完毕\r\n\r\n共4条记录\r\n\r\n成功导入2条\r\n\r\n失败2条\r\n\r\n重复的商品不能导入！");
    EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||ls_dj||'/'||ls_sl||'/'||ls_zhje||'/'||t_ph as x "
                   "from jxc_lsxssp where gl_djh=? order by id)",
                   {w.DocNo()})
                  .toStdString(),
              "G1/10/2/20/公式备注;G2/2.5/4/9/2024-03-05");
}

} // namespace

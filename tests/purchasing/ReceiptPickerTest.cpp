/*
 * Checks the goods picker: what it lists, how it stages rows, and how sorting changes its query.
 * Picker activates the receipt window first, then the picker, so receipts that supply stock and
 * purchase history are written before it is called. btnSele puts rows in jxc_tempspxf; btnOK moves
 * them to the receipt's lines and leaves the staging table empty.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Add.h"
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class TReceiptPickerTest : public TReceiptTest {
protected:
    TF_Cgjh_Add& Picker()
    {
        Window();
        TF_Cgjh_Add& p = FormInstance(F_Cgjh_Add);
        ActivateForm(p);
        return p;
    }
    QStringList Listed(TF_Cgjh_Add& p)
    {
        QStringList codes;
        for (int row = 0; row < p.Goods().RecordCount(); ++row)
            codes << p.Goods().CellText(row, p.Goods().FieldIndex(QStringLiteral("g_sn")));
        // Sorted so that a comparison depends on which goods are listed, not on the picker's own
        // order.
        codes.sort();
        return codes;
    }
};

TEST_F(TReceiptPickerTest, ListsFollowTheWarehouseSupplierAndClassChoices)
{
    AddSupplier(QStringLiteral("100002"), QStringLiteral("五金供货商"));
    Receipt({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010002"), 3, 25}}});
    Receipt({Today(), QStringLiteral("100001"), QStringLiteral("100002"), {{QStringLiteral("10010003"), 1, 8}}});
    // This leaves 10010002 and 10010003 in the class the tree opens on.
    ExecSqlText(QStringLiteral("update jxc_goods set gc_sn='1001' where g_sn='10010001'"));
    TF_Cgjh_Add& p = Picker();
    struct TCase {
        bool warehouse, supplier;
        QStringList listed;
    };
    // 10010001 was never bought, so either choice drops it. 10010003 is in stock but came from
    // supplier 100002, so the supplier choice drops it too and leaves 10010002.
    for (const TCase& c : {TCase{false, false, {"10010001", "10010002", "10010003"}}, TCase{false, true, {"10010002"}},
                           TCase{true, false, {"10010002", "10010003"}}, TCase{true, true, {"10010002"}}}) {
        p.chkCk->setChecked(c.warehouse);
        p.chkGhs->setChecked(c.supplier);
        p.LoadList();
        EXPECT_EQ(Listed(p), c.listed) << c.warehouse << c.supplier;
    }
    p.chkCk->setChecked(false);
    p.chkGhs->setChecked(false);
    p.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(p.DBTreeView->currentItem());
    EXPECT_EQ(p.DBTreeView->currentItem()->text(0), QStringLiteral("默认类别"));
    EXPECT_EQ(Listed(p), QStringList({"10010002", "10010003"})) << "only the class's own goods";
    // The pinyin of the first character in 卷尺 finds nothing, while 0003, a part of the code, finds
    // 10010003.
    p.tkey->setText(QStringLiteral("juan"));
    EXPECT_EQ(p.Goods().RecordCount(), 0);
    p.tkey->setText(QStringLiteral("0003"));
    EXPECT_EQ(Listed(p), QStringList({"10010003"}));
}

TEST_F(TReceiptPickerTest, SeveralRowsStageAtOnceAskingAboutDuplicatesOnce)
{
    TF_Cgjh_Add& p = Picker();
    Scan(QStringLiteral("10010001")); // the open receipt already holds one goods
    p.cxGridView->View().selectAll();
    p.tsl->SetValue(0);
    p.btnSele->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("默认添加数量必须大于0！"));
    p.tsl->SetValue(2);
    prompt->Answer(TAnswer::No);
    p.btnSele->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("该商品已添加，需要重复添加吗？"));
    EXPECT_EQ(p.Staged().RecordCount(), 2) << "the duplicate skipped, the others staged";
    // All three goods are duplicates by now, one on the receipt and two staged, so Yes adds three
    // rows to the two already there.
    prompt->Answer(TAnswer::Yes);
    p.btnSele->click();
    EXPECT_EQ(p.Staged().RecordCount(), 5) << "asked once, then every duplicate added";
    // The first round staged 2 × 33 = 66 and the second 2 × 43 = 86, together 152.
    EXPECT_EQ(Num(QStringLiteral("select sum(ts_zje) from jxc_tempspxf where a_name='admin'")),
              2 * (25 + 8) + 2 * (10 + 25 + 8));
    prompt->Answer(TAnswer::Cancel);
    // Shown explicitly, because isVisible is false for a window that was never shown.
    p.show();
    p.reject();
    EXPECT_TRUE(p.isVisible()) << "Cancel keeps the picker open";
    p.btnOK->click();
    EXPECT_FALSE(p.isVisible());
    // Five staged rows and the scanned one make six lines, and the due is 10 + 152 = 162.
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=? and a_name='admin'"), {Number()}), 6);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_tempspxf")), 0);
    EXPECT_EQ(Due(), 10 + 2 * (25 + 8) + 2 * (10 + 25 + 8));
}

} // namespace

namespace {

TEST_F(TReceiptPickerTest, SortingReopensTheListInTheColumnsOrder)
{
    Receipt({QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("100001"),
             {},
             {{QStringLiteral("10010002"), 3, 25}, {QStringLiteral("10010003"), 7, 8}}});
    TF_Cgjh_Add& p = Picker();
    // Limiting the list to the warehouse leaves out 10010001, which was never received.
    p.chkCk->setChecked(true);
    p.LoadList();
    const auto first = [&p] { return p.Goods().CellText(0, p.Goods().FieldIndex(QStringLiteral("g_sn"))); };
    // With 3 and 7 in stock, descending order puts 10010003 on top, where code order would put
    // 10010002.
    p.cxGridView->SortBy(QStringLiteral("kc_sl"), false);
    EXPECT_EQ(first(), QStringLiteral("10010003"));
    // The SQL text is checked as well, so the order has to come from the query and not from rows
    // rearranged in the grid.
    EXPECT_TRUE(p.Goods().Sql().contains(QStringLiteral("order by b.kc_sl desc"))) << p.Goods().Sql().toStdString();
    p.cxGridView->SortBy(QStringLiteral("g_name"), true);
    EXPECT_TRUE(p.Goods().Sql().endsWith(QStringLiteral("order by a.g_name"))) << p.Goods().Sql().toStdString();
    p.cxGridView->ClearSort();
    // With no column chosen the list falls back to g_cgpl, highest first.
    EXPECT_TRUE(p.Goods().Sql().endsWith(QStringLiteral("order by a.g_cgpl desc")));
}

} // namespace

#include "SalesFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentLineDialog.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentWindow.h"
#include "documentwindow/PartyPanel.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/MasterDataForms.h"
#include "masterdata/PartyDialog.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Xsth.h"
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

using TSalesContextTest = TSalesTest;

// A line costed at entry carries its warehouse's cost: the warehouse cannot
// change while the document has lines, and is free again when they are gone.
TEST_F(TSalesContextTest, TheWarehouseLocksWhileCostedLinesExist)
{
    const std::pair<const char*, std::function<TDocumentWindow&()>> windows[] = {
        {"sale", [this]() -> TDocumentWindow& { return Window(); }},
        {"return", []() -> TDocumentWindow& { return FormInstance(F_Xsth); }},
    };
    for (const auto& [name, open] : windows) {
        TDocumentWindow& w = open();
        ActivateForm(w);
        EXPECT_TRUE(w.comCk->isEnabled()) << name;
        w.RzPanel_Tm->tSptm->setText(QStringLiteral("6920000000011"));
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
        EXPECT_FALSE(w.comCk->isEnabled()) << name;
        prompt->Answer(TAnswer::Yes);
        w.btnDel->click();
        EXPECT_TRUE(w.comCk->isEnabled()) << name;
        w.reject();
    }
}

// 新增商品 of the pending tab prices the goods for the pending sale's
// customer (level 3: 70% of the preset price), not the entry tab's.
TEST_F(TSalesContextTest, LinesAddedToAPendingSaleArePricedForItsCustomer)
{
    Comm::Param_cs_cs013 = QStringLiteral("1"); // customer types in use
    AddCustomer(QStringLiteral("100002"), QStringLiteral("三级客户"), QStringLiteral("1003"));
    const QString number
        = WriteSale({Today(), QStringLiteral("100001"), QStringLiteral("100002"), {{QStringLiteral("20010002"), 1, 3.5}}});
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
    w.pendingTab->setShspList();
    modal->Once(QStringLiteral("TF_Spxs_Add"), [](QDialog& d) {
        auto& picker = static_cast<TDocumentPicker&>(d);
        picker.Goods().Locate(QStringLiteral("g_sn"), {QStringLiteral("20010001")});
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Sele"), [](QDialog& d) {
        auto& line = static_cast<TDocumentLineDialog&>(d);
        EXPECT_EQ(line.tgpjjj->Value(), 1.4);
        TypeKeys(line.tsl, QStringLiteral("4"));
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    w.pendingTab->btnAddLine->click();
    EXPECT_EQ(Text(QStringLiteral("select ls_dj||'/'||ls_sl||'/'||ls_zje from jxc_lsxssp where gl_djh=? and g_sn='20010001'"),
                   {number}),
              QStringLiteral("1.4/4/5.6"));
}

// A gift's price of 0 is not what the customer pays: the price memory keeps
// the customer's last sale price.
TEST_F(TSalesContextTest, AGiftLeavesTheCustomersPriceMemoryAlone)
{
    Sale({Today(), QStringLiteral("100001"), QStringLiteral("100001"), {{QStringLiteral("20010002"), 1, 4.5}}});
    const QString gift = WriteSale({Today(), QStringLiteral("100001"), QStringLiteral("100001"),
                                    {{QStringLiteral("20010001"), 1, 2}, {QStringLiteral("20010002"), 1, 0}}});
    ExecSqlText(QStringLiteral("update jxc_lsxssp set t_zp='(赠品)' where gl_djh=? and g_sn='20010002'"), {gift});
    ASSERT_TRUE(ApproveSales(gift));
    EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn||'/'||kb_dj,';') from (select * from jxc_khbj "
                                  "where kh_sn='100001' order by g_sn)")),
              QStringLiteral("20010001/2;20010002/4.5"));
}

// 添加赠品 of the pending tab needs right 17; 新增商品 needs none.
TEST_F(TSalesContextTest, OnlyAddingGiftsToAPendingSaleNeedsTheGiftRight)
{
    QString xsgl(18, QLatin1Char('1'));
    xsgl[16] = QLatin1Char('0');
    AddOperator(QStringLiteral("clerk"), QStringLiteral("100005"), QString(18, QLatin1Char('1')), xsgl,
                QString(13, QLatin1Char('1')), QString(4, QLatin1Char('1')));
    LoginAs(QStringLiteral("clerk"), QStringLiteral("100005"));
    WriteSale({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("20010002"), 1, 5}}});
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(1);
    EXPECT_TRUE(w.pendingTab->btnAddLine->isEnabled());
    EXPECT_FALSE(w.pendingTab->btnZpAdd2->isEnabled());
}

// The chosen goods show their discount and discounted price only where sale
// prices may be seen and discounts are in use; a return picker has neither.
TEST_F(TSalesContextTest, PickersShowDiscountsWithSalePricesAndDiscountsOn)
{
    Comm::Param_cs_possk = QStringLiteral("0");
    const struct {
        const char* picker;
        bool salePrices;
        const char* discounts; // cs_jhzk
        const char* fields;
    } cases[] = {
        {"TF_Spxs_Add", true, "1", "g_name,dw_name,ts_dj,ts_dzl,g_sj,ts_sl,ts_zje"},
        {"TF_Spxs_Add", true, "0", "g_name,dw_name,ts_dj,ts_sl,ts_zje"},
        {"TF_Spxs_Add", false, "1", "g_name,dw_name,ts_sl"},
        {"TF_Spxs_Add2", true, "1", "g_name,dw_name,ts_dj,ts_dzl,g_sj,ts_sl,ts_zje"},
        {"TF_Spxs_Add2", false, "1", "g_name,dw_name,ts_sl"},
        {"TF_Xsth_Add", true, "1", "g_name,dw_name,ts_dj,ts_sl,ts_zje"},
    };
    for (const auto& c : cases) {
        Comm::ShowSalePrice = c.salePrices;
        Comm::Param_cs_jhzk = QString::fromUtf8(c.discounts);
        const QString picker = QString::fromUtf8(c.picker);
        QString shown;
        modal->Once(picker, [&shown](QDialog& d) {
            shown = static_cast<TDocumentPicker&>(d).cxGrid1View->VisibleFields().join(QLatin1Char(','));
            return QDialog::Rejected;
        });
        TDocumentWindow& w = picker == QLatin1String("TF_Xsth_Add") ? static_cast<TDocumentWindow&>(FormInstance(F_Xsth))
                                                                     : Window();
        ActivateForm(w);
        (picker == QLatin1String("TF_Spxs_Add2") ? Window().btnZpAdd : w.btnAddOld)->click();
        EXPECT_EQ(shown, QString::fromUtf8(c.fields)) << c.picker << " " << c.salePrices << " " << c.discounts;
        w.reject();
    }
}

// The default quantity's caption stands and goes with its field: the sales
// picker shows both, the gift picker, whose gifts are each counted in their
// dialog, neither; and no shown caption names a field that is hidden.
TEST_F(TSalesContextTest, TheDefaultQuantityCaptionGoesWithItsField)
{
    const struct {
        const char* picker;
        bool defaultQuantity;
    } cases[] = {{"TF_Spxs_Add", true}, {"TF_Spxs_Add2", false}};
    for (const auto& c : cases) {
        bool fieldShown = !c.defaultQuantity;
        QStringList captions;
        QStringList captionsOfHiddenFields;
        modal->Once(QString::fromUtf8(c.picker), [&](QDialog& d) {
            const QWidget* field = d.findChild<QWidget*>(QStringLiteral("tsl"));
            fieldShown = field && field->isVisible();
            for (const QLabel* label : d.findChildren<QLabel*>()) {
                if (!label->isVisible())
                    continue;
                if (label->text() == QStringLiteral("默认添加数量："))
                    captions << label->text();
                if (label->buddy() && !label->buddy()->isVisible())
                    captionsOfHiddenFields << label->text();
            }
            return QDialog::Rejected;
        });
        TF_Spxs& w = Window();
        ActivateForm(w);
        (c.defaultQuantity ? w.btnAddOld : w.btnZpAdd)->click();
        EXPECT_EQ(fieldShown, c.defaultQuantity) << c.picker;
        EXPECT_EQ(captions.size(), c.defaultQuantity ? 1 : 0) << c.picker;
        EXPECT_EQ(captionsOfHiddenFields, QStringList()) << c.picker;
        w.reject();
    }
}

// 修改(F9) of the customer panel opens the modify dialog on the customer
// picked in the list, its type chosen.
TEST_F(TSalesContextTest, TheCustomerPanelModifiesThePickedCustomer)
{
    RegisterMasterDataForms();
    AddCustomer(QStringLiteral("100002"), QStringLiteral("三级客户"), QStringLiteral("1003"));
    TF_Spxs& w = Window();
    w.btnSeleGhs->click();
    ASSERT_TRUE(F_DataModule->Q(QStringLiteral("Q_Khxx")).Locate(QStringLiteral("kh_sn"), {QStringLiteral("100002")}));
    QString shown;
    modal->Once(QStringLiteral("TF_Khgl_Modi"), [&shown](QDialog& d) {
        auto& dialog = static_cast<TPartyDialog&>(d);
        shown = dialog.tName->text() + QLatin1Char('/') + dialog.comType->currentText();
        return QDialog::Rejected;
    });
    w.RzPanelGhs->btnModi->click();
    EXPECT_EQ(shown, QStringLiteral("三级客户/三级"));
    EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join(QLatin1Char('|')).toStdString();
    w.reject();
}

// 添加新商品(&W) of the gift picker's list menu (beside 选中此商品(&V)) opens the
// sales goods add window, whose new code comes back in HandOverValue and
// becomes a gift line.
TEST_F(TSalesContextTest, NewGoodsFromTheGiftPickersMenuBecomeAGiftLine)
{
    RegisterGoodsForms();
    TF_Spxs& w = Window();
    modal->Once(QStringLiteral("TF_Cgjh_Goods_Add"), [](QDialog& d) {
        Comm::HandOverValue = QStringLiteral("20010003"); // what the window's save leaves
        d.accept();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Sele2"), [](QDialog& d) {
        PressKey(&d, Qt::Key_F5);
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [](QDialog& d) {
        auto& picker = static_cast<TDocumentPicker&>(d);
        QStringList items;
        for (const QAction* item : picker.goodsMenu->actions())
            items << item->text();
        EXPECT_EQ(items, (QStringList{QStringLiteral("选中此商品(&V)"), QStringLiteral("添加新商品(&W)")}));
        picker.goodsMenu->actions().at(1)->trigger();
        picker.btnOK->click();
        return d.result();
    });
    w.btnZpAdd->click();
    EXPECT_EQ(Text(QStringLiteral("select g_sn||'/'||ls_dj||'/'||ls_sl||'/'||t_zp from jxc_lsxssp where gl_djh=?"),
                   {w.DocNo()}),
              QStringLiteral("20010003/0/1/(赠品)"));
    prompt->Answer(TAnswer::No);
    w.reject();
}

} // namespace

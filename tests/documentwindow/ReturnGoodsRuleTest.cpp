#include "BooksFixture.h"
#include "MeanwhilePrompt.h"
#include "RaceChild.h"
#include "StatementPlans.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/PeriodClose.h"
#include "documents/DocumentBook.h"
#include "documents/PartyGoodsRule.h"
#include "documentwindow/DocumentHeaderDialog.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentWindow.h"
#include "documentwindow/GoodsPicker.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/WindowRegistry.h"
#include "purchasing/PurchaseKinds.h"
#include "sales/SalesReturnKind.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Another clerk's program deletes a pending return ("deletepending CT|XT <number>")
// or closes the books up to a day ("closeperiod <day>").
const bool kDeletePendingCommand = AddRaceCommand(QStringLiteral("deletepending"), [](const QStringList& c) {
    return c.size() == 3
        && DeletePending(c[1] == QLatin1String("CT") ? PurchaseReturnKind() : SalesReturnKind(), c[2]);
});
const bool kClosePeriodCommand = AddRaceCommand(QStringLiteral("closeperiod"), [](const QStringList& c) {
    return c.size() == 2 && ClosePeriod(c[1], TodayText()).isEmpty();
});

// The owner's "only returns of the party's goods" on both returns. 华通
// supplied 电机 and 垫圈, 精工 螺栓; 东方 bought 电机 and 垫圈, 远航 螺栓;
// nobody ever bought or sold 扳手.
class TReturnGoodsRuleTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AppPaths::PopulateHome();
        RegisterProgramForms();
        ExecSqlText(QStringLiteral("update jxc_ghsxx set ghs_name='华通' where ghs_sn='100001'"));
        AddSupplier(QStringLiteral("100002"), QStringLiteral("精工"));
        ExecSqlText(QStringLiteral("update jxc_khxx set kh_name='东方' where kh_sn='100001'"));
        AddCustomer(QStringLiteral("100002"), QStringLiteral("远航"));
        for (const auto& [sn, name, barcode] : {std::tuple{"G1", "电机", "30000001"}, std::tuple{"G2", "垫圈", "30000002"},
                                                std::tuple{"K1", "螺栓", "30000003"}, std::tuple{"N1", "扳手", "30000004"}}) {
            AddGoods(QLatin1String(sn), QString::fromUtf8(name));
            ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_sj=30,g_jy=0 where g_sn=?"),
                        {QLatin1String(barcode), QLatin1String(sn)});
        }
        Receipt({QStringLiteral("2026-01-02"), QStringLiteral("100001"), {}, {{"G1", 10, 50}, {"G2", 20, 2}}});
        Receipt({QStringLiteral("2026-01-02"), QStringLiteral("100001"), QStringLiteral("100002"), {{"K1", 10, 20}}});
        Sale({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{"G1", 2, 80}, {"G2", 5, 4}}});
        Sale({QStringLiteral("2026-01-03"), QStringLiteral("100001"), QStringLiteral("100002"), {{"K1", 2, 25}}});
        Comm::Param_cs_tmzdsc = QStringLiteral("1"); // a double click adds the goods
        Comm::Param_cs_shdj = QStringLiteral("0");
        Comm::ShowCostPrice = true;
        Comm::ShowSalePrice = true;
        Comm::MenuOpenFlag = QStringLiteral("0");
    }
    void TearDown() override
    {
        ExpectSoundBooks();
        TBooksFixture::TearDown();
    }

    // One return kind as its windows show it.
    struct TSide {
        const char* window;
        const char* picker;
        const char* headerDialog;
        const char* checkDialog;
        const char* prefix;
        QString* onlyPartyGoods; // cs_ct, cs_xt
        const char* header;
        const char* partyColumn;
        const char* party; // 100001
        const char* otherParty; // 100002
        // 电机 refused to the other party; 螺栓 to the first.
        const char* motorRefused;
        const char* boltRefused;
    };
    static const TSide kPurchase, kSales;

    static TDocumentWindow& ReturnWindow(const TSide& side)
    {
        auto* w = static_cast<TDocumentWindow*>(FormByClass(QLatin1String(side.window)));
        ActivateForm(*w);
        return *w;
    }
    // The goods through the return's picker, as a clerk double-clicks them.
    void Pick(const TSide& side, TDocumentWindow& w, const QStringList& goods)
    {
        modal->Once(QLatin1String(side.picker), [&goods](QDialog& d) {
            auto& picker = static_cast<TGoodsPicker&>(d);
            TQuery& list = picker.Goods();
            for (int row = 0; row < list.RecordCount(); ++row)
                if (goods.contains(list.CellText(row, list.FieldIndex(QStringLiteral("g_sn")))))
                    DoubleClickRow(*picker.cxGridView, row);
            picker.btnOK->click();
            return d.result();
        });
        w.btnAddOld->click();
    }
    // F5 in the window, its question answered Yes.
    void SaveWithF5(TDocumentWindow& w)
    {
        prompt->Answer(TAnswer::Yes);
        PressKey(w.tnote, Qt::Key_F5);
    }
    std::string PartyOf(const TSide& side, const QString& number)
    {
        return Text(QStringLiteral("select %1 from %2 where gl_djh=?")
                        .arg(QLatin1String(side.partyColumn), QLatin1String(side.header)),
                    {number})
            .toStdString();
    }
    std::string StatusOf(const TSide& side, const QString& number)
    {
        return Text(QStringLiteral("select group_concat(th_status) from %1 where gl_djh=?").arg(QLatin1String(side.header)),
                    {number})
            .toStdString();
    }
    // What a posting moves: the stock of every goods, the stock value, both parties' balances.
    std::string Books()
    {
        const QString stock = Text(QStringLiteral("select group_concat(g_sn||' '||g_kc,', ') from (select g_sn,g_kc "
                                                  "from jxc_goods order by g_sn)"));
        return QString(stock
                       + QStringLiteral(" | %1 | %2 %3 | %4 %5")
                      .arg(StockValue())
                      .arg(SupplierBalance())
                      .arg(SupplierBalance(QStringLiteral("100002")))
                      .arg(CustomerBalance())
                      .arg(CustomerBalance(QStringLiteral("100002"))))
            .toStdString();
    }
    // The texts shown since the prompt was last cleared, "|" between them.
    std::string Shown() { return prompt->Texts().join(QLatin1Char('|')).toStdString(); }
    // Scans the barcodes into the return, one Enter each.
    static void Scan(TDocumentWindow& w, const QStringList& codes)
    {
        QLineEdit* barcode = w.RzPanel_Tm->tSptm;
        for (const QString& code : codes) {
            TypeText(barcode, code);
            PressKey(barcode, Qt::Key_Return);
        }
    }
    // Another clerk's program on the same set, answering "ok" to what it is sent.
    TRaceChild& OtherClerk()
    {
        if (!otherClerk)
            otherClerk = std::make_unique<TRaceChild>(HomeDir());
        EXPECT_TRUE(otherClerk->Started());
        return *otherClerk;
    }
    void OtherClerkDoes(const QString& command)
    {
        OtherClerk().Send(command);
        EXPECT_EQ(otherClerk->Answer().toStdString(), "ok") << command.toStdString();
    }
    std::unique_ptr<TRaceChild> otherClerk;
    // The newest pending return of the side.
    QString PendingNumber(const TSide& side)
    {
        return Text(QStringLiteral("select gl_djh from %1 where th_status=0 order by id desc limit 1")
                        .arg(QLatin1String(side.header)));
    }
};

const TReturnGoodsRuleTest::TSide TReturnGoodsRuleTest::kPurchase{
    "TF_Cgth", "TF_Cgth_Add", "TF_ModiDateJh", "TF_Cgth_Check", "CT", &Comm::Param_cs_ct, "jxc_thd", "ghs_sn", "华通", "精工",
    "商品‘电机’不是供货商‘精工’供应的商品，\r\n\r\n采购退货时只能退该供货商供应的商品！",
    "商品‘螺栓’不是供货商‘华通’供应的商品，\r\n\r\n采购退货时只能退该供货商供应的商品！"};
const TReturnGoodsRuleTest::TSide TReturnGoodsRuleTest::kSales{
    "TF_Xsth", "TF_Xsth_Add", "TF_ModiDateXs", "TF_Xsth_Check", "XT", &Comm::Param_cs_xt, "jxc_xsthd", "kh_sn", "东方", "远航",
    "商品‘电机’没有向客户‘远航’销售过，\r\n\r\n销售退货时只能退向该客户销售过的商品！",
    "商品‘螺栓’没有向客户‘东方’销售过，\r\n\r\n销售退货时只能退向该客户销售过的商品！"};

// A scanned goods the customer never bought, from another customer or from
// nobody, adds no line and is named with the customer while the owner says
// so; the customer's own goods, and every goods with the setting off, are
// taken back and posted.
TEST_F(TReturnGoodsRuleTest, TheBarcodeEntryAddsOnlyGoodsTheCustomerBought)
{
    const struct {
        const char* onlySold;
        const char* code;
        const char* goods;
        const char* refusal;
    } cases[] = {
        {"1", "30000003", "K1", kSales.boltRefused}, // bought by 远航
        {"1", "30000004", "N1", "商品‘扳手’没有向客户‘东方’销售过，\r\n\r\n销售退货时只能退向该客户销售过的商品！"},
        {"", "30000003", "K1", kSales.boltRefused}, // an empty switch is on, as the picker reads it
        {"1", "30000001", "G1", ""},
        {"0", "30000003", "K1", ""},
        {"0", "30000004", "N1", ""},
    };
    Comm::Param_cs_shdj = QStringLiteral("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " cs_xt " + c.onlySold);
        Comm::Param_cs_xt = QLatin1String(c.onlySold);
        TDocumentWindow& w = ReturnWindow(kSales);
        const std::string before = Books();
        const double stock = GoodsQty(QLatin1String(c.goods));
        prompt->Clear();
        QLineEdit* barcode = w.RzPanel_Tm->tSptm;
        TypeText(barcode, QLatin1String(c.code));
        PressKey(barcode, Qt::Key_Return);
        if (*c.refusal) {
            EXPECT_EQ(Shown(), c.refusal);
            EXPECT_EQ(w.EntryLineCount(), 0);
            EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_xsthsp")), 0);
            EXPECT_EQ(Books(), before);
            continue;
        }
        ASSERT_EQ(w.EntryLineCount(), 1);
        const QString number = w.DocNo();
        SaveWithF5(w);
        EXPECT_EQ(StatusOf(kSales, number), "1");
        EXPECT_EQ(GoodsQty(QLatin1String(c.goods)), stock + 1);
    }
}

// The header change refuses to move a pending return to a party who never
// took one of its goods, naming it, and changes nothing; moved there while
// the setting was off, the return cannot be approved with it on, by the
// approval of all nor by the approval dialog, and the books stay as they were.
TEST_F(TReturnGoodsRuleTest, AReturnMovedToAPartyWithoutItsGoodsIsRefusedThereAndAtApproval)
{
    for (const TSide* side : {&kPurchase, &kSales}) {
        SCOPED_TRACE(side->window);
        *side->onlyPartyGoods = QStringLiteral("1");
        TDocumentWindow& w = ReturnWindow(*side);
        Pick(*side, w, {QStringLiteral("G1")});
        SaveWithF5(w);
        const QString number = PendingNumber(*side);
        ASSERT_FALSE(number.isEmpty());
        w.cxPage->setCurrentIndex(1);
        const auto moveTo = [&](const char* party, bool refused) {
            modal->Once(QLatin1String(side->headerDialog), [&](QDialog& d) {
                auto& dialog = static_cast<TDocumentHeaderDialog&>(d);
                dialog.comGhs->setCurrentIndex(dialog.comGhs->findText(QString::fromUtf8(party)));
                prompt->Clear();
                PressKey(dialog.comGhs, Qt::Key_F5);
                if (refused) {
                    EXPECT_EQ(Shown(), side->motorRefused);
                    EXPECT_NE(d.result(), QDialog::Accepted) << "the dialog stays open to choose again";
                    d.reject();
                }
                return d.result();
            });
            w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number});
            w.pendingTab->btn_Date->click();
        };
        moveTo(side->otherParty, true);
        EXPECT_EQ(PartyOf(*side, number), "100001");

        *side->onlyPartyGoods = QStringLiteral("0");
        moveTo(side->otherParty, false);
        ASSERT_EQ(PartyOf(*side, number), "100002");
        *side->onlyPartyGoods = QStringLiteral("1");
        const std::string books = Books();
        prompt->Clear();
        prompt->Answer(TAnswer::Yes); // approve everything listed
        w.pendingTab->btnCheckAll->click();
        EXPECT_EQ(prompt->LastText().toStdString(), side->motorRefused);
        modal->Once(QLatin1String(side->checkDialog), [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return d.result();
        });
        w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number});
        prompt->Clear();
        w.pendingTab->ApproveOne();
        EXPECT_EQ(Shown(), side->motorRefused);
        EXPECT_EQ(StatusOf(*side, number), "0");
        EXPECT_EQ(Books(), books);

        // Back with the party who took the goods, it goes through.
        moveTo(side->party, false);
        w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number});
        EXPECT_TRUE(w.checkDj(number));
        EXPECT_EQ(StatusOf(*side, number), "1");
        EXPECT_NE(Books(), books);
    }
}

// A return holding a goods its party never took (entered while the setting
// was off) is refused at the save with the setting on, nothing written; saved
// while off and approved while on, the approval refuses it and leaves it
// pending; with the setting off again it posts.
TEST_F(TReturnGoodsRuleTest, TheSaveAndTheApprovalRefuseAReturnEnteredWhileTheSettingWasOff)
{
    for (const TSide* side : {&kPurchase, &kSales}) {
        SCOPED_TRACE(side->window);
        *side->onlyPartyGoods = QStringLiteral("0");
        TDocumentWindow& w = ReturnWindow(*side);
        Pick(*side, w, {QStringLiteral("G1"), QStringLiteral("K1")});
        ASSERT_EQ(w.EntryLineCount(), 2);
        const std::string books = Books();

        *side->onlyPartyGoods = QStringLiteral("1");
        prompt->Clear();
        PressKey(w.tnote, Qt::Key_F5);
        EXPECT_EQ(Shown(), side->boltRefused) << "refused before the question";
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1").arg(QLatin1String(side->header))), 0);
        EXPECT_EQ(w.EntryLineCount(), 2);

        *side->onlyPartyGoods = QStringLiteral("0");
        SaveWithF5(w);
        const QString number = PendingNumber(*side);
        ASSERT_FALSE(number.isEmpty());
        *side->onlyPartyGoods = QStringLiteral("1");
        prompt->Clear();
        EXPECT_FALSE(w.checkDj(number));
        EXPECT_EQ(Shown(), side->boltRefused);
        EXPECT_EQ(StatusOf(*side, number), "0");
        EXPECT_EQ(Books(), books);

        *side->onlyPartyGoods = QStringLiteral("0");
        EXPECT_TRUE(w.checkDj(number));
        EXPECT_EQ(StatusOf(*side, number), "1");
    }
}

// Whatever the picker offers with the setting on is saved and posted at
// once: the picker lists less than the rule lets in, never more.
TEST_F(TReturnGoodsRuleTest, WhatThePickerOffersIsSavedAndPosted)
{
    Comm::Param_cs_shdj = QStringLiteral("1");
    for (const TSide* side : {&kPurchase, &kSales}) {
        SCOPED_TRACE(side->window);
        *side->onlyPartyGoods = QStringLiteral("1");
        TDocumentWindow& w = ReturnWindow(*side);
        QStringList offered;
        modal->Once(QLatin1String(side->picker), [&offered](QDialog& d) {
            auto& picker = static_cast<TGoodsPicker&>(d);
            TQuery& list = picker.Goods();
            for (int row = 0; row < list.RecordCount(); ++row) {
                offered << list.CellText(row, list.FieldIndex(QStringLiteral("g_sn")));
                DoubleClickRow(*picker.cxGridView, row);
            }
            picker.btnOK->click();
            return d.result();
        });
        w.btnAddOld->click();
        offered.sort();
        EXPECT_EQ(offered.join(QLatin1Char(',')).toStdString(), "G1,G2");
        prompt->Clear();
        SaveWithF5(w);
        EXPECT_EQ(prompt->Shown().size(), 1) << "only the save's question";
        EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where th_status=1").arg(QLatin1String(side->header))), 1);
    }
}

// The book-keeping asks the rule inside its own transactions, so that a
// change another clerk made after the window's check is caught: the save,
// the header change and an approval whose party moved while its shortage
// question was on screen write nothing.
TEST_F(TReturnGoodsRuleTest, TheBooksAskTheRuleInsideTheirTransactions)
{
    Comm::Param_cs_ct = QStringLiteral("1");
    TDocumentWindow& w = ReturnWindow(kPurchase);
    const TDocumentKind& kind = w.Kind();
    const QString draft = w.DocNo();
    InsertLine(kind, {draft, QStringLiteral("K1"), 20, 1, 20});
    TDraftHeader h{draft, QStringLiteral("2026-01-05"), QStringLiteral("100001"), QStringLiteral("100001"),
                   QStringLiteral("100001"), QString(), 20, 20, 1};
    try {
        SaveDraft(kind, h);
        ADD_FAILURE() << "saved";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Message().toStdString(), kPurchase.boltRefused);
    }
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_thd")), 0);

    // 20 电机 to 华通, more than the 8 in stock: the approval asks first.
    ExecSqlText(QStringLiteral("update jxc_thsp set g_sn='G1',th_sl=20,th_zje=1000,th_dj=50 where gl_djh=?"), {draft});
    h.due = h.paid = 1000;
    const QString number = SaveDraft(kind, h);
    THeaderChange change{number, number, QStringLiteral("2026-01-05"), false, QStringLiteral("100002"),
                         QStringLiteral("100001"), QStringLiteral("100001")};
    EXPECT_TRUE(ChangeHeader(kind, change).isEmpty());
    EXPECT_EQ(PartyOf(kPurchase, number), "100001");

    const std::string books = Books();
    TMeanwhilePrompt another([&number] {
        ExecSqlText(QStringLiteral("update jxc_thd set ghs_sn='100002' where gl_djh=?"), {number});
    });
    EXPECT_FALSE(ApproveDocument(kind, number));
    EXPECT_EQ(another.notices.join(QLatin1Char('|')).toStdString(), kPurchase.motorRefused);
    EXPECT_EQ(StatusOf(kPurchase, number), "0");
    EXPECT_EQ(Books(), books);
}

// A save refused inside its transaction, by what another clerk's program
// changed while the save's question was on screen, leaves the window ready:
// the clerk puts the return right and F5 saves it. Here the sale a scanned
// goods came from is withdrawn meanwhile.
TEST_F(TReturnGoodsRuleTest, ASaveRefusedBecauseTheSaleWasWithdrawnMeanwhileSavesOnceTheLineIsGone)
{
    const QString boltSale = Sale({QStringLiteral("2026-01-04"), QStringLiteral("100001"), {}, {{"K1", 1, 25}}});
    Comm::Param_cs_xt = QStringLiteral("1");
    TDocumentWindow& w = ReturnWindow(kSales);
    Scan(w, {QStringLiteral("30000003"), QStringLiteral("30000001")}); // 螺栓, 电机
    ASSERT_EQ(w.EntryLineCount(), 2);
    OtherClerk();
    {
        TMeanwhilePrompt clerk([&] { OtherClerkDoes(QStringLiteral("withdraw XS ") + boltSale); });
        PressKey(w.tnote, Qt::Key_F5);
        EXPECT_EQ(clerk.notices.join(QLatin1Char('|')).toStdString(), kSales.boltRefused);
    }
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_xsthd")), 0);
    ASSERT_EQ(w.EntryLineCount(), 2) << "nothing typed is lost";

    w.EntryQuery().Locate(QStringLiteral("g_sn"), {QStringLiteral("K1")});
    prompt->Answer(TAnswer::Yes);
    w.btnDel->click();
    ASSERT_EQ(w.EntryLineCount(), 1);
    const QString number = w.DocNo();
    SaveWithF5(w);
    EXPECT_EQ(StatusOf(kSales, number), "0");
    EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn) from jxc_xsthsp where gl_djh=?"), {number}), "G1");
    EXPECT_TRUE(w.btnOK->isEnabled());
}

// The same when another clerk closes the books up to the return's date while
// the question is on screen: the clerk dates the return a day later and F5
// saves it.
TEST_F(TReturnGoodsRuleTest, ASaveRefusedBecauseThePeriodWasClosedMeanwhileSavesUnderALaterDate)
{
    Comm::Param_cs_ct = QStringLiteral("0");
    TDocumentWindow& w = ReturnWindow(kPurchase);
    const auto dateTo = [&w](const QDate& day) {
        w.dateCg->setDate(day);
        emit w.dateCg->Exited();
    };
    dateTo(QDate(2026, 6, 1));
    Pick(kPurchase, w, {QStringLiteral("G1")});
    ASSERT_EQ(w.EntryLineCount(), 1);
    OtherClerk();
    {
        TMeanwhilePrompt clerk([&] { OtherClerkDoes(QStringLiteral("closeperiod 2026-06-01")); });
        PressKey(w.tnote, Qt::Key_F5);
        EXPECT_EQ(clerk.notices.join(QLatin1Char('|')).toStdString(),
                  "数据已经结算到2026-06-01，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！");
    }
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_thd")), 0);
    ASSERT_EQ(w.EntryLineCount(), 1);

    dateTo(QDate(2026, 6, 2));
    const QString number = w.DocNo();
    SaveWithF5(w);
    EXPECT_EQ(StatusOf(kPurchase, number), "0");
    EXPECT_EQ(Text(QStringLiteral("select th_thrq from jxc_thd where gl_djh=?"), {number}), "2026-06-02");
}

// An approval of a return another clerk's program deleted while the clerk was
// approving it says so by its number and posts nothing, by the approval
// dialog (which closes as cancelled, not as approved) and by 审核数据; the
// pending list then no longer shows it.
TEST_F(TReturnGoodsRuleTest, AnApprovalOfAReturnDeletedMeanwhileSaysItIsGone)
{
    enum class TWay { Dialog, ApproveAll };
    for (const TSide* side : {&kPurchase, &kSales})
        for (const TWay way : {TWay::Dialog, TWay::ApproveAll}) {
            SCOPED_TRACE(std::string(side->window) + (way == TWay::Dialog ? " dialog" : " approve all"));
            *side->onlyPartyGoods = QStringLiteral("0");
            TDocumentWindow& w = ReturnWindow(*side);
            Pick(*side, w, {QStringLiteral("G1")});
            SaveWithF5(w);
            const QString number = PendingNumber(*side);
            ASSERT_FALSE(number.isEmpty());
            const std::string books = Books();
            w.cxPage->setCurrentIndex(1);
            ASSERT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
            const auto deleteElsewhere = [&] {
                OtherClerkDoes(QStringLiteral("deletepending %1 %2").arg(QLatin1String(side->prefix), number));
            };
            const std::string gone = QString("单据" + number + "不存在，不能审核！").toStdString();
            if (way == TWay::Dialog) {
                int result = -1;
                modal->Once(QLatin1String(side->checkDialog), [&](QDialog& d) {
                    deleteElsewhere();
                    prompt->Clear();
                    d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                    EXPECT_EQ(Shown(), gone);
                    result = d.result();
                    return d.result();
                });
                w.pendingTab->ApproveOne();
                EXPECT_EQ(result, QDialog::Rejected);
            } else {
                TMeanwhilePrompt clerk(deleteElsewhere);
                w.pendingTab->btnCheckAll->click();
                EXPECT_EQ(clerk.notices.join(QLatin1Char('|')).toStdString(), gone);
            }
            EXPECT_EQ(Num(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(QLatin1String(side->header)),
                          {number}),
                      0);
            EXPECT_EQ(Books(), books);
            EXPECT_FALSE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
            w.cxPage->setCurrentIndex(0);
        }
}

// The rule reads the party's history alone, however many documents of
// others the books hold: its checks find the party's headers through their
// party index and their lines by number, and read no table whole, so that a
// check inside a save or an approval costs the write lock a look-up.
TEST_F(TReturnGoodsRuleTest, TheRuleReadsThePartysHistoryThroughIndexesAlone)
{
    Comm::Param_cs_ct = Comm::Param_cs_xt = QStringLiteral("1");
    for (const TDocumentKind* kind : {&PurchaseReturnKind(), &SalesReturnKind()}) {
        SCOPED_TRACE(kind->lines.toStdString());
        const TDocumentKind& source = *kind->returnOf;
        InsertLine(*kind, {QStringLiteral("R1"), QStringLiteral("G1"), 10, 1, 10});
        InsertLine(*kind, {QStringLiteral("R1"), QStringLiteral("N1"), 10, 1, 10});
        QString refusals;
        const QStringList plans = StatementPlans({source.lines}, [&] {
            refusals = DocumentGoodsRefusal(*kind, QStringLiteral("R1"), QStringLiteral("100001"), true) + QLatin1Char('|')
                + PartyGoodsRefusal(*kind, QStringLiteral("100001"), QStringLiteral("G1"));
        });
        EXPECT_TRUE(refusals.contains(QStringLiteral("扳手")) && refusals.endsWith(QLatin1Char('|')))
            << refusals.toStdString();
        ASSERT_EQ(plans.size(), 2);
        const QString byParty = QStringLiteral("SEARCH y USING INDEX ix_%1_%2").arg(source.header, source.party->sn);
        const QString byNumber = QStringLiteral("SEARCH x USING INDEX ix_%1_gl_djh").arg(source.lines);
        for (const QString& plan : plans) {
            EXPECT_FALSE(plan.contains(QStringLiteral("SCAN "))) << plan.toStdString();
            EXPECT_TRUE(plan.contains(byParty) && plan.contains(byNumber)) << plan.toStdString();
        }
    }
}

} // namespace

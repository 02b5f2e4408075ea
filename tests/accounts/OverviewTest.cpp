/*
 * Follows what customers owe through the overview, its recalculation and the period close, with
 * today pinned to 2021-03-10. Doc and CreditSale write and approve documents through the data
 * layer, the tests then drive the window's own widgets, and Rows flattens a grid into one string
 * so that expected balances read as a line. Answers to questions and scripts for dialogs are
 * queued in prompt and modal before the click that raises them, because the click returns only
 * when the dialogs are done. The close tests also pin the window's clock, which dates the backup's
 * file name, and then check the file, the history and the carried balances.
 */
#include "AccountsFixture.h"
#include "ShotDir.h"
#include "TestHome.h"
#include "TypedSetNames.h"
#include "accounts/TF_Nzjs.h"
#include "accounts/TF_Yfkgl.h"
#include "accounts/TF_Yskgl.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/PromptScript.h"
#include "kit/Screenshot.h"
#include "querywindow/PartyPickerPanel.h"
#include "sheet/XlsxReader.h"
#include <QColor>
#include <QComboBox>
#include <QTableView>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace {

QPushButton* Btn(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }

// Customer 王五 seen on 2021-03-10 (本月): a YS of 1200 on 02-15 by H1, a sale
// on credit of 300 on 03-05 by H2, a collection of 500 on 03-08 by H1.
class OverviewTest : public TAccountsFixture {
protected:
    void SetUp() override
    {
        TAccountsFixture::SetUp();
        TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 10); });
        // H1 is user 100002 and H2 user 100003. The customer's number is 100002 as well, but in
        // another table, so the party and handler arguments of Doc are easily swapped without an
        // error showing.
        ExecSqlText("insert into jxc_user (u_sn,u_name,u_jy,u_cg,u_xs,u_kc) values ('100002','H1',0,1,1,1),"
                    "('100003','H2',0,1,1,1)");
        AddGoods("G1", "大米");
    }
    void TearDown() override
    {
        // Both sources are static and would outlive the test. One test's clock even captures a
        // local variable by reference, which must not be called once that test has returned.
        TDateRangeBar::SetTodaySource({});
        TF_Nzjs::SetClock({});
        TAccountsFixture::TearDown();
    }

    // Saves and approves a party document and returns its number. The draft goes in without a
    // number and SavePartyDoc fills it in, so saving must come before posting; both return an
    // empty text on success. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    QString Doc(const QString& prefix, const QString& party, const QString& date, double amount,
                const QString& handler = "100001")
    {
        TPartyDocDraft d{prefix, {}, date, party, handler, amount, 0, {}};
        EXPECT_EQ(SavePartyDoc(d), "");
        EXPECT_EQ(PostPartyDoc(d.number), "");
        return d.number;
    }
    QString CreditSale(const QString& date, double amount, const QString& handler)
    {
        const QString no = WriteSale({date, "100001", kCustomer, {{"G1", 1, amount}}, -1, 0});
        // The handler is changed before the approval, so that whatever approving writes can
        // already take the right one; WriteSale itself was given user 100001.
        ExecSqlText("update jxc_lsxsd set u_sn=? where gl_djh=?", {handler, no});
        EXPECT_TRUE(ApproveSales(no));
        return no;
    }
    // The February document lies before the month shown, so it appears only within the opening
    // balance. The numbers of the other two are kept for the tests to find their rows by.
    void March()
    {
        Doc("YS", kCustomer, "2021-02-15", 1200, "100002");
        sale = CreditSale("2021-03-05", 300, "100003");
        collection = Doc("SK", kCustomer, "2021-03-08", 500, "100002");
    }
    // Joins the fields with '/' and the rows with '|', so an empty last field leaves a trailing
    // slash, as in 1200/ for an opening row without handler. An unopened query and an empty one
    // both give an empty string. The walk leaves the query's cursor past the last row, so a caller
    // that needs a current row must Locate it afterwards.
    static QString Rows(const TDataGrid& grid, const QStringList& fields)
    {
        QStringList rows;
        TQuery& q = grid.Query();
        if (!q.Active())
            return {};
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells << q.FieldByName(f).AsString();
            rows << cells.join('/');
        }
        return rows.join('|');
    }
    void ChooseHandler(TF_Yskgl& w, const QString& name)
    {
        w.comUser->setCurrentIndex(w.comUser->findText(name));
        w.Search();
    }
    QString sale, collection;
};

TEST_F(OverviewTest, DetailAndSummaryByHandler)
{
    March();
    TF_Yskgl& w = Open(F_Yskgl);
    EXPECT_EQ(w.dates->Range().from, QDate(2021, 3, 1));
    const QStringList detail{"k_rq", "k_djtxt", "k_qcje", "k_yfje", "k_sfje", "k_ljje", "u_name"};
    // The last amount runs on from row to row: 1200 brought forward, plus the sale of 300 is 1500,
    // less the collection of 500 is 1000.
    EXPECT_EQ(Rows(*w.grid, detail), "2021-03-01/期初应收/1200/0/0/1200/|2021-03-05/商品销售单/0/300/0/1500/H2|"
                                     "2021-03-08/收款/0/0/500/1000/H1");
    EXPECT_EQ(w.grid->FooterText("k_ghskh"), "记录数：3");
    const auto closingColour = [](const TDataGrid& g, int row, const char* field) {
        const QAbstractItemModel* m = g.findChild<QTableView*>()->model();
        return m->index(row, g.ColumnIndex(field)).data(Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(closingColour(*w.grid, 0, "k_ljje"), QColor(Qt::red)) << "a closing balance not 0 in red";
    EXPECT_FALSE(closingColour(*w.grid, 0, "k_qcje").isValid());
    for (const auto& [field, sum] : {std::pair{"k_qcje", "1,200.00"}, {"k_yfje", "300.00"}, {"k_sfje", "500.00"}})
        EXPECT_TRUE(w.grid->FooterText(field).contains(sum)) << field << w.grid->FooterText(field).toStdString();

    // The sale's goods lines; the collection and the opening row have none.
    ASSERT_TRUE(w.Query().Locate("gl_djh", {sale}));
    // Locate only moves the cursor; this call loads the goods lines of the row it stands on, so
    // the two belong together in this order.
    w.setDjxxList();
    EXPECT_EQ(Rows(*w.cxGrid3, {"g_sn", "gl_sl", "gl_zje"}), "G1/1/300");
    EXPECT_EQ(w.ghsname->text(), sale + "  王五");
    // Its document view prints the sale through the sales template.
    Comm::Template_spxs = "spxs.fr3";
    Comm::Param_cs_cs010 = "0";
    Btn(w, "btn_ChaKan")->click();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].join('|').contains(sale)) << previews[0].join('|').toStdString();
    for (const QString& none : {collection, QString()}) {
        ASSERT_TRUE(w.Query().Locate("gl_djh", {none}));
        w.setDjxxList();
        EXPECT_EQ(Rows(*w.cxGrid3, {"g_sn"}), "");
    }

    const QStringList summary{"k_ghskh", "qcje", "yfje", "sfje", "wfje"};
    w.rHzb->click();
    // Opening plus owed less settled gives closing: 1200 + 300 - 500 = 1000. A handler narrows the
    // opening too: H1 keeps 1200 - 500 = 700 and H2 has 0 + 300 = 300, which together make the
    // 1000 again.
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/1200/300/500/1000");
    ChooseHandler(w, "H1");
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/1200/0/500/700");
    ChooseHandler(w, "H2");
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/0/300/0/300");
    w.rMxb->click();
    ChooseHandler(w, "H1");
    EXPECT_EQ(Rows(*w.grid, {"gl_djh"}), collection) << "no opening row with a handler";
}

TEST_F(OverviewTest, AllCustomersZeroBalancesAndTheTypedName)
{
    // 赵六 owes 80 from January and has no movement in March, so only the box for all customers
    // brings that row in. 孙七 owes 50 and pays 50 within March, so the row is there from the start
    // and goes when zero balances are hidden.
    March();
    AddCustomer("100003", "赵六");
    AddCustomer("100004", "孙七");
    Doc("YS", "100003", "2021-01-20", 80);
    Doc("YS", "100004", "2021-03-02", 50);
    Doc("SK", "100004", "2021-03-03", 50);
    TF_Yskgl& w = Open(F_Yskgl);
    w.rHzb->click();
    const QStringList summary{"k_ghskh", "qcje", "yfje", "sfje", "wfje"};
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/1200/300/500/1000|100004/0/50/50/0");
    w.chkAll->click();
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/1200/300/500/1000|100003/80/0/0/80|100004/0/50/50/0");
    w.chkZero->click();
    EXPECT_EQ(Rows(*w.cxGrid2, summary), kCustomer + "/1200/300/500/1000|100003/80/0/0/80");
    modal->AnswerFile(HomeDir() + "/yskgl.xlsx");
    Btn(w, "btn_Export")->click();
    EXPECT_EQ(ReadXlsx(HomeDir() + "/yskgl.xlsx").rows.size(), 2) << "the summary shown is exported";
    // A typed name never picked finds nothing; emptied, every customer again.
    w.tGhsName->setText("赵");
    w.Search();
    EXPECT_EQ(Rows(*w.cxGrid2, summary), "");
    w.tGhsName->clear();
    w.Search();
    // Two and not three, because both boxes are still ticked and 孙七 closes at zero.
    EXPECT_EQ(w.cxGrid2->Query().RecordCount(), 2);
}

TEST_F(OverviewTest, RecalculationFromTheStartDateOfTheOverview)
{
    Doc("YS", kCustomer, "2021-01-05", 100);
    CreditSale("2021-02-10", 300, "100001");
    Doc("SK", kCustomer, "2021-03-02", 150);
    // Wipes the running balances of the ledger and the customer's own balance, so that a figure
    // found afterwards can only come from the recalculation.
    const auto zero = [this] {
        ExecSqlText("update jxc_ysyfk set k_ljje=0");
        ExecSqlText("update jxc_khxx set kh_lwje=0");
    };
    const auto balances = [this]() -> QString {
        return Text("select group_concat(k_ljje,',') from (select k_ljje from jxc_ysyfk order by k_rq,id)") + "/"
            + Text("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer});
    };
    TF_Yskgl& w = Open(F_Yskgl);
    // Registered once for all three rounds below. The save button raises its question while this
    // script is still running, so the prompt's answer has to be queued before the overview's
    // button is clicked.
    modal->On("TF_Yskgl_Js", [](QDialog& d) {
        Btn(d, "btnSave")->click();
        return d.result();
    });
    struct TCase {
        QDate from;
        TAnswer answer;
        const char* expected;
    };
    // Expected are the three running balances, then the customer's. From the beginning they are
    // 100, 100 + 300 = 400 and 400 - 150 = 250. From 2021-02-01 the January row is left at its
    // wiped 0 and the sum goes on from there: 300, then 150. Answering No leaves the zeros.
    for (const TCase& c : {TCase{QDate(2000, 1, 1), TAnswer::No, "0,0,0/0"},
                           TCase{QDate(2000, 1, 1), TAnswer::Yes, "100,400,250/250"},
                           TCase{QDate(2021, 2, 1), TAnswer::Yes, "0,300,150/150"}}) {
        zero();
        w.dates->SetRange({c.from, QDate(2021, 3, 10)});
        prompt->Answer(c.answer);
        Btn(w, "btn_Cxjs")->click();
        EXPECT_EQ(balances(), c.expected) << c.from.toString().toStdString();
        EXPECT_EQ(prompt->Shown().last().text, c.answer == TAnswer::Yes
                                                   ? "重新计算完成！"
                                                   : "重新计算可能会修改期末应付金额，\r\n\r\n并且不可恢复。现在是否重新计算？");
    }
    EXPECT_EQ(F_Yskgl_Js->ksrq->text(), "2021-02-01");
    EXPECT_EQ(F_Yskgl_Js->ghsname->text(), "所有客户");
    // A name typed but never picked: refused before the question, nothing changes.
    zero();
    w.tGhsName->setText("王");
    modal->On("TF_Yskgl_Js", [](QDialog& d) {
        Btn(d, "btnSave")->click();
        // The script ends the dialog itself, since the refused save is not expected to finish it.
        return QDialog::Rejected;
    });
    Btn(w, "btn_Cxjs")->click();
    EXPECT_EQ(prompt->LastText(), "请选择客户！");
    EXPECT_EQ(balances(), "0,0,0/0");
    ExpectNoPromptProblems();
}

// The period close from its window: the question names the pending
// documents, the backup is made and checked first, the history lists the
// close; a failed backup or close changes nothing and the button comes back.
// After a close dated later than today the overview's range reaches the
// closing day, whose carry-forward rows hold what is still owed.
TEST_F(OverviewTest, AfterACloseTheCarriedBalancesShow)
{
    Doc("YS", kCustomer, "2021-03-02", 1450);
    ASSERT_EQ(ClosePeriod("2021-03-31", "2021-03-10"), "");
    for (TPartyOverview* w : {static_cast<TPartyOverview*>(&Open(F_Yskgl)), static_cast<TPartyOverview*>(&Open(F_Yfkgl))}) {
        EXPECT_EQ(w->dates->Range(), TDateRange({QDate(2021, 3, 1), QDate(2021, 3, 31)})) << w->windowTitle().toStdString();
        w->reject();
    }
    TF_Yskgl& w = Open(F_Yskgl);
    // The document of 2021-03-02 is gone; its 1450 stands in one row dated on the closing day.
    EXPECT_EQ(Rows(*w.grid, {"k_rq", "k_ljje"}), "2021-03-31/1450");
}

TEST_F(OverviewTest, ThePeriodCloseWindowBacksUpClosesAndRefusesAgain)
{
    Comm::AccountSetName = "默认帐套";
    // Fixes the time stamp in the backup's name, 21_03_10_09_07_03, and the closing date first
    // offered, the last day of the year before.
    TF_Nzjs::SetClock([] { return QDateTime(QDate(2021, 3, 10), QTime(9, 7, 3)); });
    Doc("YS", kCustomer, "2020-11-02", 100);
    TPartyDocDraft pending{"SK", {}, "2020-12-20", kCustomer, "100001", 10, 0, {}};
    ASSERT_EQ(SavePartyDoc(pending), "");
    TF_Nzjs& w = Open(F_Nzjs);
    EXPECT_EQ(w.dateCg->Text(), "2020-12-31");
    EXPECT_EQ(w.ldate->text(), "将删除： 2020-12-31 及该日期之前的全部数据！");

    // A backup that fails stops the close before any change.
    SetDatabaseCopier([](const QString&, const QString&) { throw std::runtime_error("磁盘已满"); });
    prompt->Answer(TAnswer::Yes);
    w.btn_OK->click();
    SetDatabaseCopier({});
    EXPECT_TRUE(prompt->LastText().startsWith("备份失败，未进行数据结算：")) << prompt->LastText().toStdString();
    EXPECT_TRUE(w.btn_OK->isEnabled());
    EXPECT_EQ(Num("select count(*) from jxc_nj"), 0);

    // A close that fails after its backup changes nothing, keeps the copy and gives the button back.
    ExecSqlText("create trigger fail_close before delete on jxc_ysyfk_dj begin select raise(abort,'disk full'); end");
    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    w.btn_OK->click();
    EXPECT_TRUE(prompt->LastText().startsWith("数据结算失败，数据未作任何修改：disk full")) << prompt->LastText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(AppPaths::Home() + "默认帐套(数据结算)21_03_10_09_07_03.DAT")) << "the copy stays";
    EXPECT_TRUE(w.btn_OK->isEnabled());
    EXPECT_EQ(Num("select count(*) from jxc_nj"), 0);
    // The trigger aborts the close as it deletes documents, after the backup was made. The
    // approved and the pending document must both still be there, which shows that the close is
    // undone as a whole.
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj"), 2);
    ExecSqlText("drop trigger fail_close");

    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    w.btn_OK->click();
    // In the same second as the failed close's copy, of books changed since
    // (the trigger dropped): that copy stays, this one goes beside it.
    const QString backup = AppPaths::Home() + "默认帐套(数据结算)21_03_10_09_07_03(2).DAT";
    EXPECT_EQ(prompt->Texts(),
              QStringList({"数据结算前将备份数据库。\r\n\r\n结算日期【2020-12-31】及之前的所有数据将被删除。\r\n\r\n"
                           "其中有 1 张未审核的单据也将被删除：" + pending.number + "。\r\n\r\n您确定要进行数据结算吗！",
                           "备份成功！备份文件保存在：" + backup, "结算完成！"}));
    EXPECT_EQ(CheckRestoreCandidate(backup), "");
    EXPECT_EQ(w.cxGrid1->Query().RecordCount(), 14);
    EXPECT_EQ(w.cxGrid1->FooterText("nj_jsrq"), "记录数：14");
    // The history's nj_jsrq holds the day the close was run, not the closing date 2020-12-31.
    EXPECT_EQ(Text("select nj_jsrq from jxc_nj limit 1"), "2021-03-10");
    // One ledger row is left, dated on the closing day with the 100 still owed. The pending
    // collection of 10 was never approved, so it does not lower the balance.
    EXPECT_EQ(Text("select group_concat(k_rq||'/'||k_yfje) from jxc_ysyfk"), "2020-12-31/100");
    EXPECT_DOUBLE_EQ(CustomerBalance(kCustomer), 100);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("accounts") + "nzjs.png"));
    modal->AnswerFile(HomeDir() + "/nzjs.xlsx");
    Btn(w, "btn_Export")->click();
    EXPECT_EQ(ReadXlsx(HomeDir() + "/nzjs.xlsx").rows.size(), 14);

    prompt->Clear();
    w.btn_OK->click();
    EXPECT_EQ(prompt->Texts(), QStringList({"2020-12-31日期已经结算过了，不能重复结算！"}));
    ExpectSoundBooks();
    ExpectNoPromptProblems();
}

// Whatever the set is called, the close's backup is one file in the home,
// under the set's name as it stands in a file name, and the close goes on.
TEST_F(OverviewTest, ThePeriodCloseBacksUpIntoTheHomeWhateverTheSetIsCalled)
{
    const QDateTime start(QDate(2021, 3, 10), QTime(9, 7, 3));
    QDateTime when = start;
    // Captured by reference, so that moving the variable on in the loop also moves the window's
    // clock.
    TF_Nzjs::SetClock([&when] { return when; });
    TF_Nzjs& w = Open(F_Nzjs);
    const auto backups = [this] {
        QStringList found;
        // Searches below the home as well and includes hidden files, so a set name with a path
        // separator or a leading dot cannot put a copy where this check misses it.
        for (QDirIterator it(HomeDir(), {"*.DAT"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            found << it.next();
        found.sort();
        return found;
    };
    QStringList made;
    int year = 2010;
    for (const TTypedSetName& name : kTypedSetNames) {
        SCOPED_TRACE(name.typed);
        Comm::AccountSetName = QString::fromUtf8(name.typed);
        when = when.addSecs(1);
        // Each round closes a later year, 2011-12-31 first, because a date already closed is
        // refused. The clock moves on by a second as well, so each backup has a time stamp of its
        // own.
        w.dateCg->setDate(QDate(++year, 12, 31));
        prompt->Clear();
        prompt->Answer(TAnswer::Yes);
        w.btn_OK->click();
        const QString backup = AppPaths::Home() + QString::fromUtf8(name.inFileName) + "(数据结算)"
            + when.toString("yy_MM_dd_hh_mm_ss") + ".DAT";
        EXPECT_EQ(prompt->Texts().mid(1), QStringList({"备份成功！备份文件保存在：" + backup, "结算完成！"}));
        EXPECT_EQ(CheckRestoreCandidate(backup), "");
        made << QDir::cleanPath(backup);
        made.sort();
        EXPECT_EQ(backups(), made) << "the copy lies in the home and nowhere else";
    }
    EXPECT_EQ(Num("select count(distinct nj_year) from jxc_nj"), double(std::size(kTypedSetNames)));
    ExpectNoPromptProblems();
}

// A close after today would refuse every entry until that day: it asks as the
// documents' date fields do; No leaves the books, the history and the backup
// folder as they were, Yes closes.
TEST_F(OverviewTest, ThePeriodCloseAsksBeforeClosingAfterToday)
{
    Comm::AccountSetName = "默认帐套";
    TF_Nzjs::SetClock([] { return QDateTime(QDate(2021, 3, 10), QTime(9, 7, 3)); });
    March();
    TF_Nzjs& w = Open(F_Nzjs);
    w.dateCg->setDate(QDate(2021, 3, 12));
    // Taken after the documents are saved and the window is open, so that a difference later can
    // only come from the declined close.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    const TPromptScript::TShown later{"信息提醒",
                                      "您选择的日期：2021-03-12，\r\n\r\n大于计算机的当前日期：2021-03-10，\r\n\r\n确认继续吗？",
                                      true};
    const QString backup = AppPaths::Home() + "默认帐套(数据结算)21_03_10_09_07_03.DAT";

    prompt->Answer(TAnswer::No);
    w.btn_OK->click();
    EXPECT_EQ(prompt->Shown(), QList<TPromptScript::TShown>{later});
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(w.btn_OK->isEnabled());

    prompt->Clear();
    // The first answer is for the date after today, the second for the close itself. In the
    // declined round above the second question was never reached.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    w.btn_OK->click();
    EXPECT_EQ(prompt->Texts(),
              QStringList({later.text,
                           "数据结算前将备份数据库。\r\n\r\n结算日期【2021-03-12】及之前的所有数据将被删除。\r\n\r\n"
                           "您确定要进行数据结算吗！",
                           "备份成功！备份文件保存在：" + backup, "结算完成！"}));
    EXPECT_EQ(Text("select group_concat(distinct nj_year) from jxc_nj"), "2021-03-12");
    // The carried 1000 is 1200 + 300 - 500, the three March() documents merged into one row on the
    // closing day.
    EXPECT_EQ(Text("select group_concat(k_rq||'/'||k_ljje) from jxc_ysyfk"), "2021-03-12/1000");
    ExpectSoundBooks();
    ExpectNoPromptProblems();
}

// Screens at 1024×768: both views with the lines grid, the recalculation dialog.
TEST_F(OverviewTest, ScreensAt1024x768)
{
    UseCjkFont();
    March();
    const QString dir = ShotDir("accounts");
    TF_Yskgl& w = Open(F_Yskgl);
    w.show();
    ASSERT_TRUE(w.Query().Locate("gl_djh", {sale}));
    w.setDjxxList();
    // A wider minimum would keep the window from shrinking to the 1024 pixels that Open asks for.
    EXPECT_LE(w.minimumSizeHint().width(), 1024);
    EXPECT_TRUE(SaveScreenshot(w, dir + "yskgl_detail.png"));
    w.rHzb->click();
    EXPECT_TRUE(SaveScreenshot(w, dir + "yskgl_summary.png"));
    modal->Once("TF_Yskgl_Js", [&](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, dir + "yskgl_js.png"));
        return QDialog::Rejected;
    });
    Btn(w, "btn_Cxjs")->click();
    // Both lists print through their templates with every field filled.
    Btn(w, "btn_Prin")->click();
    w.rMxb->click();
    Btn(w, "btn_Prin")->click();
    EXPECT_EQ(previews.size(), 2);
    EXPECT_EQ(unfilled, QStringList());
    TF_Yfkgl& payables = Open(F_Yfkgl);
    payables.show();
    EXPECT_TRUE(SaveScreenshot(payables, dir + "yfkgl_detail.png"));
    ExpectNoPromptProblems();
}

} // namespace

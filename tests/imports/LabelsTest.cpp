/*
 * Follows barcode labels from the print queue to a scanned page. Goods and counts are queued in
 * jxc_tm, PrepareLabels turns the queue into rows of Q_GoodsPrin, one per label, and the report
 * prints those rows. The queue belongs to the operator in Comm::OperatorName, which the helpers
 * read at the moment they are called. Queue goes through the window's own fields and button, so
 * refusals and questions reach the scripted prompt just as they would reach the operator.
 */
#include "ImportFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/TF_Tmdy.h"
#include "imports/TF_Tmdy_Modi.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

class LabelsTest : public TImportFixture {
protected:
    void SetUp() override
    {
        TImportFixture::SetUp();
        AddLabelGoods("A", "6901234567892");
        AddLabelGoods("B", "JXC-0042");
        AddLabelGoods("C", "6901234567892"); // shares A's barcode
        AddLabelGoods("D", "");              // has none
        window = &FormInstance(F_Tmdy);
        window->FormActivate();
    }

    void AddLabelGoods(const QString& sn, const QString& barcode)
    {
        AddGoods(sn, QStringLiteral("商品") + sn);
        // AddGoods makes the row first and this update completes it; the values bind in order, the
        // barcode and then the code.
        ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_sj=9.9,g_jy=0 where g_sn=?"), {barcode, sn});
    }

    // The count is passed as text so that a test can also leave the field empty.
    void Queue(const QString& sn, const QString& count)
    {
        window->tgsn->setText(sn);
        window->tsl->setText(count);
        window->btnAddClick();
    }

    // Gives the queue of the current operator in the order of adding, such as "A:3 B:2". The inner
    // select sorts before the rows are joined, and the cast keeps decimals out of the text.
    QString Queued() { return Text("select group_concat(g_sn||':'||cast(tm_sl as int),' ') from (select * from jxc_tm "
                                   "where a_name=? order by id)", {Comm::OperatorName}); }

    // The labels of the print list, in print order, by goods code.
    QString Printed()
    {
        TQuery& rows = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
        QStringList codes;
        // Starts from the top wherever the dataset was left, and leaves it at its end: a caller
        // who wants to read fields afterwards must call First again.
        for (rows.First(); !rows.Eof(); rows.Next())
            codes << rows.FieldByName(QStringLiteral("g_sn")).AsString();
        return codes.join(u',');
    }

    TF_Tmdy* window = nullptr;
};

TEST_F(LabelsTest, LabelsPrintInQueueOrderOncePerLabelByGoodsCode)
{
    Queue("A", "3");
    Queue("B", "2");
    Queue("D", "4");
    // Fills Q_GoodsPrin, so it has to succeed before Printed can walk the rows. Counts of 3 and 2
    // make five of them.
    ASSERT_TRUE(window->PrepareLabels());
    EXPECT_EQ(Printed(), "A,A,A,B,B"); // C shares A's barcode, D has none: neither adds a label
    TQuery& rows = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
    rows.First();
    EXPECT_EQ(rows.FieldByName("tm_code").AsString(), "6901234567892");
    EXPECT_EQ(rows.FieldByName("g_name").AsString(), "商品A");
    EXPECT_EQ(rows.FieldByName("dw_name").AsString(), "个");
    // Printing again prints the same labels: the queue stays.
    ASSERT_TRUE(window->PrepareLabels());
    EXPECT_EQ(Printed(), "A,A,A,B,B");
    // D stays queued with its count although it gave no label.
    EXPECT_EQ(Queued(), "A:3 B:2 D:4");
    ExpectNoPromptProblems();
}

TEST_F(LabelsTest, EachOperatorHasAQueueAndPrintListOfItsOwn)
{
    Queue("A", "3");
    ASSERT_TRUE(window->PrepareLabels());
    Comm::OperatorName = QStringLiteral("张三");
    // Changing the name alone does not refresh the window; activating it again brings up the queue
    // of the new operator.
    window->FormActivate();
    EXPECT_TRUE(F_DataModule->Q("Q_Tm").IsEmpty());
    Queue("B", "1");
    ASSERT_TRUE(window->PrepareLabels());
    EXPECT_EQ(Printed(), "B");
    // The table holds the lists of both operators, 3 rows for A and 1 for B. Preparing the second
    // list did not remove the first, while Printed shows the current operator's part.
    EXPECT_EQ(Text("select count(*) from jxc_txm"), "4");
    Comm::OperatorName = QStringLiteral("admin");
    window->FormActivate();
    EXPECT_EQ(Queued(), "A:3");
}

TEST_F(LabelsTest, AddingRefusesBadInputAndAsksBeforeAddingUp)
{
    // One case per line: what is typed as code and as count, and the message it must bring.
    const struct {
        const char* code;
        const char* count;
        const char* message;
    } refused[] = {{"  ", "1", "请输入商品编号！"},
                   {"Z", "1", "系统中没有所查询的商品，请核对后输入！"},
                   {"6901234567892", "1", "系统中没有所查询的商品，请核对后输入！"}, // a barcode is not a code
                   {"A", "", "数量必须大于0！"},
                   {"A", "0", "数量必须大于0！"}};
    for (const auto& r : refused) {
        prompt->Clear();
        Queue(r.code, r.count);
        // The whole list is compared, so a second message for the same input would fail as well.
        EXPECT_EQ(prompt->Texts(), QStringList{QString::fromUtf8(r.message)}) << r.code << r.count;
    }
    EXPECT_EQ(Queued(), "");
    Queue("A", "3");
    // The answer is laid ready first, because the question comes up inside the click. No leaves
    // the 3 as it is; Yes makes it 3 + 2 = 5.
    prompt->Answer(TAnswer::No);
    Queue("A", "2");
    EXPECT_EQ(Queued(), "A:3");
    prompt->Answer(TAnswer::Yes);
    Queue("A", "2");
    EXPECT_EQ(Queued(), "A:5");
    EXPECT_EQ(prompt->LastText(), "商品编号已经存在，是否累加条码数量？");
    EXPECT_TRUE(window->tgsn->text().isEmpty());
    ExpectNoPromptProblems();
}

TEST_F(LabelsTest, CountDialogRefusesZeroAndDeleteRemovesOnlyTheRow)
{
    Queue("A", "3");
    Queue("B", "2");
    // The change applies to the current row of Q_Tm, so the row is located first.
    ASSERT_TRUE(F_DataModule->Q("Q_Tm").Locate("g_sn", {"A"}));
    // Registered before the click, which does not return until the dialog closes. The 0 must leave
    // the dialog unaccepted, so that the same dialog can then take the 7.
    modal->Once("TF_Tmdy_Modi", [](QDialog& d) {
        auto& f = static_cast<TF_Tmdy_Modi&>(d);
        EXPECT_EQ(f.tsl->text(), "3");
        f.tsl->setText("0");
        f.btnOKClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        f.tsl->setText("7");
        f.btnOKClick();
        return f.result();
    });
    window->btn_ModiClick();
    EXPECT_EQ(prompt->Texts(), QStringList{"数量必须大于0！"});
    EXPECT_EQ(Queued(), "A:7 B:2");
    // Deleting works on the current row too; the Yes is for the question it asks.
    ASSERT_TRUE(F_DataModule->Q("Q_Tm").Locate("g_sn", {"B"}));
    prompt->Answer(TAnswer::Yes);
    window->btn_DeleClick();
    EXPECT_EQ(Queued(), "A:7");
    ExpectNoPromptProblems();
}

// The label sheet as printed to PDF carries barcodes a scanner reads.
TEST_F(LabelsTest, PdfOfTheLabelSheetScans)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // Both are outside programs, so a machine without them skips the test instead of failing it.
    if (zbarimg.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed";
    Queue("A", "1");
    Queue("B", "1");
    ASSERT_TRUE(window->PrepareLabels());
    const QString pdf = ShotDir("imports") + "labels.pdf";
    window->frxReport1.ExportPdf(pdf);
    // Renders the first page alone at 300 dpi. pdftoppm adds the page number to the given name,
    // which makes labels-1.png as long as the document has fewer than ten pages.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "300", "-png", "-f", "1", "-l", "1", pdf, ShotDir("imports") + "labels"}), 0);
    QProcess zbar;
    zbar.start(zbarimg, {"-q", ShotDir("imports") + "labels-1.png"});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    QStringList decoded = QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Sorted because the order in which the codes are found on the page is not part of the check.
    // Each line reads "type:text"; B's letters cannot be an EAN-13, so its label comes out as
    // CODE-128.
    decoded.sort();
    EXPECT_EQ(decoded, (QStringList{"CODE-128:JXC-0042", "EAN-13:6901234567892"}));
}

// 条码设置 opens the designer on the label template, offering the label rows' fields.
TEST_F(LabelsTest, LabelDesignOffersTheLabelFields)
{
    modal->Once("TReportDesigner", [](QDialog& d) {
        auto* fields = d.findChild<QComboBox*>("fieldBox");
        EXPECT_NE(fields, nullptr);
        // An ASSERT returns without a value and so cannot stand in this lambda; the plain test
        // keeps a missing box from being used.
        if (fields) {
            // findText gives -1 for an entry that is not there.
            EXPECT_GE(fields->findText("[frxDBDataset1.\"g_sn\"]"), 0);
            EXPECT_GE(fields->findText("[frxDBDataset1.\"tm_code\"]"), 0);
        }
        return QDialog::Rejected;
    });
    window->btnSetClick();
    EXPECT_TRUE(window->frxReport1.FileName().endsWith("report/txm.fr3"));
    EXPECT_FALSE(F_DataModule->Q("Q_GoodsPrin").Active());
    ExpectNoPromptProblems();
}

TEST_F(LabelsTest, WindowLooksRightAt1024x768)
{
    Queue("A", "3");
    Queue("B", "2");
    window->tgsn->setText("商品");
    // setText does not send textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to bring up the goods panel.
    window->tgsn->textEdited("商品");
    window->resize(1024, 768);
    ASSERT_TRUE(SaveScreenshot(*window, ShotDir("imports") + "TF_Tmdy.png"));
    EXPECT_FALSE(window->goodsPanel->isHidden());
}

} // namespace

/*
 * Runs printing from end to end: single documents through PrintDocumentReport, grids through
 * PrintGridRows, list windows through their print button, and the export of a grid to a workbook.
 * The tests write small templates into the report folder and print with them. A handler on the
 * preview dialog collects the text of the prepared pages and the export name, so template choice,
 * header variables and rows can all be checked as plain text. Parameters a test changes must be
 * set after UseRights, because that loads them again.
 */
#include "BooksFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/print/PrintKinds.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "kit/DataGrid.h"
#include "kit/ListForm.h"
#include "kit/WindowRegistry.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include "report/ReportForms.h"
#include "report/ReportPreview.h"
#include "sheet/XlsxReader.h"
#include <QDir>
#include <QRadioButton>
#include <functional>

namespace {

// Objects are 190 wide and 6 high from the left edge, so tops that are multiples of 6 place them
// directly below each other.
TReportObject Line(const QString& name, double top, const QString& text)
{
    return TReportObject{TObjectKind::Text, name, {0, top, 190, 6}, text};
}

class PrintServiceTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddGoods("0101", "大米");
        AddWarehouse("100002", "分仓");
        AddCustomer("200001", "城西便利店");
        AddSupplier("300001", "粮油批发");
        // These 20 units are the stock that the documents written later draw on.
        Receipt({"2026-12-01", "100001", "300001", {{"0101", 20, 5}}});
        UseRights(true);
        // This handler answers each preview of the test. It empties the list first, so printed
        // holds the text of the latest preview only.
        modal->On("TReportPreview", [this](QDialog& preview) {
            printed.clear();
            exportName = static_cast<TReportPreview&>(preview).ExportName();
            for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
                for (const TPreparedObject& o : page.objects)
                    printed << o.text;
            preview.reject();
            return preview.result();
        });
    }

    // The administrator with every right, or a clerk without the price rights.
    void UseRights(bool prices)
    {
        // The clerk is added only when missing, so switching back and forth within a test does not
        // create the account twice.
        if (!prices && !Num("select count(*) from jxc_admin where a_name='clerk'"))
            AddOperator("clerk", "100005", QString(18, '1'), QString(18, '1'), QString(13, '1'), QString(4, '1'));
        LoginAs(prices ? "admin" : "clerk", prices ? "100001" : "100005");
        // Loading fills Comm for the operator who has just logged in, so it has to follow the
        // login. The overrides come after it, or loading could replace them: no chooser opens and
        // sales are not filled up with blank rows.
        LoadSysParams();
        Comm::Param_cs_cs010 = Comm::Param_cs_cs011 = "0";
        Comm::Param_cs_cs005 = "0";
    }

    // A template that prints its own name, "name=value" of each variable asked
    // for, and a field of every row (the goods name of every print row).
    static void WriteTemplate(const QString& file, const QStringList& variables, const QString& rows = "frxDBDataset1",
                              const QString& field = "g_name")
    {
        // The file name and each variable take one line of 6. Two variables give a band height of
        // 18, with the file name at 0 and the variables at 6 and 12.
        TReportBand title{TBandKind::ReportTitle, "Title", 6.0 * (variables.size() + 1), "", "", 1, false, {}};
        title.objects.push_back(Line("File", 0, "模板" + file));
        // For jhDate the text becomes jhDate=[jhDate]. Only the bracketed part is replaced when
        // printing, so the page shows name and value together.
        for (int i = 0; i < variables.size(); ++i)
            title.objects.push_back(Line(variables[i], 6.0 * (i + 1), variables[i] + "=[" + variables[i] + "]"));
        // The row text has the form [frxDBDataset1."g_name"], so the dataset name in it must be
        // the one the band runs over.
        TReportBand lines{TBandKind::MasterData, "Rows", 6, rows, "", 1, false,
                          {Line("Row", 0, "[" + rows + ".\"" + field + "\"]")}};
        TReportTemplate t;
        t.bands = {title, lines};
        // SaveFile needs the folder; mkpath also succeeds when it already exists.
        QDir().mkpath(AppPaths::File("report"));
        t.SaveFile(AppPaths::File("report/" + file));
    }

    // Writes the header, the product line and the material line straight into the tables. The
    // number is PL, the date and a counter: the first plan for 2026-12-02 is PL26120210001, and
    // the counter keeps later ones in the same test distinct.
    QString Plan(const QString& date)
    {
        const QString no = "PL" + QDate::fromString(date, "yyyy-MM-dd").toString("yyMMdd") + QString::number(++plans + 10000);
        ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_jhrq,jg_status,u_sn) values (?,'DD001',?,?,0,'100001')", {no, date, date});
        ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_zcb) values (?,'0101',3,15)", {no});
        ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,ck_sn) values (?,'0101','0101',1,'100001')", {no});
        return no;
    }

    int LogRows() { return int(Num("select count(*) from jxc_log")); }

    TReport report;
    QStringList printed;
    QString exportName;
    int plans = 0;
};

TEST_F(PrintServiceTest, EveryDocumentKindPrintsItsTemplateRowsAndHeader)
{
    struct TCase {
        const char* prefix;
        // Called inside the loop and not while the table is built, so the document is written
        // under the operator of the current pass, and anew in each pass.
        std::function<QString()> write;
        const char* fullTemplate;    // with the price rights
        const char* reducedTemplate; // without them
        // ST and LT expect the same notes as SC and LY, so returns are read as the rows of the
        // documents they belong to.
        const char* logNote;         // names the kind of print rows read
        QStringList variables;       // name=value printed from the header
    };
    const QString date = "2026-12-02";
    const std::vector<TCase> cases = {
        {"CJ", [&] { return WriteReceipt({date, "100001", "300001", {{"0101", 2, 5}}}); }, "cgjh.fr3", "cgjh2.fr3",
         "打印采购进货单", {"jhDate=2026-12-02", "ghsName=粮油批发", "xxyf=10", "yf=壹拾元整"}},
        {"CT", [&] { return WritePurchaseReturn({date, "100001", "300001", {{"0101", 1, 5}}}); }, "cgth.fr3", "cgth2.fr3",
         "打印采购退货单", {"jhDate=2026-12-02", "ghsName=粮油批发"}},
        {"XS", [&] { return WriteSale({date, "100001", "200001", {{"0101", 1, 8}}}); }, "spxs.fr3", "spxs4.fr3",
         "打印商品销售单", {"jhDate=2026-12-02", "khName=城西便利店", "xxyf=8"}},
        {"XT", [&] { return WriteSalesReturn({date, "100001", "200001", {{"0101", 1, 8}}}); }, "xsth.fr3", "xsth4.fr3",
         "打印顾客退货单", {"jhDate=2026-12-02", "khName=城西便利店"}},
        {"DB", [&] { return Transfer(date, "100001", "100002", {{"0101", 1, 5}}); }, "kcdbd.fr3", "kcdbd2.fr3",
         "打印库存调拨单", {"jhDate=2026-12-02", "ckOut=" + Text("select ck_name from jxc_ckxx where ck_sn='100001'"), "ckIn=分仓"}},
        {"PD", [&] { return StockCount(date, "100001", {{"0101", 19, 5}}); }, "kcpdd.fr3", "kcpdd2.fr3", "打印库存盘点单",
         {"jhDate=2026-12-02", "comName=" + Comm::CompanyName}},
        {"SC", [&] { return ProductionReceipt(date, "100001", {{"0101", 1, 5}}); }, "scrkd.fr3", "scrkd2.fr3",
         "打印生产入库单", {"jhDate=2026-12-02", "deName=生产部"}},
        {"ST", [&] { return ProductionReturn(date, "100001", {{"0101", 1, 5}}); }, "sctkd.fr3", "sctkd2.fr3",
         "打印生产入库单", {"jhDate=2026-12-02", "deName=生产部"}},
        {"LY", [&] { return DeptIssue(date, "100001", {{"0101", 2, 5}}); }, "bmlyd.fr3", "bmlyd2.fr3", "打印部门领用单",
         {"jhDate=2026-12-02", "deName=默认部门"}},
        {"LT", [&] { return DeptReturn(date, DeptIssue(date, "100001", {{"0101", 2, 5}}), {{"0101", 1, 5}}); }, "bmthd.fr3",
         "bmthd2.fr3", "打印部门领用单", {"jhDate=2026-12-02", "deName=默认部门"}},
        {"BS", [&] { return Loss(date, "100001", {{"0101", 1, 5}}); }, "bsby.fr3", "bsby2.fr3", "打印商品报损单",
         {"jhDate=2026-12-02", "title=商品报损单", "ckName=" + Text("select ck_name from jxc_ckxx where ck_sn='100001'")}},
        {"BY", [&] { return Surplus(date, "100001", {{"0101", 1, 5}}); }, "bsby.fr3", "bsby2.fr3", "打印商品报溢单",
         {"jhDate=2026-12-02", "title=商品报溢单"}},
        {"JG", [&] { return Assembly(date, "100001", {"0101", 2, 0}, {{"0101", 1, 0, -1, "100001"}}); }, "cpjgd.fr3",
         "cpjgd2.fr3", "打印产品加工单", {"jhDate=2026-12-02", "zsl=2"}},
        {"PL", [&] { return Plan(date); }, "plan.fr3", "plan.fr3", "", {"jhDate=2026-12-02", "tDdh=DD001", "zsl=3"}},
    };
    // A kind added to PrintKinds without a case here stops the test at once.
    ASSERT_EQ(cases.size(), PrintKinds().size());
    for (const bool prices : {true, false}) {
        UseRights(prices);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.prefix) + (prices ? " with prices" : " without prices"));
            const QString number = c.write();
            // The first two letters of the number are what selects the kind, so a writer that
            // gives another prefix would test the wrong one.
            ASSERT_EQ(number.left(2), c.prefix);
            const QString file = prices ? c.fullTemplate : c.reducedTemplate;
            QStringList names;
            // Keeps the part before the equals sign: jhDate=2026-12-02 asks the template for
            // jhDate.
            for (const QString& v : c.variables)
                names << v.section('=', 0, 0);
            // Written again for each case, because BS and BY share one file but ask for different
            // variables. The file prints its own name, so a wrong choice shows in the first text.
            WriteTemplate(file, names);
            const int logs = LogRows();
            // Without this, a print that opens no preview would be judged by the text of the one
            // before.
            printed.clear();
            EXPECT_TRUE(PrintDocumentReport(report, {number}));
            ASSERT_FALSE(printed.isEmpty());
            EXPECT_EQ(printed.value(0), "模板" + file);
            for (const QString& v : c.variables)
                EXPECT_TRUE(printed.contains(v)) << v.toStdString() << " in " << printed.join(" | ").toStdString();
            EXPECT_TRUE(printed.contains("大米")) << printed.join(" | ").toStdString();
            EXPECT_EQ(exportName, number) << "its exports are named by it";
            EXPECT_EQ(LogRows(), logs + 1);
            EXPECT_EQ(LastLog(), c.logNote);
            // The rows query is shared, so the print has to close it when done.
            EXPECT_FALSE(F_DataModule->Q("Q_GoodsPrin").Active());
        }
    }
    // ZZ is no known prefix, so nothing is printed and the result is false.
    EXPECT_FALSE(PrintDocumentReport(report, {"ZZ26120210001"}));
}

TEST_F(PrintServiceTest, ChooserSwitchesTheTemplateWhenItsParameterIsOn)
{
    for (const char* file : {"cgjh.fr3", "cgjh2.fr3", "spxs.fr3"})
        WriteTemplate(file, {});
    const QString receipt = WriteReceipt({"2026-12-02", "100001", "300001", {{"0101", 2, 5}}});
    const QString sale = WriteSale({"2026-12-02", "100001", "200001", {{"0101", 1, 8}}});
    // Turns the chooser on for purchases only; the switch for sales keeps the "0" from UseRights.
    Comm::Param_cs_cs011 = "1";
    modal->Once("TF_PrinSele", [](QDialog& chooser) {
        chooser.findChild<QRadioButton*>("rPrin2")->click();
        chooser.reject();
        return chooser.result();
    });
    PrintDocumentReport(report, {receipt});
    EXPECT_EQ(printed.value(0), "模板cgjh2.fr3");
    // The chooser has to come before the preview, since its answer decides which template is
    // prepared.
    EXPECT_EQ(modal->Shown(), QStringList({"TF_PrinSele", "TReportPreview"}));

    PrintDocumentReport(report, {sale}); // the sales switch is off: no chooser
    EXPECT_EQ(printed.value(0), "模板spxs.fr3");

    // The chooser is still switched on and cgjh2.fr3 was the last choice, so this job shows that
    // its own settings win over both. The date it sets must also replace the one stored with the
    // document.
    TDocumentPrint own{receipt};
    own.offerFormats = false;
    own.templateFile = "cgjh.fr3";
    own.fillVariables = [](TReport& r) { r.SetVariable("jhDate", "录入中"); };
    // The first version of this template asked for no variables, so it is replaced by one that
    // prints the date.
    WriteTemplate("cgjh.fr3", {"jhDate"});
    PrintDocumentReport(report, own); // a window's own choice and the document being entered
    EXPECT_EQ(printed.mid(0, 2), QStringList({"模板cgjh.fr3", "jhDate=录入中"}));
    EXPECT_EQ(modal->Shown().count("TF_PrinSele"), 1);
}

TEST_F(PrintServiceTest, CancelledPrintDialogPrintsNothingAndClosesTheRows)
{
    // With the template in place, the cancelled dialog is what makes the print return false.
    WriteTemplate("cgjh.fr3", {});
    TDocumentPrint job{WriteReceipt({"2026-12-02", "100001", "300001", {{"0101", 2, 5}}})};
    job.output = TPrintOutput::PrintWithDialog;
    // Stands for the user cancelling the printer dialog.
    modal->AnswerPrinter(false);
    const int logs = LogRows();
    EXPECT_FALSE(PrintDocumentReport(report, job));
    EXPECT_FALSE(F_DataModule->Q("Q_GoodsPrin").Active());
    EXPECT_EQ(LogRows(), logs); // nothing went out, so nothing is logged as printed
}

TEST_F(PrintServiceTest, ListPrintAndExportTakeTheRowsTheGridShows)
{
    AddCustomer("200002", "城东超市");
    AddCustomer("200003", "城西五金");
    TQuery& customers = F_DataModule->Q("Q_Khxx");
    customers.Open("select * from jxc_khxx order by kh_sn");
    TDataGrid grid(customers);
    grid.SetColumns({{"kh_sn", "编号"}, {"kh_name", "客户名称"}});
    // The filter removes 200002, and the descending sort puts 200003 before 200001, the reverse of
    // the query's own order. Print and export must both follow the grid and not the query.
    grid.SetQuickFilter("城西", {"kh_name"});
    grid.SortBy("kh_name", false);
    // The dataset name in the template has to match the one given in the job, here khxx.
    WriteTemplate("khxx.fr3", {"date1", "date2", "title", "bTitle"}, "khxx", "kh_name");

    TListPrint job{"khxx.fr3", "khxx", QDate(2026, 12, 1), QDate(2026, 12, 31), "客户信息表"};
    job.variables.Set("bTitle", "所有客户");
    EXPECT_TRUE(PrintGridRows(report, grid, job));
    EXPECT_EQ(printed, QStringList({"模板khxx.fr3", "date1=2026-12-01", "date2=2026-12-31", "title=客户信息表",
                                    "bTitle=所有客户", "城西五金", "城西便利店"}));
    // A list has no document number, so its title names the export.
    EXPECT_EQ(exportName, "客户信息表");

    // The answer ends in .xls but the workbook is read back as .xlsx, so the export has to change
    // the extension.
    modal->AnswerFile(HomeDir() + "/客户.xls");
    ASSERT_TRUE(ExportGridWithDialog(grid, nullptr));
    const TSheetTable sheet = ReadXlsx(HomeDir() + "/客户.xlsx");
    // The heading row holds the grid's captions, not the field names.
    EXPECT_EQ(sheet.columns, QStringList({"编号", "客户名称"}));
    EXPECT_EQ(sheet.rows, QList<QStringList>({{"200003", "城西五金"}, {"200001", "城西便利店"}}));
}

// A customer list as the master-data windows show one.
class TCustomerList : public TListForm {
public:
    TCustomerList() : TListForm("Q_Khxx")
    {
        // The window title is what the test later expects as the printed title and as the export
        // name.
        setWindowTitle("客户信息");
        SetSearch({"客户：", {"kh_name"}});
        grid->SetColumns({{"kh_sn", "编号"}, {"kh_name", "客户名称"}});
        SetCommands({{TListAction::Prin, "打印"}});
        SetPrintReport("khxx.fr3");
    }

protected:
    void OpenList() override { Query().Open("select * from jxc_khxx order by kh_sn"); }
};

TEST_F(PrintServiceTest, ListWindowsPrintTheirRowsUnderEitherDatasetName)
{
    AddCustomer("200002", "城东超市");
    RegisterReportForms();
    TCustomerList list;
    ActivateForm(list);
    // The search leaves one of the two customers, so the print shows whether it takes the rows in
    // the window or the whole table.
    list.tkey->setText("城东");
    list.btnSearch2Click();
    // The template is rewritten between the two clicks, so each print has to read the file again.
    // The same list must fill a band whichever of the two names it uses.
    for (const char* dataset : {"khxx", "frxDBDataset1"}) {
        WriteTemplate("khxx.fr3", {"title"}, dataset, "kh_name");
        printed.clear();
        list.Button(TListAction::Prin)->click();
        EXPECT_EQ(printed, QStringList({"模板khxx.fr3", "title=客户信息", "城东超市"})) << dataset;
        EXPECT_EQ(exportName, "客户信息") << dataset;
    }
    // The list printer is set through a static function and would outlive this test, so it is
    // cleared for those that follow.
    TListForm::SetListPrinter({});
}

} // namespace

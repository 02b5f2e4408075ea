/*
 * Prepares the books, the fixed date and the login that the report tests share, and answers each
 * report preview by recording its texts and closing it. It also holds the helpers that switch
 * price rights, pick a counterpart and read grids or query plans as text.
 */
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "querywindow/PartyPickerPanel.h"
#include "querywindow/QueryWindow.h"
#include "report/ReportPreview.h"

void TReportsFixture::SetUp()
{
    TBooksFixture::SetUp();
    TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 10); });
    AddGoods("0101", "大米");
    AddGoods("0102", "面粉");
    AddWarehouse("100002", "分仓");
    AddSupplier("300001", "粮油批发");
    AddCustomer("200001", "城西便利店");
    UsePriceRights(true, true);
    // Texts are gathered page by page in print order. The template name is the part of the window
    // title after the first " - ", so "X - xsth" records "xsth".
    modal->On("TReportPreview", [this](QDialog& preview) {
        QStringList printed;
        for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
        previews << printed;
        previewTemplates << preview.windowTitle().section(" - ", 1);
        preview.reject();
        return preview.result();
    });
}

void TReportsFixture::TearDown()
{
    // The date source is static and would otherwise carry over into later tests.
    TDateRangeBar::SetTodaySource({});
    TBooksFixture::TearDown();
}

// Can be called repeatedly within a test: the clerk and its role are deleted and created anew each
// time.
void TReportsFixture::UsePriceRights(bool cost, bool sale)
{
    if (cost && sale) {
        LoginAs("admin", "100001");
    } else {
        QString qtcz(18, '1');
        // Counting from 0, position 12 is the cost right and 13 the sale right; cost false and
        // sale true gives twelve 1s, then 0, then five 1s.
        qtcz[12] = cost ? '1' : '0';
        qtcz[13] = sale ? '1' : '0';
        ExecSqlText("delete from jxc_admin where a_name='clerk'");
        ExecSqlText("delete from jxc_role where r_sn='100005'");
        AddOperator("clerk", "100005", QString(18, '1'), QString(18, '1'), QString(13, '1'), QString(4, '1'));
        ExecSqlText("update jxc_role set qtcz=?,tjgl=? where r_sn='100005'", {qtcz, QString(9, '1')});
        LoginAs("clerk", "100005");
    }
    // Loading comes first, since it would overwrite the values set below.
    LoadSysParams();
    Comm::Param_cs_cs010 = Comm::Param_cs_cs011 = "0";
    Comm::Param_cs_cs005 = "0";
    Comm::Param_cs_cgyh = "0";
}

void TReportsFixture::PickCounterpart(TQueryWindow& w, const QString& key, const QString& field)
{
    w.btnGhsSele->click();
    // A failed assertion leaves only this helper, before OK is clicked; the calling test carries
    // on.
    ASSERT_TRUE(w.partyPanel->Query().Locate(field, {key})) << key.toStdString();
    w.partyPanel->btnOK->click();
}

QString TReportsFixture::QueryPlan(const QString& sql, const QVariantList& params)
{
    TQuery& plan = OpenSelect("explain query plan " + sql, params);
    QStringList steps;
    for (plan.First(); !plan.Eof(); plan.Next())
        steps << plan.FieldByName("detail").AsString();
    plan.Close();
    return steps.join('|');
}

// Reads cells by row index, so the grid's current record is not moved.
QStringList TReportsFixture::Values(const TDataGrid& grid, const QString& field)
{
    QStringList out;
    TQuery& q = grid.Query();
    const int col = q.FieldIndex(field);
    for (int r = 0; r < q.RecordCount(); ++r)
        out << q.CellText(r, col);
    return out;
}

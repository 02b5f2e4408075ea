/*
 * Prepares the program around the books for window tests: registered forms, switches, a logged-in
 * main window, and helpers that turn a query into text and a window into a picture. SetUp runs
 * first; AllowEntries and LoggedIn are called afterwards by the tests that need them.
 */
#include "BilledWindowFixture.h"
#include "ShotDir.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Screenshot.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QWidget>

void TBilledWindowTest::SetUp()
{
    TPlanTest::SetUp();
    AppPaths::PopulateHome();
    RegisterProgramForms();
    Comm::ShowCostPrice = true;
}

void TBilledWindowTest::AllowEntries()
{
    ExecSqlText("update jxc_user set u_cg=1,u_jy=0 where u_sn='100001'");
    Comm::Param_cs_shdj = "1";
    Comm::Param_cs_bcqdy = "0";
    Comm::Param_cs_cgyh = "0";
}

std::unique_ptr<TF_MainForm> TBilledWindowTest::LoggedIn()
{
    FormatSettings::ForceIsoFormats();
    // Keeps the shell from really ending the application during a test.
    SetEndApplication([] {});
    ExecSqlText("update jxc_xtcs set cs_shdj=1,cs_mryt=0,cs_tx=0");
    auto main = std::make_unique<TF_MainForm>();
    modal->Once("TF_Login", TModalScript::Press("btnOK"));
    if (!main->FormShow())
        return nullptr;
    // Set after the login, so that whatever it leaves in these switches is overwritten.
    TBooksFixture::SetBookSwitches();
    Comm::ShowCostPrice = true;
    return main;
}

QString TBilledWindowTest::Rows(TQuery& q, const QStringList& fields)
{
    QStringList rows;
    // Rows are joined by "; " and an empty query gives an empty string.
    for (int r = 0; r < q.RecordCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << q.CellText(r, q.FieldIndex(f));
        rows << cells.join(' ');
    }
    return rows.join("; ");
}

void TBilledWindowTest::Shot(QWidget& w, const char* name)
{
    w.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("production") + name));
}

#include "Program.h"
#include "ProgramForms.h"
#include "SessionEnd.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DataModule.h"
#include "kit/Application.h"
#include "kit/MessageService.h"
#include "kit/OpenLoops.h"
#include "kit/WindowRegistry.h"
#include "shell/ShellIcons.h"
#include "shell/SingleInstance.h"
#include "shell/TF_Loading.h"
#include "shell/TF_MainForm.h"
#include "sheet/ExcelConnection.h"
#include "sheet/ImportTemplates.h"
#include <QCommandLineParser>
#include <QTimer>
#include <memory>

namespace {

void ReadHomeOption(TApplication& app)
{
    QCommandLineParser cli;
    cli.addOption({QStringLiteral("home"), QStringLiteral("The program's home folder."), QStringLiteral("DIR")});
    cli.addHelpOption();
    cli.process(app);
    if (cli.isSet(QStringLiteral("home")))
        AppPaths::SetHome(cli.value(QStringLiteral("home")));
}

// A start that ends at once leaves its word where it can be read even when
// nobody watches the screen.
void SayOnScreenAndErrorOutput(const QString& text)
{
    WriteErrorOutput(text);
    ShowMsg(text);
}

} // namespace

int RunProgram(TApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("jxc"));
    LoadQtTranslations();
    ReadHomeOption(app);
    InstallMessageBoxes();
    TSingleInstance instance(SessionLockPath());
    if (!instance.Acquire()) {
        const QString refusal = instance.Refusal();
        if (refusal.isEmpty())
            return 0; // a second start in the same session ends at once, without a word
        SayOnScreenAndErrorOutput(refusal);
        return 1;
    }
    // From here a logout, a shutdown or Ctrl+C ends the program through its own end.
    TSessionEnd sessionEnd;
    AppPaths::PopulateHome();
    try {
        WriteMissingImportTemplates();
    } catch (...) {
        ReportException(std::current_exception()); // the program runs on without the templates
    }
    InstallExcelLoader();
    ShellIcons::UseIconTheme();
    RegisterProgramForms();
    {
        TF_Loading splash;
        ShowFormModal(splash);
    }
    TF_MainForm mainForm;
    std::unique_ptr<TF_DataModule> dataModule;
    try {
        dataModule = std::make_unique<TF_DataModule>();
    } catch (...) {
        ReportException(std::current_exception());
        return 1;
    }
    QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.FormShow(); });
    const int code = TheEndHasBegun() ? 0 : app.exec();
    if (TheEndHasBegun())
        mainForm.LeaveSystem();
    DestroyForms();
    // Qt's own clean-up, in the application's destructor, cannot close a
    // database whose statements are still prepared: the set closes here.
    dataModule.reset();
    return code;
}

#include "datalayer/AppPaths.h"
#include "datalayer/DataModule.h"
#include "kit/Application.h"
#include "kit/MessageService.h"
#include <QCommandLineParser>
#include <QMainWindow>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jxc"));
    QCommandLineParser cli;
    cli.addOption({QStringLiteral("home"), QStringLiteral("The program's home folder."), QStringLiteral("DIR")});
    cli.addHelpOption();
    cli.process(app);
    if (cli.isSet(QStringLiteral("home")))
        AppPaths::SetHome(cli.value(QStringLiteral("home")));
    InstallMessageBoxes();
    AppPaths::PopulateHome();

    QMainWindow mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("进销存管理系统"));
    mainWindow.resize(1024, 700);
    try {
        new TF_DataModule(&app);
    } catch (...) {
        ReportException(std::current_exception());
        return 1;
    }
    mainWindow.show();
    return app.exec();
}

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One rights test of a command: granted when any of the positions of the
// module column is granted; refused with "您没有权限进行" + refusal.
struct TRightTest {
    QString module;
    QList<int> positions;
    QString refusal;
};

// A picture button of the main window that opens a window by class name after
// its rights tests (all must pass). Page 0 is the shortcut bar; -1 the top bar.
struct TMainCommand {
    QString button;    // object name, e.g. "btn_Menu1_Btn1"
    QString caption;   // text under the picture
    QString icon;      // icon theme name
    QString formClass; // window class opened, e.g. "TF_Cgjh"
    int page = 0;
    std::vector<TRightTest> rights;
};

// Every window command of the main window, page by page in screen order.
const std::vector<TMainCommand>& MainCommands();
const TMainCommand* FindMainCommand(const QString& button);

// The captions of the seven menu pages.
const QStringList& MainPageCaptions();
// The shortcut buttons a page shows (1-based page), all others hidden.
QStringList ShortcutsOfPage(int page);

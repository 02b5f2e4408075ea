/*
 * Shows a local help page in a browser widget, with a row of buttons leading to support, the tips,
 * the about window and the guide. The caller chooses the file by setting page before the window is
 * shown, as TF_MainForm::OpenHelpFile does, and FormActivate then loads it.
 */
#include "TF_Rjbz.h"
#include "TF_About.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Product.h"
#include "kit/Buttons.h"
#include "kit/HomeBrowser.h"
#include "kit/WindowRegistry.h"
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TF_Rjbz::TF_Rjbz(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Rjbz"));
    setWindowTitle(QStringLiteral("软件帮助"));
    resize(860, 600);
    auto* col = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    helpView = new THomeBrowser;
    helpView->setObjectName(QStringLiteral("helpView"));
    helpView->setOpenExternalLinks(true);
    tabs->addTab(helpView, QStringLiteral("在线帮助"));
    col->addWidget(tabs, 1);
    auto* row = new QHBoxLayout;
    btn_Jszc = AddButton(row, "btn_Jszc", QStringLiteral("技术支持"));
    btn_Mryt = AddButton(row, "btn_Mryt", QStringLiteral("每日一贴"));
    btn_About = AddButton(row, "btn_About", QStringLiteral("关于软件"));
    // The first-use wizard is also reached from here, not only through data clearing.
    btn_Guide = AddButton(row, "btn_Guide", QStringLiteral("使用向导"));
    row->addStretch(1);
    btn_Exit1 = AddButton(row, "btn_Exit1", QStringLiteral("退出"));
    col->addLayout(row);
    connect(btn_Jszc, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(ProductWebAddress)); });
    // Opened modally by class name, so the help window stays open beneath and is there again
    // afterwards.
    connect(btn_Mryt, &QPushButton::clicked, this, [] { ShowFormModal(QStringLiteral("TF_Mryt")); });
    connect(btn_About, &QPushButton::clicked, this, [] { ShowFormModal(QStringLiteral("TF_About")); });
    connect(btn_Guide, &QPushButton::clicked, this, [] { ShowFormModal(QStringLiteral("TF_Guide")); });
    connect(btn_Exit1, &QPushButton::clicked, this, [this] { reject(); });
    // Escape works through the exit button, so both ways of leaving end in the same reject().
    Keys().AddButton(Qt::Key_Escape, btn_Exit1);
}

// Reads page when it runs, not in the constructor, so one window instance can show different
// files.
void TF_Rjbz::FormActivate() { helpView->setSource(QUrl::fromLocalFile(AppPaths::File(page))); }

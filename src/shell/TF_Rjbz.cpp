#include "TF_Rjbz.h"
#include "TF_About.h"
#include "datalayer/AppPaths.h"
#include "datalayer/Product.h"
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
    helpView = new QTextBrowser;
    helpView->setObjectName(QStringLiteral("helpView"));
    helpView->setOpenExternalLinks(true);
    tabs->addTab(helpView, QStringLiteral("在线帮助"));
    col->addWidget(tabs, 1);
    auto* row = new QHBoxLayout;
    auto button = [row](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
    };
    button(btn_Jszc, "btn_Jszc", QStringLiteral("技术支持"));
    button(btn_Mryt, "btn_Mryt", QStringLiteral("每日一贴"));
    button(btn_About, "btn_About", QStringLiteral("关于软件"));
    row->addStretch(1);
    button(btn_Exit1, "btn_Exit1", QStringLiteral("退出"));
    col->addLayout(row);
    connect(btn_Jszc, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(ProductWebAddress)); });
    connect(btn_Mryt, &QPushButton::clicked, this, [] { ShowFormModal(QStringLiteral("TF_Mryt")); });
    connect(btn_About, &QPushButton::clicked, this, [] { ShowFormModal(QStringLiteral("TF_About")); });
    connect(btn_Exit1, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_Escape, btn_Exit1);
}

void TF_Rjbz::FormActivate() { helpView->setSource(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("readme.htm")))); }

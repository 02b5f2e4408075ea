/*
 * Builds the about box in code: a banner over a label with the version, the owner and the
 * telephone number, and a link label below. The form filters the banner's events, so a click on
 * the picture closes the box as accepted.
 */
#include "TF_About.h"
#include "ShellWidgets.h"
#include "datalayer/sql/Product.h"
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QVBoxLayout>

TF_About::TF_About(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_About"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A white card in every skin, so its own labels name their colour too.
    setStyleSheet(QStringLiteral("#TF_About { border: 1px solid #1f4e8c; background: white; } #TF_About QLabel { color: #1e1e1e; }"));
    auto* col = new QVBoxLayout(this);
    // One pixel is left free at the left, top and right, so the banner does not cover the border
    // the style sheet draws.
    col->setContentsMargins(1, 1, 1, 16);
    Image1 = ShellBanner(QStringLiteral("关于软件"));
    Image1->installEventFilter(this);
    Image1->setCursor(Qt::PointingHandCursor);
    col->addWidget(Image1);
    auto* text = new QLabel(QStringLiteral("版本：%1\n%2  版权所有\n联系电话：%3").arg(ProductVersion, ProductCompany, ProductPhone));
    text->setContentsMargins(24, 12, 24, 4);
    col->addWidget(text);
    homeUrl = new QLabel;
    homeUrl->setObjectName(QStringLiteral("homeUrl"));
    ShowOwnLink(*homeUrl, ProductWebLink());
    homeUrl->setContentsMargins(24, 0, 24, 0);
    homeUrl->setOpenExternalLinks(true);
    col->addWidget(homeUrl);
    setMinimumWidth(420);
}

bool TF_About::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the base class, so closing takes nothing from its own filtering.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease)
        accept();
    return TForm::eventFilter(watched, event);
}

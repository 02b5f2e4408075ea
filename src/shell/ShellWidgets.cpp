/*
 * Builds the shell's shared decorations: a gradient strip with icon, brand and title, and a link
 * description around the product's web address.
 */
#include "ShellWidgets.h"
#include "ShellIcons.h"
#include "datalayer/sql/Product.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QWidget* ShellBanner(const QString& title)
{
    // Made without a parent: the caller has to put it into a layout or give it one, or nobody
    // deletes it. The labels become its children through the layouts.
    auto* banner = new QWidget;
    // The style sheet selects by this name, which keeps the gradient on the strip itself; change
    // both together.
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral(
        "#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e8c, stop:1 #4a8ad4); }"
        "#Image1 QLabel { color: white; background: transparent; }"));
    banner->setMinimumHeight(84);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(20, 10, 20, 10);
    auto* logo = new QLabel;
    logo->setPixmap(ShellIcons::Icon(QStringLiteral("x-office-spreadsheet")).pixmap(48, 48));
    row->addWidget(logo);
    auto* texts = new QVBoxLayout;
    auto* brand = new QLabel(ShortBrand + QStringLiteral("禾川管理系统"));
    brand->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    auto* sub = new QLabel(title);
    sub->setStyleSheet(QStringLiteral("font-size: 13px;"));
    texts->addWidget(brand);
    texts->addWidget(sub);
    row->addLayout(texts);
    row->addStretch(1);
    return banner;
}

TOwnLink ProductWebLink(const QString& before, const QString& after)
{
    return {before, ProductWebAddress, ProductWebAddress, after, QStringLiteral("#1f4e8c")};
}

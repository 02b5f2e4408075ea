/*
 * Builds a label's rich text from plain parts, each HTML-escaped before it enters the markup, and
 * makes the template link through the same path.
 */
#include "OwnLink.h"

void ShowOwnLink(QLabel& label, const TOwnLink& link)
{
    const QString colour
        = link.colour.isEmpty() ? QString() : QStringLiteral(" style=\"color:%1\"").arg(link.colour.toHtmlEscaped());
    // The spaces as written: a page would fold two between the parts into one.
    label.setTextFormat(Qt::RichText);
    // One arg() call fills all five places in a single pass, so a "%1" inside a typed text stays
    // text.
    label.setText(QStringLiteral("<span style=\"white-space:pre-wrap\">%1<a href=\"%2\"%3>%4</a>%5</span>")
                      .arg(link.before.toHtmlEscaped(), link.address.toHtmlEscaped(), colour, link.shown.toHtmlEscaped(),
                           link.after.toHtmlEscaped()));
}

QLabel* NewTemplateLink()
{
    auto* link = new QLabel;
    link->setObjectName(QStringLiteral("lTemplate"));
    ShowOwnLink(*link, {.shown = QStringLiteral("软件提供的Excel模板"), .address = QStringLiteral("#")});
    return link;
}

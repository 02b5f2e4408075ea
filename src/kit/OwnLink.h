#pragma once
#include <QLabel>
#include <QString>

// A link the program writes itself, between plain texts shown as they are.
struct TOwnLink {
    QString before;
    QString shown;   // the link's words
    QString address; // what the link opens, or hands to linkActivated
    QString after;
    QString colour;  // '' for the style's link colour
};

// Shows the link on the label, the label made a page (Qt::RichText): the one
// way the program writes markup into a label, so that every text in it is
// escaped and nothing a clerk typed becomes a page.
void ShowOwnLink(QLabel& label, const TOwnLink& link);

// The link to the import's spreadsheet template ("lTemplate"); its window
// opens the template on linkActivated.
QLabel* NewTemplateLink();

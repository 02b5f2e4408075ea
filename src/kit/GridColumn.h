#pragma once
#include <QList>
#include <QString>
#include <Qt>
#include <utility>

// What a grid column's footer cell shows.
enum class TFooterKind {
    None,
    Text,  // the footer text as it is
    Count, // the footer text followed by the number of rows shown
    Sum,   // the sum of the rows shown, in the footer format
};

// One column of a data grid: the query field it shows and how.
struct TGridColumn {
    QString field;
    QString caption;
    bool visible = true;
    int width = 80;                    // designed width, used while automatic widths are off
    QString displayFormat;             // number pattern ("#,0.00;-#,0.00"); empty shows the value as stored
    Qt::Alignment alignment = {};      // empty: numbers right, everything else left
    TFooterKind footer = TFooterKind::None;
    QString footerText;                // the text of a Text footer, the prefix of a Count footer
    QString footerFormat;              // number pattern of a Sum footer
    QString band;                      // caption of the band above the column (banded view)
    // Editing in the grid, written to the query's row at once: a bit field as a
    // check box, a field with a lookup list through a drop-down that shows the
    // texts and stores the keys, any other field as typed text.
    bool editable = false;
    QList<std::pair<QString, QString>> lookup; // key, text
};

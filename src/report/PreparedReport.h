#pragma once
#include "ReportPictures.h"
#include "ReportTemplate.h"
#include <QSizeF>
#include <QStringList>
#include <memory>
#include <vector>

// One object placed on a prepared page: where it stands (millimetres from the
// page's top-left corner), what it shows, and the template object it came from.
struct TPreparedObject {
    const TReportObject* source = nullptr;
    QRectF rect;
    QString text;
};

struct TPreparedPage {
    std::vector<TPreparedObject> objects;
};

// The master band's rows as the cells they printed, for the spreadsheet export.
struct TPreparedTable {
    QStringList header;
    std::vector<QStringList> rows;
};

struct TPreparedReport {
    std::shared_ptr<const TReportTemplate> layout;
    QSizeF pageSize{210, 297}; // millimetres
    std::vector<TPreparedPage> pages;
    TPreparedTable table;
    // What the template read that its data did not provide, sorted: "[name]" for
    // a variable, dataset."field" for a field, the dataset's name for a dataset.
    // A template and its window must agree, so tests fail on any of these.
    QStringList unresolved;
    // The pictures its pages print, read as they are drawn; they go with the report.
    std::shared_ptr<TReportPictures> pictures = std::make_shared<TReportPictures>();
    int PageCount() const { return int(pages.size()); }
};

#pragma once
#include "BooksFixture.h"
#include "kit/WindowRegistry.h"
#include <QStringList>

class TDataGrid;
class TQueryWindow;

// The books on a fixed day, 2021-03-10, with goods 0101 and 0102, a second
// warehouse, a supplier and a customer, the administrator logged in with
// every right; previews and the print-format chooser are recorded and closed.
class TReportsFixture : public TBooksFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The administrator, or a clerk without the cost or sale price right.
    void UsePriceRights(bool cost, bool sale);

    // Creates the window on first use and activates it, as the main window does.
    template <class T> T& Open(T*& instance)
    {
        T& w = FormInstance(instance);
        ActivateForm(w);
        return w;
    }

    // Picks the key in the window's counterpart panel, as a click on its row and OK do.
    static void PickCounterpart(TQueryWindow& w, const QString& key, const QString& field);
    // A field of every row the grid shows, as text.
    static QStringList Values(const TDataGrid& grid, const QString& field);
    // The steps of SQLite's plan for a statement, joined by '|'.
    static QString QueryPlan(const QString& sql, const QVariantList& params);
    // The texts each preview printed, one list per preview, and the template
    // each printed through (its file's base name).
    QList<QStringList> previews;
    QStringList previewTemplates;
};

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join('|').toStdString(); }

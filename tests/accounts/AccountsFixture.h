#pragma once
#include "BooksFixture.h"
#include "accounts/PartyDocWindow.h"
#include "kit/WindowRegistry.h"
#include <QStringList>
#include <QWidget>

class QWidget;

// The books with customer 王五 and supplier 李四 owing nothing, the
// administrator logged in, approve-on-save off, the shipped templates in the
// home. Every preview is checked against its template, recorded and closed.
class TAccountsFixture : public TBooksFixture {
protected:
    void SetUp() override;

    // Creates the window on first use and activates it, as the main window does.
    template <class T> T& Open(T*& instance)
    {
        T& w = FormInstance(instance);
        ActivateForm(w);
        w.resize(1024, 768);
        return w;
    }

    // Types the text into the widget key by key, as the keyboard would.
    static void Type(QWidget* target, const QString& text);
    // Picks the party named like the text through the filter bar's picker.
    void PickParty(TPartyDocWindow& w, const QString& typed);
    // A document saved straight through the data layer.
    QString Save(const QString& prefix, const QString& date, double amount, double writeOff = 0);

    static inline const QString kCustomer = QStringLiteral("100002");
    static inline const QString kSupplier = QStringLiteral("100002");

    // The texts each preview printed, one list per preview, and the template
    // fields its rows did not provide.
    QList<QStringList> previews;
    QStringList unfilled;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join('|').toStdString(); }

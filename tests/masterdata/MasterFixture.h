#pragma once
#include "BooksFixture.h"
#include "ShotDir.h"
#include <QDialog>
#include <QString>
#include <QStringLiteral>
#include <functional>

// The master-data windows on a fresh account set, logged in as the
// administrator, with a helper that scripts a dialog's fields and its OK.
class TMasterFixture : public TBooksFixture {
protected:
    void SetUp() override;

    // The next showing of the dialog runs fill, then presses OK; a refused OK
    // leaves it open, which the handler then cancels.
    template <class T> void Confirm(const QString& dialog, std::function<void(T&)> fill)
    {
        modal->Once(dialog, [fill](QDialog& d) {
            auto& f = static_cast<T&>(d);
            fill(f);
            f.btnOKClick();
            if (f.result() != QDialog::Accepted)
                f.reject();
            return f.result();
        });
    }

    static QString ShotDir() { return ::ShotDir(QStringLiteral("masterdata")); }
};

#pragma once
#include "BooksFixture.h"
#include <QString>

class TGoodsForm;

// The books with the goods windows' switches at known values and helpers
// that fill the goods form as an operator would.
class TGoodsFixture : public TBooksFixture {
protected:
    void SetUp() override;

    // Selects the class with this code in the form's class panel and takes it.
    void ChooseClass(TGoodsForm& form, const QString& classSn);
    // Class, code and name filled; the form's save pressed. Returns the texts shown.
    QStringList SaveGoods(TGoodsForm& form, const QString& code, const QString& name);
    void AddClass(int key, int pid, const QString& sn, const QString& name);
};

#pragma once
#include "BooksFixture.h"
#include "RaceChild.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include <QString>
#include <memory>

class TGoodsForm;

// The books with the goods windows' switches at known values and helpers
// that fill the goods form as an operator would.
class TGoodsFixture : public TBooksFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects the class with this code in the form's class panel and takes it.
    void ChooseClass(TGoodsForm& form, const QString& classSn);
    // Picks an item of the class panel's menu.
    void PickClassMenu(TGoodsForm& form, const QString& item);
    // Class, code and name filled; the form's save pressed. Returns the texts shown.
    QStringList SaveGoods(TGoodsForm& form, const QString& code, const QString& name);
    void AddClass(int key, int pid, const QString& sn, const QString& name);
    // Another clerk's program on the same books deletes the class with this
    // code, as its catalogue deletes an empty class.
    void DeleteClassElsewhere(const QString& classSn);
    // Another clerk's program creates a class under this one and names it.
    void CreateClassElsewhere(const QString& parentSn, const QString& name);
    // Another clerk's program moves the class under or beside the target.
    void MoveClassElsewhere(const QString& classSn, const QString& targetSn, TClassMove mode);

private:
    void Elsewhere(const QString& command);
    std::unique_ptr<TRaceChild> otherClerk;
};

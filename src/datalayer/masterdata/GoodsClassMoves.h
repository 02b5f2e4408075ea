#pragma once
#include <QList>
#include <QString>

// The goods class tree jxc_goodsclass: node key gc_key, parent key gc_pid,
// hierarchical code gc_sn (4 digits at the top, 3 more per level, at most 16),
// class number gc_cid. Goods belong to a class by gc_sn, so a class and its
// subtree are one code prefix.

// The key (and class number) of a new class: above every key and class number
// in use, skipping multiples of 10 above 10, so that no class number is ten
// times another and no two classes propose the same first goods code.
int NextClassKey();

// Adds the class "新类别" under the class with parentKey, with its key, code,
// class number and search code, in one transaction. Returns the new key;
// throws EDbError when the parent's code has 16 or more characters.
int AddGoodsClass(int parentKey);

// A goods belongs to the class with this code or to one of its subclasses.
bool GoodsClassInUse(const QString& classSn);

// The class with this code is in the tree (the root, of the empty code, is no
// class). Every write that puts goods into a class asks it inside its
// transaction: a class deleted or moved away by another clerk since the
// operator chose it takes no goods, which no list would show.
bool GoodsClassExists(const QString& classSn);
inline const QString kGoodsClassGone = QStringLiteral("所选商品类别已不存在，请重新选择商品类别！");

// Renames a class and renews its search code; the root keeps its name.
void RenameGoodsClass(int key, const QString& name);

// Deletes a class with its subclasses unless a goods uses its code prefix
// (tested inside the transaction). The root and the seeded class number 2 are
// kept. False when goods use the class.
bool DeleteGoodsClass(int key);

enum class TClassMove { Child, After, Before }; // 下级类别, 同级下一行, 同级上一行

// Moves class sourceKey with its subtree under (Child) or beside (After,
// Before) class targetKey: the keys between the two places shift by one, the
// parents follow, and when the parent changes the subtree is recoded and its
// goods follow their classes (goods codes stay). One transaction, checks
// inside. Empty on success, else the refusal shown to the operator.
QString MoveGoodsClass(int sourceKey, int targetKey, TClassMove mode);

// Gives the goods with these ids the class (gc_sn and its gc_cid); goods codes
// stay. False, with nothing written, when the class is gone.
bool SetGoodsClass(const QList<qint64>& goodsIds, const QString& classSn);

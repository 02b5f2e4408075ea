#pragma once
#include <QList>
#include <QString>

// The goods class tree jxc_goodsclass: node key gc_key, parent key gc_pid,
// hierarchical code gc_sn (4 digits at the top, 3 more per level, at most 16),
// class number gc_cid. Goods belong to a class by gc_sn, so a class and its
// subtree are one code prefix.
//
// A window names a class it listed by its row id: keys are renumbered by
// moves and handed out again after a delete, codes are drawn again, but an id
// is never used twice. Every write below tests inside its transaction that
// the classes it names are still there, so a tree read before another clerk
// (or another window) deleted, replaced or moved them acts on the class the
// clerk chose or on none.

// A class as a window read it: its row and its code then.
struct TGoodsClassRef {
    qint64 id = 0;
    QString sn;
};

inline const QString kGoodsClassGone = QStringLiteral("所选商品类别已不存在，请重新选择商品类别！");
// The class a tree command acts on (create under, rename, delete, move) is gone.
inline const QString kCurrentClassGone = QStringLiteral("当前类别已不存在，请重新选择类别！");
// The class a move was to put the class under or beside is gone.
inline const QString kTargetClassGone = QStringLiteral("所选类别已不存在，请重新选择类别！");

// The key (and class number) of a new class: above every key, parent key and
// class number in use, skipping multiples of 10 above 10, so that no class
// number is ten times another, no two classes propose the same first goods
// code, and no class left pointing at a deleted parent is adopted.
int NextClassKey();

// Adds the class "新类别" under the class with the row id parentId, with its
// key, code, class number and search code, in one transaction. Returns the new
// class's id, 0 (nothing written) when the parent is gone; throws EDbError
// when the parent's code has 16 or more characters.
qint64 AddGoodsClass(qint64 parentId);

// A goods belongs to the class with this code or to one of its subclasses.
bool GoodsClassInUse(const QString& classSn);

// The class row with this id is in the tree (whatever its code now).
bool GoodsClassIdExists(qint64 id);

// The class is still the one chosen: the same row with the same code (a class
// deleted, or moved away and recoded, is not; nor one that took its code
// since). Every write that puts goods into a class asks it inside its
// transaction, so no list ever misses a goods.
bool GoodsClassExists(const TGoodsClassRef& goodsClass);
// The class with this code as it is now; id 0 when there is none.
TGoodsClassRef GoodsClassOfSn(const QString& classSn);

// Renames a class and renews its search code; the root keeps its name.
// False, with nothing written, when the class is gone.
bool RenameGoodsClass(qint64 id, const QString& name);

// Deleted; InUse when a goods uses the class's code prefix or the code of a
// class the delete would take; Kept for the root and the seeded class number
// 2; HoldsDefault when the seeded class, moved under it, would go with it;
// Gone when the class is no longer there.
enum class TClassDelete { Deleted, InUse, Kept, HoldsDefault, Gone };
// What a delete of the class would answer now, writing nothing.
TClassDelete GoodsClassDeleteTest(qint64 id);
// Deletes the class with every class below it, tested inside the transaction.
TClassDelete DeleteGoodsClass(qint64 id);

enum class TClassMove { Child, After, Before }; // 下级类别, 同级下一行, 同级上一行

struct TClassMoveResult {
    enum TOutcome { Moved, Refused, SourceGone, TargetGone } outcome = Moved;
    QString refusal; // what the operator is shown, unless Moved
};

// Moves class sourceId with its subtree under (Child) or beside (After,
// Before) class targetId: the keys between the two places shift by one, the
// parents follow, and when the parent changes the subtree is recoded and its
// goods follow their classes (goods codes stay). One transaction, checks inside.
TClassMoveResult MoveGoodsClass(qint64 sourceId, qint64 targetId, TClassMove mode);

// Gives the goods with these ids the class (gc_sn and its gc_cid); goods codes
// stay. False, with nothing written, when the class is gone.
bool SetGoodsClass(const QList<qint64>& goodsIds, const TGoodsClassRef& goodsClass);

#include "GoodsClassMoves.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QList>
#include <map>
#include <vector>

namespace {

constexpr int kClassCodeLimit = 16;
const QString kNewClassName = QStringLiteral("新类别");

struct TClassRow {
    qint64 id = 0;
    int key = 0;
    int pid = 0;
    QString sn;
    QString name;
    int cid = 0;
};

std::map<int, TClassRow> ReadClasses()
{
    std::map<int, TClassRow> rows;
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,gc_key,gc_pid,coalesce(gc_sn,''),gc_name,gc_cid from jxc_goodsclass"));
    while (st.Step()) {
        TClassRow r{st.Value(0).toLongLong(), st.Value(1).toInt(), st.Value(2).toInt(), st.Text(3), st.Text(4),
                    st.Value(5).toInt()};
        rows[r.key] = r;
    }
    return rows;
}

const TClassRow* RowOfId(const std::map<int, TClassRow>& rows, qint64 id)
{
    for (const auto& [key, r] : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool IsInSubtree(const std::map<int, TClassRow>& rows, int key, int rootKey)
{
    for (int guard = 0; guard <= int(rows.size()); ++guard) {
        if (key == rootKey)
            return true;
        const auto it = rows.find(key);
        if (it == rows.end() || it->second.pid == 0)
            return false;
        key = it->second.pid;
    }
    return false;
}

// The class with this key and every class below it by parent key: what the
// tree shows under it, whatever their codes.
std::vector<TClassRow> Subtree(const std::map<int, TClassRow>& rows, int rootKey)
{
    std::vector<TClassRow> subtree;
    for (const auto& [key, r] : rows)
        if (IsInSubtree(rows, key, rootKey))
            subtree.push_back(r);
    return subtree;
}

// The longest code of the subtree (the class's own included).
QString LongestSubtreeClass(const std::vector<TClassRow>& subtree, int& length)
{
    QString name;
    length = 0;
    for (const TClassRow& r : subtree)
        if (r.sn.size() > length) {
            length = int(r.sn.size());
            name = r.name;
        }
    return name;
}

// New keys for the classes between the two places: remove `from` from the key
// order and put it at `to`, the keys in between moving one towards `from`.
std::map<int, int> KeyShift(const std::map<int, TClassRow>& rows, int from, int to)
{
    std::map<int, int> moved;
    for (const auto& [key, r] : rows) {
        if (from < to && key > from && key <= to)
            moved[key] = key - 1;
        else if (from > to && key >= to && key < from)
            moved[key] = key + 1;
    }
    moved[from] = to;
    return moved;
}

void ApplyKeyMap(std::map<int, TClassRow>& rows, const std::map<int, int>& moved)
{
    auto mapped = [&moved](int key) {
        const auto it = moved.find(key);
        return it == moved.end() ? key : it->second;
    };
    for (auto& [key, r] : rows) {
        const int newKey = mapped(r.key);
        const int newPid = r.pid == 0 ? 0 : mapped(r.pid);
        if (newKey != r.key || newPid != r.pid)
            ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_key=?,gc_pid=? where id=?"), {newKey, newPid, r.id});
    }
}

// Gives the moved class the next code under its (new) parent; the classes
// below it whose codes extend its own follow, and their goods with them. A
// code is matched whole, never as a prefix: a class left without its parent
// by older books, coded "100", takes no class 1000-1009 along.
void RecodeSubtree(const std::vector<TClassRow>& subtree, const TClassRow& moved)
{
    const QString key = GetSqlValue(QStringLiteral("select gc_key from jxc_goodsclass where id=?"), {moved.id});
    const QString newSn = GetNextClassSn(key);
    for (const TClassRow& r : subtree) {
        if (!r.sn.startsWith(moved.sn))
            continue;
        const QString sn = newSn + r.sn.mid(moved.sn.size());
        ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_sn=? where id=?"), {sn, r.id});
        ExecSqlText(QStringLiteral("update jxc_goods set gc_sn=? where gc_sn=?"), {sn, r.sn});
    }
}

QString DepthRefusal(const QString& name)
{
    return QStringLiteral("类别‘") + name + QStringLiteral("’ 层数移动之后超过底层，不能移动到下级类别！");
}

QString Refusal(const std::map<int, TClassRow>& rows, const TClassRow& s, const TClassRow& t, TClassMove mode)
{
    if (t.sn == s.sn)
        return QStringLiteral("移动的类别不能与目标类别相同，请选择其他类别！");
    if (t.pid == 0 && mode != TClassMove::Child)
        return QStringLiteral("当前类别是最高级类别，不能出现同级别的类别！");
    // Beside a class older books left without its parent the moved class would have none either.
    if (mode != TClassMove::Child && !rows.count(t.pid))
        return QStringLiteral("所选类别没有上级类别，不能出现同级别的类别！");
    if (IsInSubtree(rows, t.key, s.key))
        return QStringLiteral("不能把类别移动到它自己的下级类别中！");
    int longest = 0;
    const QString name = LongestSubtreeClass(Subtree(rows, s.key), longest);
    // Under a class: the design's rule (code length + target length above 15).
    // Beside a class: the recoded codes must still fit in 16 characters.
    const bool tooDeep = mode == TClassMove::Child ? longest + t.sn.size() > kClassCodeLimit - 1
                                                   : longest - s.sn.size() + t.sn.size() > kClassCodeLimit;
    return tooDeep ? DepthRefusal(name) : QString();
}

int PlaceOf(TClassMove mode, int s, int t)
{
    if (mode == TClassMove::After)
        return s < t ? t : t + 1;
    return s < t ? t - 1 : t;
}

// What a delete of the class would do, with the classes it would take. The
// design's test (a goods under the class's code prefix) and a test of the
// code of every class taken, so that a goods is never left under a class
// that is gone, also where older books hold classes whose codes do not
// extend their parent's.
TClassDelete DeleteOutcome(const std::map<int, TClassRow>& rows, qint64 id, std::vector<TClassRow>& taken)
{
    const TClassRow* c = RowOfId(rows, id);
    if (!c)
        return TClassDelete::Gone;
    taken = Subtree(rows, c->key);
    if (GoodsClassInUse(c->sn))
        return TClassDelete::InUse;
    for (const TClassRow& r : taken)
        if (!GetSqlValue(QStringLiteral("select g_sn from jxc_goods where gc_sn=? limit 1"), {r.sn}).isEmpty())
            return TClassDelete::InUse;
    if (c->pid == 0 || c->cid == 2)
        return TClassDelete::Kept;
    // The seeded class is never deleted, wherever a move put it.
    for (const TClassRow& r : taken)
        if (r.cid == 2)
            return TClassDelete::HoldsDefault;
    return TClassDelete::Deleted;
}

} // namespace

int NextClassKey()
{
    int key = GetSqlValue(QStringLiteral("select max(max(coalesce(gc_key,0)),max(coalesce(gc_cid,0)),"
                                         "max(coalesce(gc_pid,0))) from jxc_goodsclass"))
                  .toInt()
        + 1;
    while (key > 10 && key % 10 == 0)
        ++key;
    return key;
}

qint64 AddGoodsClass(qint64 parentId)
{
    TTransaction tx;
    const std::map<int, TClassRow> rows = ReadClasses();
    const TClassRow* parent = RowOfId(rows, parentId);
    if (!parent)
        return 0;
    if (parent->sn.size() >= kClassCodeLimit)
        throw EDbError(QStringLiteral("该类别层数已到底层，不能添加下级类别！"));
    const int key = NextClassKey();
    ExecSqlText(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_jm,gc_sn) "
                               "values (?,?,?,?,?,'')"),
                {kNewClassName, parent->key, key, key, GetPyCodeAnsi(kNewClassName)});
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_sn=? where gc_key=?"),
                {GetNextClassSn(QString::number(key)), key});
    const qint64 id = GetSqlValue(QStringLiteral("select id from jxc_goodsclass where gc_key=?"), {key}).toLongLong();
    tx.Commit();
    return id;
}

bool GoodsClassInUse(const QString& classSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_goods where substr(gc_sn,1,?)=? limit 1"),
                        {int(classSn.size()), classSn})
                .isEmpty();
}

bool GoodsClassIdExists(qint64 id)
{
    return !GetSqlValue(QStringLiteral("select id from jxc_goodsclass where id=?"), {id}).isEmpty();
}

bool GoodsClassExists(const TGoodsClassRef& goodsClass)
{
    return !GetSqlValue(QStringLiteral("select id from jxc_goodsclass where id=? and gc_sn=? and gc_pid<>0"),
                        {goodsClass.id, goodsClass.sn})
                .isEmpty();
}

TGoodsClassRef GoodsClassOfSn(const QString& classSn)
{
    const QString id =
        GetSqlValue(QStringLiteral("select min(id) from jxc_goodsclass where gc_sn=? and gc_pid<>0"), {classSn});
    return {id.toLongLong(), id.isEmpty() ? QString() : classSn};
}

bool RenameGoodsClass(qint64 id, const QString& name)
{
    TTransaction tx;
    if (!GoodsClassIdExists(id))
        return false;
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_name=?,gc_jm=? where id=? and gc_pid<>0"),
                {name, GetPyCodeAnsi(name), id});
    tx.Commit();
    return true;
}

TClassDelete GoodsClassDeleteTest(qint64 id)
{
    std::vector<TClassRow> taken;
    return DeleteOutcome(ReadClasses(), id, taken);
}

TClassDelete DeleteGoodsClass(qint64 id)
{
    TTransaction tx;
    std::vector<TClassRow> taken;
    const TClassDelete outcome = DeleteOutcome(ReadClasses(), id, taken);
    if (outcome != TClassDelete::Deleted)
        return outcome;
    for (const TClassRow& r : taken)
        ExecSqlText(QStringLiteral("delete from jxc_goodsclass where id=?"), {r.id});
    tx.Commit();
    return outcome;
}

TClassMoveResult MoveGoodsClass(qint64 sourceId, qint64 targetId, TClassMove mode)
{
    TTransaction tx;
    std::map<int, TClassRow> rows = ReadClasses();
    const TClassRow* source = RowOfId(rows, sourceId);
    const TClassRow* target = RowOfId(rows, targetId);
    if (!source)
        return {TClassMoveResult::SourceGone, kCurrentClassGone};
    if (!target)
        return {TClassMoveResult::TargetGone, kTargetClassGone};
    const TClassRow s = *source;
    const TClassRow t = *target;
    const QString refusal = Refusal(rows, s, t, mode);
    if (!refusal.isEmpty())
        return {TClassMoveResult::Refused, refusal};
    const std::vector<TClassRow> subtree = Subtree(rows, s.key);
    int newParent = t.key;
    if (mode != TClassMove::Child) {
        const std::map<int, int> moved = KeyShift(rows, s.key, PlaceOf(mode, s.key, t.key));
        const auto parent = moved.find(t.pid);
        newParent = parent == moved.end() ? t.pid : parent->second;
        ApplyKeyMap(rows, moved);
    }
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_pid=? where id=?"), {newParent, s.id});
    const int targetParentKey = mode == TClassMove::Child ? t.key : t.pid;
    if (s.pid != targetParentKey)
        RecodeSubtree(subtree, s);
    tx.Commit();
    return {};
}

bool SetGoodsClass(const QList<qint64>& goodsIds, const TGoodsClassRef& goodsClass)
{
    TTransaction tx;
    if (!GoodsClassExists(goodsClass))
        return false;
    const QString cid = GetSqlValue(QStringLiteral("select gc_cid from jxc_goodsclass where id=?"), {goodsClass.id});
    for (qint64 id : goodsIds)
        ExecSqlText(QStringLiteral("update jxc_goods set gc_sn=?,gc_cid=? where id=?"), {goodsClass.sn, cid, id});
    tx.Commit();
    return true;
}

#include "GoodsClassMoves.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1String>
#include <QList>
#include <map>

namespace {

constexpr int kClassCodeLimit = 16;
const QString kNewClassName = QStringLiteral("新类别");

struct TClassRow {
    qint64 id = 0;
    int key = 0;
    int pid = 0;
    QString sn;
    QString name;
};

std::map<int, TClassRow> ReadClasses()
{
    std::map<int, TClassRow> rows;
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,gc_key,gc_pid,coalesce(gc_sn,''),gc_name from jxc_goodsclass"));
    while (st.Step()) {
        TClassRow r{st.Value(0).toLongLong(), st.Value(1).toInt(), st.Value(2).toInt(), st.Text(3), st.Text(4)};
        rows[r.key] = r;
    }
    return rows;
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

// The longest code of the subtree (the class's own included).
QString LongestSubtreeClass(const std::map<int, TClassRow>& rows, int rootKey, int& length)
{
    QString name;
    length = 0;
    for (const auto& [key, r] : rows)
        if (IsInSubtree(rows, key, rootKey) && r.sn.size() > length) {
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

// Gives the subtree of the class with this id the next code under its (new)
// parent; classes and their goods follow by prefix.
void RecodeSubtree(qint64 id, const QString& oldSn)
{
    const QString key = GetSqlValue(QStringLiteral("select gc_key from jxc_goodsclass where id=?"), {id});
    const QString newSn = GetNextClassSn(key);
    const int n = int(oldSn.size());
    for (const char* table : {"jxc_goodsclass", "jxc_goods"})
        ExecSqlText(QStringLiteral("update %1 set gc_sn=?||substr(gc_sn,?) where substr(gc_sn,1,?)=?")
                        .arg(QLatin1String(table)),
                    {newSn, n + 1, n, oldSn});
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
    if (IsInSubtree(rows, t.key, s.key))
        return QStringLiteral("不能把类别移动到它自己的下级类别中！");
    int longest = 0;
    const QString name = LongestSubtreeClass(rows, s.key, longest);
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

} // namespace

int NextClassKey()
{
    int key = GetSqlValue(QStringLiteral("select max(max(coalesce(gc_key,0)),max(coalesce(gc_cid,0))) "
                                         "from jxc_goodsclass"))
                  .toInt()
        + 1;
    while (key > 10 && key % 10 == 0)
        ++key;
    return key;
}

int AddGoodsClass(int parentKey)
{
    TTransaction tx;
    const QString parentSn = GetSqlValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_key=?"), {parentKey});
    if (parentSn.size() >= kClassCodeLimit)
        throw EDbError(QStringLiteral("该类别层数已到底层，不能添加下级类别！"));
    const int key = NextClassKey();
    ExecSqlText(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_jm,gc_sn) "
                               "values (?,?,?,?,?,'')"),
                {kNewClassName, parentKey, key, key, GetPyCodeAnsi(kNewClassName)});
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_sn=? where gc_key=?"),
                {GetNextClassSn(QString::number(key)), key});
    tx.Commit();
    return key;
}

bool GoodsClassInUse(const QString& classSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_goods where substr(gc_sn,1,?)=? limit 1"),
                        {int(classSn.size()), classSn})
                .isEmpty();
}

bool GoodsClassExists(const QString& classSn)
{
    return !GetSqlValue(QStringLiteral("select gc_key from jxc_goodsclass where gc_sn=? and gc_pid<>0 limit 1"), {classSn})
                .isEmpty();
}

void RenameGoodsClass(int key, const QString& name)
{
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_name=?,gc_jm=? where gc_key=? and gc_pid<>0"),
                {name, GetPyCodeAnsi(name), key});
}

bool DeleteGoodsClass(int key)
{
    TTransaction tx;
    std::map<int, TClassRow> rows = ReadClasses();
    const auto it = rows.find(key);
    if (it == rows.end() || it->second.pid == 0)
        return true;
    if (GoodsClassInUse(it->second.sn))
        return false;
    if (GetSqlValue(QStringLiteral("select gc_cid from jxc_goodsclass where gc_key=?"), {key}) == QLatin1String("2"))
        return true;
    for (const auto& [k, r] : rows)
        if (IsInSubtree(rows, k, key))
            ExecSqlText(QStringLiteral("delete from jxc_goodsclass where id=?"), {r.id});
    tx.Commit();
    return true;
}

QString MoveGoodsClass(int sourceKey, int targetKey, TClassMove mode)
{
    TTransaction tx;
    std::map<int, TClassRow> rows = ReadClasses();
    if (!rows.count(sourceKey) || !rows.count(targetKey))
        return QStringLiteral("请选择类别！");
    const TClassRow s = rows[sourceKey];
    const TClassRow t = rows[targetKey];
    const QString refusal = Refusal(rows, s, t, mode);
    if (!refusal.isEmpty())
        return refusal;
    int newParent = t.key;
    if (mode != TClassMove::Child) {
        const std::map<int, int> moved = KeyShift(rows, s.key, PlaceOf(mode, s.key, t.key));
        const auto parent = moved.find(t.pid);
        newParent = parent == moved.end() ? t.pid : parent->second;
        ApplyKeyMap(rows, moved);
    }
    ExecSqlText(QStringLiteral("update jxc_goodsclass set gc_pid=? where id=?"), {newParent, s.id});
    const int oldParentKey = s.pid;
    const int targetParentKey = mode == TClassMove::Child ? t.key : t.pid;
    if (oldParentKey != targetParentKey)
        RecodeSubtree(s.id, s.sn);
    tx.Commit();
    return QString();
}

bool SetGoodsClass(const QList<qint64>& goodsIds, const QString& classSn)
{
    TTransaction tx;
    if (!GoodsClassExists(classSn))
        return false;
    const QString cid = GetSqlValue(QStringLiteral("select gc_cid from jxc_goodsclass where gc_sn=?"), {classSn});
    for (qint64 id : goodsIds)
        ExecSqlText(QStringLiteral("update jxc_goods set gc_sn=?,gc_cid=? where id=?"), {classSn, cid, id});
    tx.Commit();
    return true;
}

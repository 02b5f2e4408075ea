/*
 * Saves customers and suppliers through one set of functions, with TPartyDef supplying the table,
 * column prefix and texts in which the two kinds differ. A dialog's record goes through
 * DialogForm, then FieldColumns and FieldValues turn it into matching columns and values for an
 * insert or update; an import skips DialogForm. Adding a party hands its amount to
 * WriteOpeningBalance, which writes a document and copies it into the ledger, while modifying one
 * updates the existing opening rows in place. Each path that touches the opening amount ends by
 * recalculating the party's balance.
 */
#include "PartyRecords.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "MasterDataProbes.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>

namespace {

// Several of these texts do double duty. prefix starts the column names and is also the k_type
// value; docPrefix starts the document number and is also stored as k_djlx. openingText marks the
// opening rows in k_djtxt, and MasterDataProbes.cpp spells out the same text to leave them out of
// its search, so the two must agree.
struct TPartyDef {
    QString table;  // jxc_khxx
    QString prefix; // kh
    QString docPrefix;
    QString openingText;
    QString openingNote;
    int noteLength; // characters of the note kept; 0 for all
};

// The definitions are static, so the returned reference stays valid and callers may keep it.
const TPartyDef& Def(TPartyKind kind)
{
    static const TPartyDef customer{QStringLiteral("jxc_khxx"), QStringLiteral("kh"), QStringLiteral("YS"),
                                    QStringLiteral("期初应收款"), QStringLiteral("客户的期初应收款"), 0};
    static const TPartyDef supplier{QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), QStringLiteral("YF"),
                                    QStringLiteral("期初应付款"), QStringLiteral("供货商的期初应付款"), 64};
    return kind == TPartyKind::Customer ? customer : supplier;
}

// For a customer "_name" gives kh_name, for a supplier ghs_name.
QString Col(const TPartyDef& d, const char* suffix) { return d.prefix + QLatin1String(suffix); }

// The columns both dialogs write, in order, and their values from a record.
QStringList FieldColumns(TPartyKind kind)
{
    // Must stay in step with FieldValues, position by position, because the statements bind by
    // order. Both have nine common entries, then two for a customer (11 in all) or one for a
    // supplier (10). A column added here without its value there would shift what follows it or
    // break the statement.
    const TPartyDef& d = Def(kind);
    QStringList cols{Col(d, "_name"), Col(d, "_jm"),      Col(d, "_lxr"),    Col(d, "_tele"),
                     Col(d, "_address"), Col(d, "_note"), Col(d, "_default"), Col(d, "_forbid"),
                     QStringLiteral("z_name")};
    if (kind == TPartyKind::Customer)
        cols << QStringLiteral("kt_sn") << QStringLiteral("kt_name");
    else
        cols << QStringLiteral("gt_name");
    return cols;
}

// What the dialogs store of what was typed: trimmed and sanitised.
TPartyRecord DialogForm(TPartyKind kind, const TPartyRecord& typed)
{
    // Starts from a copy, so the flags, the type and the amount pass through unchanged. The search
    // code is made from the name as typed, not from its sanitised form.
    TPartyRecord r = typed;
    r.name = PartyStoredName(typed.name);
    r.searchCode = SafeNameText(GetPyCodeAnsi(typed.name.trimmed()));
    r.contact = SafeNameText(typed.contact.trimmed());
    r.tele = SafeNameText(typed.tele.trimmed());
    r.address = SafeSqlText(typed.address.trimmed());
    QString note = typed.note.trimmed();
    // Only suppliers have a limit: a typed note of 70 characters is cut to its first 64. The cut
    // is made before sanitising, so it counts typed characters.
    if (Def(kind).noteLength > 0)
        note = note.left(Def(kind).noteLength);
    r.note = SafeNameText(note);
    r.zone = SafeNameText(typed.zone.trimmed());
    return r;
}

// The values of FieldColumns, stored as the record holds them.
QVariantList FieldValues(TPartyKind kind, const TPartyRecord& r)
{
    QVariantList values{r.name, r.searchCode, r.contact, r.tele, r.address, r.note,
                        r.isDefault ? 1 : 0, r.forbid ? 1 : 0, r.zone};
    if (kind == TPartyKind::Customer)
        values << r.typeSn << r.typeName;
    else
        values << r.typeName;
    return values;
}

void ClearOtherDefaults(TPartyKind kind, const TPartyRecord& r)
{
    // Clears the flag on every record of the kind, the party's own included, so it must run before
    // the statement that writes the party's fields. When the party is not the default, the present
    // default is left alone.
    if (r.isDefault)
        ExecSqlText(QStringLiteral("update %1 set %2=0").arg(Def(kind).table, Col(Def(kind), "_default")));
}

} // namespace

QString PartyLedgerKind(TPartyKind kind) { return Def(kind).prefix; }

QString PartyStoredName(const QString& typed) { return SafeNameText(typed.trimmed()); }

bool PartyNameTaken(TPartyKind kind, const QString& typedName, qint64 exceptId)
{
    // The typed name is put into its stored form first, because that is what a dialog save writes
    // to the column; comparing the raw text could miss a duplicate.
    const TPartyDef& d = Def(kind);
    return !GetSqlValue(QStringLiteral("select 1 from %1 where %2=? and id<>?").arg(d.table, Col(d, "_name")),
                        {PartyStoredName(typedName), exceptId})
                .isEmpty();
}

namespace {

// Adds the record as stored under the next code, with its opening document noted so.
QString InsertParty(TPartyKind kind, const TPartyRecord& stored, const QString& openingNote)
{
    const TPartyDef& d = Def(kind);
    TTransaction tx;
    ClearOtherDefaults(kind, stored);
    // The code is drawn inside the transaction that inserts the record with it.
    const QString code = GetNextSn(d.table, Col(d, "_sn"));
    QStringList cols = FieldColumns(kind);
    QVariantList values = FieldValues(kind, stored);
    // These three columns and the values below pair up by order. A customer then has 14 columns
    // and a supplier 13, and the list of question marks is made to the same length.
    cols << Col(d, "_sn") << Col(d, "_lwje") << Col(d, "_pl");
    values << code << 0 << 0;
    ExecSqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(d.table, cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                values);
    EnsureZone(stored.zone);
    // Runs inside this transaction, so the closed-period refusal, which it throws for an amount
    // other than 0, leaves before the commit and the party is not added either.
    WriteOpeningBalance(kind, code, stored.amount, openingNote);
    tx.Commit();
    return code;
}

} // namespace

QString AddParty(TPartyKind kind, const TPartyRecord& record)
{
    return InsertParty(kind, DialogForm(kind, record), Def(kind).openingNote);
}

QString ImportParty(TPartyKind kind, const TPartyRecord& asRead)
{
    TPartyRecord r = asRead;
    // The one field an import works out for itself. The rest, the name included, goes to
    // InsertParty without DialogForm, so neither the note limit nor the sanitising applies.
    r.searchCode = GetPyCode(asRead.name.trimmed());
    return InsertParty(kind, r, kind == TPartyKind::Customer ? QStringLiteral("导入时应收款") : QStringLiteral("导入时应付款"));
}

void ModifyParty(TPartyKind kind, const QString& code, const TPartyRecord& record, bool openingEditable)
{
    const TPartyDef& d = Def(kind);
    TTransaction tx;
    ClearOtherDefaults(kind, record);
    // Has to be read before the update below, since RenameInLedger compares the old name with the
    // new one and does nothing when they are equal.
    const QString oldName =
        GetSqlValue(QStringLiteral("select %1 from %2 where %3=?").arg(Col(d, "_name"), d.table, Col(d, "_sn")), {code});
    QStringList sets;
    for (const QString& c : FieldColumns(kind))
        sets << c + QStringLiteral("=?");
    const TPartyRecord stored = DialogForm(kind, record);
    QVariantList values = FieldValues(kind, stored);
    // The code goes last because the where clause follows the list of fields.
    values << code;
    ExecSqlText(QStringLiteral("update %1 set %2 where %3=?").arg(d.table, sets.join(QLatin1Char(',')), Col(d, "_sn")),
                values);
    EnsureZone(stored.zone);
    RenameInLedger(kind == TPartyKind::Customer ? TMasterKind::Customer : TMasterKind::Supplier, code, oldName,
                   stored.name);
    // Changes opening rows that exist and creates none; an amount of 0 is stored in them rather
    // than removing them. The document and its ledger row both take the amount in k_yfje and
    // k_ljje, so they stay equal, and the balance is recalculated afterwards.
    if (openingEditable) {
        for (const QString table : {QStringLiteral("jxc_ysyfk"), QStringLiteral("jxc_ysyfk_dj")})
            ExecSqlText(QStringLiteral("update %1 set k_yfje=?,k_ljje=? where k_type=? and k_ghskh=? and k_djtxt=?")
                            .arg(table),
                        {record.amount, record.amount, d.prefix, code, d.openingText});
        RecalcPartyBalance(code, d.prefix, QString());
    }
    tx.Commit();
}

bool OpeningBalanceEditable(TPartyKind kind, const QString& code)
{
    const TPartyDef& d = Def(kind);
    // The highest id is taken as the newest row. A party without any ledger row yields an empty
    // text, which differs from the opening text, so the answer is false.
    return GetSqlValue(QStringLiteral("select k_djtxt from jxc_ysyfk where k_type=? and k_ghskh=? order by id desc limit 1"),
                       {d.prefix, code})
        == d.openingText;
}

QString WriteOpeningBalance(TPartyKind kind, const QString& code, double amount, const QString& note)
{
    // Returns before the deletes below, so passing 0 does not remove an earlier opening entry.
    if (amount == 0)
        return {};
    const TPartyDef& d = Def(kind);
    TTransaction tx;
    const QString today = TodayText();
    // Comes before the deletes, so a refusal leaves the earlier entry as it was.
    RefuseClosedPeriod(today);
    // Only an earlier opening entry is replaced: a period close's carry-forward
    // row and the entries posted since hold the party's balance.
    for (const QString table : {QStringLiteral("jxc_ysyfk_dj"), QStringLiteral("jxc_ysyfk")})
        ExecSqlText(QStringLiteral("delete from %1 where k_type=? and k_ghskh=? and k_djtxt=?").arg(table),
                    {d.prefix, code, d.openingText});
    const QString docNo = GetNewDocNoForDate(QStringLiteral("jxc_ysyfk"), QStringLiteral("gl_djh"), d.docPrefix, today);
    // The full amount goes into both k_yfje and k_ljje, and the other sums start at 0. The
    // operator is entered as writer and checker at once, with k_check 1. u_sn is fixed at 100001,
    // the employee code that IsBuiltInMaster protects from deletion.
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_ghskh,k_type,k_djlx,k_djtxt,k_fkfs,k_note,k_yfje,"
                               "k_ljje,k_sfje,k_yhje,k_qcje,k_mlje,k_flag,k_rq,a_name,u_sn,k_check,k_checker,k_chkrq) "
                               "values (?,?,?,?,?,?,?,?,?,0,0,0,0,1,?,?,'100001',1,?,?)"),
                {docNo, code, d.prefix, d.docPrefix, d.openingText, d.openingText, note.isEmpty() ? d.openingNote : note,
                 amount, amount, today,
                 Comm::OperatorName, Comm::OperatorName, today});
    // One list serves both the insert and the select, so the columns cannot get out of order. The
    // ledger row is copied from the document just written; k_mlje and the three checking columns
    // are left out.
    const QString columns = QStringLiteral("k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,k_type,k_djlx,"
                                           "k_djtxt,k_note,k_flag,k_rq,gl_djh");
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk (%1) select %1 from jxc_ysyfk_dj where gl_djh=?").arg(columns),
                {docNo});
    RecalcPartyBalance(code, d.prefix, QString());
    tx.Commit();
    return docNo;
}

void SetPartySearchCode(TPartyKind kind, qint64 id, const QString& typedCode)
{
    const TPartyDef& d = Def(kind);
    // Upper-casing comes before sanitising. A later save through ModifyParty makes the code from
    // the name again and replaces the one set here.
    ExecSqlText(QStringLiteral("update %1 set %2=? where id=?").arg(d.table, Col(d, "_jm")),
                {SafeNameText(typedCode.trimmed().toUpper()), id});
}

void RenameCustomerType(const QString& typeSn, const QString& typedName)
{
    const QString name = SafeSqlText(typedName.trimmed());
    // Customers keep a copy of the type's name in kt_name, so both tables change in one
    // transaction; otherwise a failure between the updates would leave them showing different
    // names.
    TTransaction tx;
    ExecSqlText(QStringLiteral("update jxc_khtype set kt_name=? where kt_sn=?"), {name, typeSn});
    ExecSqlText(QStringLiteral("update jxc_khxx set kt_name=? where kt_sn=?"), {name, typeSn});
    tx.Commit();
}

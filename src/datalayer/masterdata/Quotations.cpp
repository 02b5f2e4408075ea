/*
 * Keeps customers' quoted prices in jxc_khbj: adding looks for the pair of customer and goods
 * first, while changing goes straight to a row by its id. Both writes trim and sanitise the note
 * and stamp the row with today's date.
 */
#include "Quotations.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>

bool QuotationExists(const QString& customerSn, const QString& goodsSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_khbj where g_sn=? and kh_sn=?"), {goodsSn, customerSn}).isEmpty();
}

bool AddQuotation(const QString& customerSn, const QString& goodsSn, double price, const QString& note)
{
    // Opened before the check, so the check and the insert belong to one transaction; the early
    // return leaves without a commit.
    TTransaction tx;
    if (QuotationExists(customerSn, goodsSn))
        return false;
    ExecSqlText(QStringLiteral("insert into jxc_khbj (g_sn,kh_sn,kb_dj,a_name,kb_note,kb_date) values (?,?,?,?,?,?)"),
                {goodsSn, customerSn, price, Comm::OperatorName, SafeSqlText(note.trimmed()), TodayText()});
    tx.Commit();
    return true;
}

void ModifyQuotation(qint64 id, double price, const QString& note)
{
    ExecSqlText(QStringLiteral("update jxc_khbj set kb_dj=?,kb_note=?,kb_date=? where id=?"),
                {price, SafeSqlText(note.trimmed()), TodayText(), id});
}

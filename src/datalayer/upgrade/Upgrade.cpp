#include "Upgrade.h"
#include "datalayer/sql/DataModule.h"
#include "DataReset.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <algorithm>
#include <vector>
#include <QLatin1String>

namespace {

struct TAction {
    enum class TKind { Sql, Create, Seats } kind;
    QString text; // a statement, or the table to create
};

TAction Sql(const char* statement) { return {TAction::TKind::Sql, QString::fromUtf8(statement)}; }
TAction Create(const char* table) { return {TAction::TKind::Create, QString::fromLatin1(table)}; }
TAction Add(const char* table, const char* column, const char* typeWord)
{
    return {TAction::TKind::Sql, QStringLiteral("alter table %1 add column %2 %3")
                                     .arg(QLatin1String(table), QLatin1String(column), Schema::SqlType(QLatin1String(typeWord)))};
}
// The seat column on every seated table (Seat.h).
TAction Seats() { return {TAction::TKind::Seats, QString()}; }

struct TStep {
    const char* before; // runs while the mark is before this date
    const char* writes; // the mark once the step succeeded; "" writes none
    const char* probe;  // the actions run only when this fails; "" always runs them
    std::vector<TAction> actions;
};

// Widening a text column ("alter column ... nvarchar (128)") has nothing to do
// here: SQLite text columns have no length limit. Those steps only move the mark.
const std::vector<TStep>& Steps()
{
    static const std::vector<TStep> steps = {
        {"2013-12-08", "2013-12-08", "select a_name from jxc_skin order by id desc limit 1",
         {Add("jxc_skin", "a_name", "varchar (32)"), Sql("update jxc_skin set a_name='admin'")}},
        {"2013-12-10", "2013-12-10", "select id2 from jxc_bmlysp order by id desc limit 1",
         {Add("jxc_bmlysp", "gl_djh2", "varchar (16)"), Add("jxc_bmlysp", "id2", "int"),
          Add("jxc_bmlysp", "ly_hhsl", "numeric(28,6)"), Add("jxc_bmlysp", "ly_qxsl", "numeric(28,6)"),
          Sql("update jxc_bmlysp set gl_djh2='',id2=id,ly_hhsl=0,ly_qxsl=0"), Add("jxc_bmlyd", "ly_flag", "int"),
          Sql("update jxc_bmlyd set ly_flag=1 where gl_djh like 'LY%'"),
          Sql("update jxc_bmlyd set ly_flag=-1 where gl_djh like 'LT%'")}},
        {"2015-02-21", "2015-02-21", "select cs_djrq from jxc_xtcs",
         {Add("jxc_xtcs", "cs_djrq", "int"), Sql("update jxc_xtcs set cs_djrq=0")}},
        {"2015-02-22", "2015-02-22", "", {Sql("update jxc_goods set g_tclb=0,g_tc=0")}},
        {"2015-02-27", "2015-02-27", "select cs_hcj from jxc_xtcs",
         {Add("jxc_xtcs", "cs_hcj", "bit"), Sql("update jxc_xtcs set cs_hcj=0")}},
        {"2015-03-10", "2015-03-10", "select cs_zjews from jxc_xtcs",
         {Add("jxc_xtcs", "cs_zjews", "bit"), Sql("update jxc_xtcs set cs_zjews=0")}},
        {"2015-03-12", "2015-03-12", "select id from jxc_bsd",
         {Create("jxc_bsd"), Create("jxc_bssp"), Create("jxc_byd"), Create("jxc_bysp")}},
        {"2015-03-16", "2015-03-16", "select cs_wxzf from jxc_xtcs",
         {Create("jxc_wxfk"), Add("jxc_xtcs", "cs_wxzf", "bit"), Add("jxc_xtcs", "cs_mchid", "varchar (64)"),
          Add("jxc_xtcs", "cs_key", "varchar (64)"), Sql("update jxc_xtcs set cs_wxzf=0,cs_mchid='',cs_key=''"),
          Add("jxc_lsxsd", "ls_zftype", "varchar (32)"), Add("jxc_lsxsd", "ls_transactionid", "varchar (64)")}},
        {"2015-03-22", "2015-03-22", "select cs_jews from jxc_xtcs",
         {Add("jxc_xtcs", "cs_jews", "int"), Sql("update jxc_xtcs set cs_jews=0")}},
        {"2015-03-23", "2015-03-23", "", {Create("jxc_import")}},
        {"2015-03-24", "2015-03-24", "select id from jxc_plxxtmp",
         {Sql("update jxc_plxx set ck_sn='100001'"), Create("jxc_plxxtmp")}},
        {"2015-03-26", "2015-03-26", "select pl_jgzsl from jxc_planpl",
         {Add("jxc_planlb", "jg_scsl", "numeric(28,6)"), Sql("update jxc_planlb set jg_scsl=0"),
          Add("jxc_planpl", "pl_jgzsl", "numeric(28,6)"), Sql("update jxc_planpl set pl_jgzsl=0")}},
        {"2015-04-22", "2015-04-22", "select cs_bcqdy from jxc_xtcs",
         {Add("jxc_xtcs", "cs_bcqdy", "bit"), Add("jxc_xtcs", "cs_cs001", "bit"), Add("jxc_xtcs", "cs_cs002", "bit"),
          Add("jxc_xtcs", "cs_cs003", "bit"), Sql("update jxc_xtcs set cs_bcqdy=0,cs_cs001=0,cs_cs002=0,cs_cs003=0")}},
        {"2015-04-26", "2015-04-26", "select cs_dysx from jxc_xtcs",
         {Add("jxc_xtcs", "cs_dysx", "int"), Add("jxc_xtcs", "cs_cs004", "int"), Add("jxc_xtcs", "cs_cs005", "int"),
          Add("jxc_xtcs", "cs_cs006", "int"), Sql("update jxc_xtcs set cs_dysx=0,cs_cs004=0,cs_cs005=0,cs_cs006=0")}},
        {"2015-05-08", "2015-05-08", "select ck_sn from jxc_user",
         {Add("jxc_user", "ck_sn", "varchar (8)"), Add("jxc_user", "ck_name", "nvarchar (64)"),
          Sql("update jxc_user set ck_sn='-1',ck_name='所有仓库'")}},
        {"2015-10-08", "2015-10-08", "select u_jy from jxc_user",
         {Add("jxc_user", "u_jy", "bit"), Sql("update jxc_user set u_jy=0")}},
        {"2016-06-06", "2016-06-06", "select gl_bz from jxc_goodslist", {Add("jxc_goodslist", "gl_bz", "nvarchar (64)")}},
        {"2016-06-09", "2016-06-09", "select u_tcfs from jxc_user",
         {Add("jxc_user", "u_tcfs", "int"), Add("jxc_user", "u_zdlr", "numeric(28,6)"),
          Add("jxc_user", "u_tctxt", "nvarchar (8)"), Sql("update jxc_user set u_tcfs=0,u_zdlr=0,u_tctxt='按销售额提成'")}},
        {"2016-06-16", "2016-06-16", "select gl_fdmc from jxc_goodslist",
         {Add("jxc_goodslist", "gl_fdmc", "nvarchar (128)")}},
        {"2016-08-08", "2016-08-08", "", {Create("jxc_jxchz")}},
        {"2016-09-02", "2016-09-02", "", {Create("jxc_nj")}},
        {"2018-12-28", "2018-12-28", "select gc_key from jxc_goodsclass",
         {Add("jxc_goodsclass", "gc_key", "int"), Sql("update jxc_goodsclass set gc_key=gc_cid"),
          Add("jxc_xtcs", "cs_cs007", "bit"), Add("jxc_xtcs", "cs_cs008", "bit"), Add("jxc_xtcs", "cs_cs009", "bit"),
          Add("jxc_xtcs", "cs_cs010", "bit"), Add("jxc_xtcs", "cs_cs011", "bit"), Add("jxc_xtcs", "cs_cs012", "bit"),
          Add("jxc_xtcs", "cs_cs013", "bit"), Add("jxc_xtcs", "cs_cs014", "bit"),
          Sql("update jxc_xtcs set cs_cs007=0,cs_cs008=0,cs_cs009=0,cs_cs010=0,cs_cs011=0,cs_cs012=0,cs_cs013=1,"
              "cs_cs014=0"),
          Create("jxc_import")}},
        {"2019-03-06", "2019-03-06", "",
         {Sql("update jxc_ysyfk set u_sn='100001' where u_sn='' or u_sn is null"),
          Sql("update jxc_ysyfk_dj set u_sn='100001' where u_sn='' or u_sn is null")}},
        {"2019-03-16", "2019-03-16", "select cs_jhzk from jxc_xtcs",
         {Add("jxc_xtcs", "cs_jhzk", "bit"), Add("jxc_xtcs", "cs_zdzk", "numeric(28,6)"),
          Sql("update jxc_xtcs set cs_jhzk=0,cs_zdzk=0")}},
        {"2019-03-22", "", "", {Sql("update jxc_ysyfk set u_sn='100001' where u_sn=''")}},
        {"2019-04-01", "2019-04-01", "select cs_cs015 from jxc_xtcs",
         {Add("jxc_xtcs", "cs_cs015", "bit"), Add("jxc_xtcs", "cs_cs016", "bit"), Add("jxc_xtcs", "cs_cs017", "bit"),
          Add("jxc_xtcs", "cs_cs018", "bit"), Add("jxc_xtcs", "cs_cs019", "bit"), Add("jxc_xtcs", "cs_cs020", "bit"),
          Sql("update jxc_xtcs set cs_cs015=0,cs_cs016=0,cs_cs017=0,cs_cs018=0,cs_cs019=0,cs_cs020=0")}},
        {"2019-04-04", "2019-04-04", "select id2 from jxc_jxchz", {Add("jxc_jxchz", "id2", "int")}},
        {"2019-04-27", "2019-04-27", "select rid from jxc_tempspxf", {Add("jxc_tempspxf", "rid", "int")}},
        {"2019-05-13", "2019-05-13", "select k_mlje from jxc_ysyfk_dj",
         {Add("jxc_ysyfk_dj", "k_mlje", "numeric(28,6)"), Sql("update jxc_ysyfk_dj set k_mlje=0")}},
        {"2019-05-25", "2019-05-25", "select cs_hbfh from jxc_xtcs",
         {Add("jxc_xtcs", "cs_hbfh", "nvarchar (4)"), Sql("update jxc_xtcs set cs_hbfh='￥'")}},
        {"2019-05-30", "2019-05-30", "select g_zhxs from jxc_goods",
         {Add("jxc_goods", "g_zhxs", "numeric(28,6)"), Add("jxc_goods", "dw_name2", "nvarchar (64)"),
          Sql("update jxc_goods set g_zhxs=1,dw_name2=dw_name")}},
        {"2019-08-20", "2019-08-21", "", {}},
        {"2019-11-01", "2019-11-02", "", {}},
        {"2019-12-21", "2019-12-21", "select c_lxr from jxc_company", {Add("jxc_company", "c_lxr", "nvarchar (32)")}},
        {"2020-02-22", "2020-02-22", "select g_sptm2 from jxc_goods", {Add("jxc_goods", "g_sptm2", "nvarchar (64)")}},
        {"2020-05-21", "2020-05-21", "", {}},
        {"2020-06-21", "2020-06-21", "select g_tssp from jxc_goods",
         {Add("jxc_goods", "g_tssp", "bit"), Add("jxc_goods", "g_tsjf", "numeric(28,6)"),
          Sql("update jxc_goods set g_tssp=0,g_tsjf=0")}},
        // Our own columns, probed at every upgrade without a mark of their own:
        // the label queue and print list belong to their operator, and a label
        // carries its goods code.
        {"9999-12-31", "", "select a_name from jxc_tm limit 1",
         {Add("jxc_tm", "a_name", "nvarchar (32)"), Add("jxc_txm", "g_sn", "varchar (32)"),
          Add("jxc_txm", "a_name", "nvarchar (32)"), Sql("update jxc_tm set a_name='admin'")}},
        // The payment gateway's address and CA file, kept with the merchant id and key.
        {"9999-12-31", "", "select cs_wxurl from jxc_xtcs limit 1",
         {Add("jxc_xtcs", "cs_wxurl", "varchar (255)"), Add("jxc_xtcs", "cs_wxca", "varchar (255)"),
          Sql("update jxc_xtcs set cs_wxurl='',cs_wxca=''")}},
        // The seat of the program that staged a line (Seat.h).
        {"9999-12-31", "", "select a_seat from jxc_scjgdpltmp limit 1", {Seats()}},
    };
    return steps;
}

// A probe that fails (whatever the cause) means the column or table it reads is missing.
bool ProbeFails(const char* probe)
{
    try {
        GetSqlValue(QString::fromUtf8(probe));
        return false;
    } catch (const EDbError&) {
        return true;
    }
}

// Every seated table gets its seat column (tables an earlier step created
// have it already); the rows staged before stay without one (Seat.h, OwnRow).
void AddSeatColumns()
{
    TConnection& conn = F_DataModule->ADOConn;
    for (const QString& table : Schema::SeatedTables())
        if (conn.TableExists(table) && !conn.TableColumns(table).contains(Schema::kSeatColumn.name))
            ExecSqlText(QStringLiteral("alter table %1 add column %2 %3")
                            .arg(table, Schema::kSeatColumn.name, Schema::SqlType(Schema::kSeatColumn.type)));
}

void Run(const TAction& a)
{
    if (a.kind == TAction::TKind::Create)
        CreateTable(a.text);
    else if (a.kind == TAction::TKind::Seats)
        AddSeatColumns();
    else
        ExecSqlText(a.text);
}

void RunStep(const TStep& step)
{
    TTransaction tx;
    if (!*step.probe || ProbeFails(step.probe))
        for (const TAction& a : step.actions)
            Run(a);
    if (*step.writes)
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {QString::fromLatin1(step.writes)});
    tx.Commit();
}

// The mark a database carries once every step has run.
QString LastMark()
{
    QString mark;
    for (const TStep& step : Steps())
        mark = std::max(mark, QString::fromLatin1(step.writes));
    return mark;
}

// Without the parameter row the mark could never be written and every step would
// run at every login. A lost row on live books must not re-run the steps that
// re-create tables or reset columns (the period-close history, the commissions):
// it is re-created with its seed values and the last step's mark.
void EnsureParameterRow()
{
    TTransaction tx;
    if (GetSqlValue(QStringLiteral("select count(*) from jxc_xtcs")) != QLatin1String("0"))
        return;
    Schema::InsertParameterRow(F_DataModule->ADOConn);
    ExecSqlText(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {LastMark()});
    tx.Commit();
}

// Books made before the goods codes were unique get the unique index, unless
// codes are already doubled there (then the goods writer's own test inside
// its transaction still keeps new goods apart).
void EnsureUniqueGoodsCodes()
{
    const QString index = GetSqlValue(QStringLiteral("select sql from sqlite_master where type='index' and name=?"),
                                      {QStringLiteral("ix_jxc_goods_g_sn")});
    if (index.contains(QLatin1String("unique"), Qt::CaseInsensitive))
        return;
    TTransaction tx;
    if (!GetSqlValue(QStringLiteral("select g_sn from jxc_goods group by g_sn having count(*)>1 limit 1")).isEmpty())
        return;
    ExecSqlText(QStringLiteral("drop index if exists ix_jxc_goods_g_sn"));
    ExecSqlText(QStringLiteral("create unique index ix_jxc_goods_g_sn on jxc_goods (g_sn)"));
    tx.Commit();
}

} // namespace

void upgradeDatabase()
{
    F_DataModule->ADOConn.GiveSetIdentity();
    EnsureParameterRow();
    const QString mark = GetSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs"));
    for (const TStep& step : Steps())
        if (mark < QLatin1String(step.before))
            RunStep(step);
    // Books created before the query windows' indexes on the ledger, the
    // goods and the issues, or the party indexes of the receipts and sales,
    // have them built once, as the schema defines them (after the steps:
    // they may index a column a step adds).
    for (const char* table : {"jxc_goodslist", "jxc_goods", "jxc_bmlyd", "jxc_jhd", "jxc_lsxsd"})
        for (const QString& index : Schema::Table(QLatin1String(table)).indexes)
            if (index.startsWith(QLatin1String("create index ")))
                ExecSqlText(QString(index).replace(QLatin1String("create index "),
                                                   QLatin1String("create index if not exists ")));
    EnsureUniqueGoodsCodes();
}

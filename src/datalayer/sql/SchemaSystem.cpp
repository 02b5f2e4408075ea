/*
 * Describes the first group of tables of an account set and the rows a new set begins with.
 * SystemTables runs no SQL: it returns definitions, which Schema.cpp turns into create and insert
 * statements. The parameter table is built from one array that yields both its columns and its
 * seed row, so the two cannot drift apart. InsertParameterRow uses that array again on a database
 * already open, narrowing the insert to the columns its table really has.
 */
#include "SchemaTables.h"
#include "Connection.h"
#include "Product.h"
#include <QLatin1Char>

namespace Schema {
namespace {

// One column of jxc_xtcs. ParameterTable takes the name and type for the definition, ParameterSeed
// the name and seed for the insert, so a new parameter needs just one new array entry.
struct TParameterColumn {
    const char* name;
    // A type word as SqlType reads it: "varchar (64)" becomes "varchar(64) collate nocase" when
    // the table is created.
    const char* type;
    // Goes into the statement unchanged, so a text value must bring its own quotes: '' is an empty
    // string, while 0 is a number.
    const char* seed; // SQL literal of the seed row's value
};

// The single parameter row: every column with the value a new account set starts with.
const TParameterColumn kParameterColumns[] = {
    {"cs_cgdj", "int", "0"},
    {"cs_xsdj", "int", "1"},
    {"cs_xgdj", "bit", "1"},
    {"cs_kc", "bit", "1"},
    {"cs_ysdh", "bit", "0"},
    {"cs_spbh", "bit", "1"},
    {"cs_ct", "bit", "0"},
    {"cs_xt", "bit", "0"},
    {"cs_cgyh", "int", "0"},
    {"cs_xsyh", "int", "0"},
    {"cs_shdj", "bit", "0"},
    {"cs_shtc", "bit", "0"},
    {"cs_xjyh", "bit", "0"},
    {"cs_cbjs", "int", "2"},
    {"cs_xsws", "int", "2"},
    {"cs_zjews", "bit", "0"},
    {"cs_jews", "int", "0"},
    {"cs_pyjm", "bit", "0"},
    {"cs_zjbj", "bit", "1"},
    {"cs_ys", "bit", "0"},
    {"cs_huojia", "bit", "0"},
    {"cs_chandi", "bit", "0"},
    {"cs_ts", "varchar (64)", "''"},
    {"cs_hbfh", "nvarchar (4)", "'￥'"},
    {"cs_tx", "bit", "1"},
    {"cs_mryt", "bit", "1"},
    {"cs_posfkws", "int", "2"},
    {"cs_posblur", "bit", "0"},
    {"cs_poshooktoday", "bit", "0"},
    {"cs_barcode", "bit", "0"},
    {"cs_barunique", "bit", "0"},
    {"cs_zerocost", "bit", "0"},
    {"cs_possk", "bit", "1"},
    {"cs_xsjgts", "int", "1"},
    {"cs_djsh", "int", "0"},
    {"cs_employ", "bit", "0"},
    {"cs_employts", "int", "0"},
    {"cs_employdate", "varchar (20)", "''"},
    {"cs_wxzf", "bit", "0"},
    {"cs_mchid", "varchar (64)", "''"},
    {"cs_key", "varchar (64)", "''"},
    {"cs_wxurl", "varchar (255)", "''"},
    {"cs_wxca", "varchar (255)", "''"},
    {"cs_kp", "bit", "0"},
    {"cs_hs", "bit", "0"},
    {"cs_hcj", "bit", "0"},
    {"cs_sprk", "bit", "0"},
    {"cs_spck", "bit", "0"},
    {"cs_lsj", "bit", "0"},
    {"cs_jhzk", "bit", "0"},
    {"cs_zdzk", "numeric(28,6)", "0"},
    {"cs_cgje", "int", "0"},
    {"cs_xsje", "int", "0"},
    {"cs_dbdj", "int", "0"},
    {"cs_activate", "bit", "0"},
    {"cs_activatets", "int", "1"},
    {"cs_djrq", "int", "0"},
    {"cs_dysx", "int", "0"},
    {"cs_cs001", "bit", "0"},
    {"cs_cs002", "bit", "0"},
    {"cs_cs003", "bit", "0"},
    {"cs_cs004", "int", "0"},
    {"cs_cs005", "int", "0"},
    {"cs_cs006", "int", "0"},
    {"cs_cs007", "bit", "0"},
    {"cs_cs008", "bit", "0"},
    {"cs_cs009", "bit", "0"},
    {"cs_cs010", "bit", "0"},
    {"cs_cs011", "bit", "0"},
    {"cs_cs012", "bit", "0"},
    {"cs_cs013", "bit", "0"},
    {"cs_cs014", "bit", "0"},
    {"cs_cs015", "bit", "0"},
    {"cs_cs016", "bit", "0"},
    {"cs_cs017", "bit", "0"},
    {"cs_cs018", "bit", "0"},
    {"cs_cs019", "bit", "0"},
    {"cs_cs020", "bit", "0"},
    {"cs_bcqdy", "bit", "0"},
    {"cs_djzddy", "bit", "0"},
    {"cs_djzddysl", "int", "0"},
    {"cs_tmzdsc", "bit", "0"},
    {"cs_tmscff", "int", "0"},
    {"cs_posrq", "bit", "0"},
};

// The insert of the seed row, limited to the columns keep accepts.
QString ParameterSeed(const std::function<bool(const QString&)>& keep)
{
    // Both lists grow together in one pass, which keeps the nth name facing the nth value.
    QStringList names, values;
    for (const TParameterColumn& c : kParameterColumns) {
        const QString name = QString::fromUtf8(c.name);
        if (keep(name)) {
            names << name;
            // Decoded as UTF-8 because a seed may hold more than ASCII, as the one of cs_hbfh
            // does.
            values << QString::fromUtf8(c.seed);
        }
    }
    // If just cs_cgdj and cs_xsdj are kept, this gives "insert into jxc_xtcs (cs_cgdj,cs_xsdj)
    // values (0,1)". At least one column must be kept, since SQLite accepts no empty column list.
    // The two-argument arg fills both places in one pass, so a percent sign in a seed is not taken
    // for a place mark.
    return QStringLiteral("insert into jxc_xtcs (%1) values (%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

TTableDef ParameterTable()
{
    // The id stands outside the array, so the seed never names it and SQLite numbers the row
    // itself.
    TTableDef t{QStringLiteral("jxc_xtcs"), {{QStringLiteral("id"), QStringLiteral("Counter")}}, {}, {}};
    for (const TParameterColumn& c : kParameterColumns)
        t.columns.push_back({QString::fromUtf8(c.name), QString::fromUtf8(c.type)});
    // The columns were just taken from the same array, so none can be missing and the filter
    // accepts every name.
    t.seeds << ParameterSeed([](const QString&) { return true; });
    return t;
}

// The product values are placed between single quotes without escaping, so they must contain no
// apostrophe. c_lxr and c_address are not named in the insert and start as NULL.
QString CompanySeed()
{
    return QStringLiteral("insert into jxc_company (c_sn,c_name,c_jc,c_tele) values ('100001','") + ProductCompany
        + QStringLiteral("','") + ProductBrand + QStringLiteral("','") + ProductPhone + QStringLiteral("')");
}

} // namespace

// Builds the whole list anew on each call; AllTables keeps the collected result, so later lookups
// do not come back here. The seeds refer to one another: the operator row and the role row share
// r_sn '100001', and the skin row repeats the operator's a_name 'admin', so such values must
// change together.
std::vector<TTableDef> SystemTables()
{
    // Neighbouring string literals join into one statement and a comma starts the next, so a comma
    // lost between two seeds would merge them into one broken insert.
    return {
        {"jxc_admin",
         {{"id", "Counter"},
          {"a_sn", "varchar (8)"},
          {"a_name", "nvarchar (32)"},
          {"r_sn", "varchar (8)"},
          {"a_zreoje", "numeric(28,6)"},
          {"a_pwd", "varchar (32)"},
          {"a_fdmc", "varchar (64)"}},
         {"insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values ('100001','admin','100001','',0)"},
         {}},
        {"jxc_role",
         {{"id", "Counter"},
          {"r_sn", "varchar (8)"},
          {"r_name", "nvarchar (32)"},
          {"cggl", "varchar (64)"},
          {"xsgl", "varchar (64)"},
          {"kcgl", "varchar (64)"},
          {"wlzk", "varchar (64)"},
          {"tjgl", "varchar (64)"},
          {"rcgl", "varchar (64)"},
          {"qtcz", "varchar (64)"}},
         {"insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) values ('100001','系统管理员',"
            "'11111111111111111111111111111111','11111111111111111111111111111111',"
            "'11111111111111111111111111111111','11111111111111111111111111111111',"
            "'11111111111111111111111111111111','11111111111111111111111111111111',"
            "'11111111111111111111111111111111')"},
         {}},
        {"jxc_company",
         {{"id", "Counter"},
          {"c_sn", "varchar (8)"},
          {"c_name", "nvarchar (32)"},
          {"c_jc", "nvarchar (32)"},
          {"c_lxr", "nvarchar (32)"},
          {"c_tele", "nvarchar (32)"},
          {"c_address", "nvarchar (128)"}},
         {CompanySeed()},
         {}},
        ParameterTable(),
        {"jxc_backup",
         {{"id", "Counter"},
          {"back_auto", "bit"},
          {"back_sj", "int"},
          {"back_days", "int"},
          {"back_path", "nvarchar (200)"},
          {"back_exit", "bit"}},
         {},
         {}},
        {"jxc_skin",
         {{"id", "Counter"},
          {"skin_name", "varchar (64)"},
          {"a_name", "nvarchar (32)"}},
         {"insert into jxc_skin (skin_name,a_name) values ('iMaginary','admin')"},
         {}},
        {"jxc_mryt",
         {{"id", "Counter"},
          {"mr_ts", "nvarchar (200)"},
          {"mr_state", "varchar (1)"},
          {"mr_rq", "varchar (32)"}},
         {"insert into jxc_mryt (mr_ts,mr_state,"
            "mr_rq) values ('同一个操作员不可以同时在不同的机器上登录，因为系统要记录下一些操作的操作员。单据的单号中也有操作员的编号，如果同时登录可能会造成单据号的重复。','0',"
            "'2011-1-1')",
          "insert into jxc_mryt (mr_ts,mr_state,"
            "mr_rq) values ('商品的自动编号规则：例如商品编号5400012，其中54是该商品的类别号，00012是该类商品的序号，由00001开始向后排。','0',"
            "'2011-1-1')",
          "insert into jxc_mryt (mr_ts,mr_state,"
            "mr_rq) values ('普通供货商是指那些零散的，或者是因为某种原因不能记录下具体信息的商品供应商，统称为普通供货商。','0','2011-1-1')",
          "insert into jxc_mryt (mr_ts,mr_state,mr_rq) values ('普通客户是指那些零散的，或者是因为某种原因不能记录下具体信息的客户,"
            "统称为普通客户。','0','2011-1-1')",
          "insert into jxc_mryt (mr_ts,mr_state,"
            "mr_rq) values ('系统中默认采用小单位，即以销售时的最小销售单位为准；采购进货时的进货单位也是以最小单位为准。','0','2011-1-1')",
          "insert into jxc_mryt (mr_ts,mr_state,mr_rq) values ('系统对商品成本价，采用加权平均算法! ','0','2011-1-1')"},
         {}},
        {"jxc_log",
         {{"id", "Counter"},
          {"log_time", "varchar (32)"},
          {"a_name", "nvarchar (32)"},
          {"log_note", "nvarchar (200)"}},
         {},
         {}},
    };
}

// Adds a row on every call without looking for an existing one, so it suits a table that holds
// none.
void InsertParameterRow(TConnection& conn)
{
    // Asked of the database rather than of AllTables, because naming a single column that an older
    // table lacks would make the whole insert fail.
    const QStringList present = conn.TableColumns(QStringLiteral("jxc_xtcs"));
    // SQLite ignores case in column names, so the check does too: a column stored as CS_KC still
    // receives the seed of cs_kc.
    conn.Exec(ParameterSeed([&](const QString& name) { return present.contains(name, Qt::CaseInsensitive); }));
}

} // namespace Schema

/*
 * Describes tables as data: the system list holds jxc_admin with its columns and the insert for
 * its first row, while the master, document and ledger lists are empty.
 */
#include "SchemaTables.h"

namespace Schema {

std::vector<TTableDef> SystemTables()
{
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
    };
}

std::vector<TTableDef> MasterTables() { return {}; }
std::vector<TTableDef> DocumentTables() { return {}; }
std::vector<TTableDef> LedgerTables() { return {}; }

} // namespace Schema

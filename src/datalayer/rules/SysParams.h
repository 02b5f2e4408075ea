#pragma once

// Fills the parameter cache of Comm: company text, the jxc_xtcs switches, the
// decimals, the operator's price rights, the report template names and the
// backup settings. A database whose parameter row lacks a column (not yet
// upgraded) keeps the values after that column as they were; a missing
// jxc_company or jxc_backup table raises EDbError.
void LoadSysParams();

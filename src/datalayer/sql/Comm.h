#pragma once
#include <QString>

// The process-wide state every window shares: who is logged in, the company
// text, the parameter cache filled by LoadSysParams and the hand-over slots
// through which an opener passes arguments to a modal dialog and gets its
// answer back. Empty text means "not set". Everything runs on the UI thread.
namespace Comm {

// Login state, written by the login window.
inline QString OperatorSn;     // a_sn
inline QString OperatorName;   // a_name, the login name stamped on every row entered
inline QString OperatorRoleSn; // r_sn; "100001" is the administrator role
inline QString AccountSetDb;   // zt_dbname of the open account set
inline QString AccountSetName; // zt_name
inline QString LocalIp;

// Company text from jxc_company.
inline QString CompanyName;      // c_name
inline QString CompanyTele;      // c_tele
inline QString CompanyContact;   // c_lxr
inline QString CompanyAddress;   // c_address
inline QString CompanyShortName; // c_jc

// Parameter cache: the text of each jxc_xtcs column ("True"/"False" for
// switches, decimal text for numbers), in the order LoadSysParams reads them.
inline QString Param_cs_cgdj;
inline QString Param_cs_xsdj;
inline QString Param_cs_xgdj;
inline QString Param_cs_kc;
inline QString Param_cs_ysdh;
inline QString Param_cs_spbh;
inline QString Param_cs_hcj;
inline QString Param_cs_ct;
inline QString Param_cs_xt;
inline QString Param_cs_shdj;
inline QString Param_cs_xjyh;
inline QString Param_cs_cbjs;
inline QString Param_cs_tx;
inline QString Param_cs_mryt;
inline QString Param_cs_djrq;
inline QString Param_cs_dysx;
inline QString Param_cs_cs001;
inline QString Param_cs_cs002;
inline QString Param_cs_hbfh;
inline QString Param_cs_cs007;
inline QString Param_cs_cs008;
inline QString Param_cs_cs009;
inline QString Param_cs_cs010;
inline QString Param_cs_cs011;
inline QString Param_cs_cs013;
inline QString Param_cs_cs014;
inline QString Param_cs_cs005;
inline QString Param_cs_bcqdy;
inline QString Param_cs_cs017;
inline QString Param_cs_cs016;
inline QString Param_cs_djzddy;
inline QString Param_cs_djzddysl;
inline QString Param_cs_tmzdsc;
inline QString Param_cs_tmscff;
inline QString Param_cs_posfkws;
inline QString Param_cs_poshooktoday;
inline QString Param_cs_barcode;
inline QString Param_cs_barunique;
inline QString Param_cs_zerocost;
inline QString Param_cs_zjews;
inline QString Param_cs_jews; // "2" when the column is empty
inline int PriceDecimals = 0; // cs_xsws: decimal places of prices and amounts
inline int QtyDecimals = 0;   // cs_cbjs: decimal places of quantities
inline QString Param_cs_pyjm;
inline QString Param_cs_zjbj;
inline QString Param_cs_possk;
inline QString Param_cs_ys;
inline QString Param_cs_huojia;
inline QString Param_cs_chandi;
inline QString Param_cs_xsjgts;
inline QString Param_cs_activatets;
inline QString Param_cs_activate;
inline QString Param_cs_employ;
inline QString Param_cs_wxzf;
inline QString Param_cs_mchid;
inline QString Param_cs_key;
inline QString Param_cs_wxurl; // the payment gateway's address; none is built in
inline QString Param_cs_wxca;  // a CA certificate file trusted for the gateway
inline QString Param_cs_cgje;
inline QString Param_cs_xsje;
inline QString Param_cs_cgyh;
inline QString Param_cs_dbdj;
inline QString Param_cs_jhzk;
inline QString Param_cs_zdzk;

// Backup settings from jxc_backup: the switches are on only when "1".
inline int Param_back_sj = 0; // hours between automatic backups
inline QString Param_back_auto;
inline QString Param_back_exit;

// Rights of the logged-in operator, computed at each load.
inline bool ShowCostPrice = false;   // qtcz 13
inline bool ShowSalePrice = false;   // qtcz 14
inline bool CanEditSaleCost = false; // xsgl 16

// Report file names under report/, chosen by the rights and parameters at each
// load; the print-format chooser may switch Template_cgjh and Template_spxs.
inline QString Template_cgjh;
inline QString Template_cgth;
inline QString Template_spxs;
inline QString Template_xsth;
inline QString Template_kcdbd;
inline QString Template_scrkd;
inline QString Template_sctkd;
inline QString Template_bmlyd;
inline QString Template_bmthd;

// Hand-over slots: set by an opener just before a modal call, cleared just after.
inline QString CallerKey;
inline QString EditMode;
inline QString DialogValue;
inline QString DocContext;
inline QString ModeFlag;
inline QString HandOverValue;
inline QString CurrentSupplierSn;
inline QString CurrentCustomerSn;
inline QString ReturnDocNo;
inline QString MenuOpenFlag;
inline QString PrintSelectKind;
inline QString DocKind;
inline QString WithdrawResult;
inline QString PictureFile;
inline QString PayDocNo;
inline QString ReturnText;
inline QString LedgerGoodsSn;
inline QString GridLayoutConfirmed;
// Scratch flags of the window that sets them; nothing is handed over through them.
inline bool ShowColorColumn = false;
inline bool CloseAllowed = false;

} // namespace Comm

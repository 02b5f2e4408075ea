/*
 * Holds the expected layout of the account set as plain constant data, one entry per table with
 * its columns packed into a single string. Nothing is parsed or checked here: a test walks
 * kExpectedTables and takes the names, or splits the column strings, itself. DataResetTest.cpp
 * uses the names alone, to prove that its lists of cleared and kept tables leave none out. A
 * change to a table therefore has to be entered here by hand as well, or the comparison no longer
 * reflects the intended layout.
 */
#pragma once

// The account-set tables as the design lists them: every column in order with
// its type word. Kept apart from the schema code so that the tests compare the
// database against the design, not against itself.
struct TExpectedTable {
    // The exact table name, which AllTables decodes as UTF-8 and compares with the names in the
    // test sets, so case and spelling count. Like columns, it points at a string literal, which
    // lives as long as the program and is not to be freed.
    const char* name;
    // Columns are separated by a semicolon and a space, with none after the last. Within a column
    // the name ends at the first space and the rest is the type, which may itself hold a space or
    // a comma: "dw_sn varchar (8)" is the column dw_sn of type "varchar (8)", and "g_kc
    // numeric(28,6)" is one column, not two. The entry for jxc_dw thus yields three columns: id,
    // dw_sn and dw_name.
    const char* columns; // "name type; name type; ..."
};

// Long column lists are adjacent literals that the compiler joins, so each piece but the last must
// end in "; " or two columns run together. Every list starts with "id Counter". Types belong to
// the table, not to the column name: t_ph is nvarchar (64) in jxc_jhsp but varchar (64) in
// jxc_dbsp, so a list copied from a similar table needs checking. The order of the entries does
// not matter to AllTables, which puts them in a set. A new entry must also go into either
// kBusinessTables or kKeptByClearing, or TheListsCoverEveryTable fails.
inline const TExpectedTable kExpectedTables[] = {
    {"jxc_admin",
     "id Counter; a_sn varchar (8); a_name nvarchar (32); r_sn varchar (8); a_zreoje numeric(28,6); "
     "a_pwd varchar (32); a_fdmc varchar (64)"},
    {"jxc_role",
     "id Counter; r_sn varchar (8); r_name nvarchar (32); cggl varchar (64); xsgl varchar (64); "
     "kcgl varchar (64); wlzk varchar (64); tjgl varchar (64); rcgl varchar (64); qtcz varchar (64)"},
    {"jxc_company",
     "id Counter; c_sn varchar (8); c_name nvarchar (32); c_jc nvarchar (32); c_lxr nvarchar (32); "
     "c_tele nvarchar (32); c_address nvarchar (128)"},
    {"jxc_xtcs",
     "id Counter; cs_cgdj int; cs_xsdj int; cs_xgdj bit; cs_kc bit; cs_ysdh bit; cs_spbh bit; "
     "cs_ct bit; cs_xt bit; cs_cgyh int; cs_xsyh int; cs_shdj bit; cs_shtc bit; cs_xjyh bit; "
     "cs_cbjs int; cs_xsws int; cs_zjews bit; cs_jews int; cs_pyjm bit; cs_zjbj bit; cs_ys bit; "
     "cs_huojia bit; cs_chandi bit; cs_ts varchar (64); cs_hbfh nvarchar (4); cs_tx bit; cs_mryt bit; "
     "cs_posfkws int; cs_posblur bit; cs_poshooktoday bit; cs_barcode bit; cs_barunique bit; "
     "cs_zerocost bit; cs_possk bit; cs_xsjgts int; cs_djsh int; cs_employ bit; cs_employts int; "
     "cs_employdate varchar (20); cs_wxzf bit; cs_mchid varchar (64); cs_key varchar (64); cs_wxurl varchar (255); cs_wxca varchar (255); cs_kp bit; "
     "cs_hs bit; cs_hcj bit; cs_sprk bit; cs_spck bit; cs_lsj bit; cs_jhzk bit; cs_zdzk numeric(28,6); "
     "cs_cgje int; cs_xsje int; cs_dbdj int; cs_activate bit; cs_activatets int; cs_djrq int; "
     "cs_dysx int; cs_cs001 bit; cs_cs002 bit; cs_cs003 bit; cs_cs004 int; cs_cs005 int; cs_cs006 int; "
     "cs_cs007 bit; cs_cs008 bit; cs_cs009 bit; cs_cs010 bit; cs_cs011 bit; cs_cs012 bit; cs_cs013 bit; "
     "cs_cs014 bit; cs_cs015 bit; cs_cs016 bit; cs_cs017 bit; cs_cs018 bit; cs_cs019 bit; cs_cs020 bit; "
     "cs_bcqdy bit; cs_djzddy bit; cs_djzddysl int; cs_tmzdsc bit; cs_tmscff int; cs_posrq bit"},
    {"jxc_backup",
     "id Counter; back_auto bit; back_sj int; back_days int; back_path nvarchar (200); back_exit bit"},
    {"jxc_skin",
     "id Counter; skin_name varchar (64); a_name nvarchar (32)"},
    {"jxc_mryt",
     "id Counter; mr_ts nvarchar (200); mr_state varchar (1); mr_rq varchar (32)"},
    {"jxc_log",
     "id Counter; log_time varchar (32); a_name nvarchar (32); log_note nvarchar (200)"},
    {"jxc_goodsclass",
     "id Counter; gc_sn varchar (32); gc_name nvarchar (64); gc_jm varchar (32); gc_key int; "
     "gc_pid int; gc_cid int"},
    {"jxc_goods",
     "id Counter; g_sn varchar (32); g_name nvarchar (128); g_jm varchar (32); g_jj numeric(28,6); "
     "g_sj numeric(28,6); g_sj1 numeric(28,6); g_sj2 numeric(28,6); g_sj3 numeric(28,6); "
     "g_sj4 numeric(28,6); g_sj5 numeric(28,6); g_zdkc int; g_tjsp bit; g_sccs nvarchar (200); "
     "g_bz nvarchar (200); g_kc numeric(28,6); g_zhxs numeric(28,6); dw_name2 nvarchar (64); "
     "g_scjj numeric(28,6); g_cbj numeric(28,6); g_cgpl int; g_xspl int; g_jgpl int; g_plpl int; "
     "g_jy bit; bl int; g_sptm nvarchar (64); g_sptm2 nvarchar (64); g_pjjj numeric(28,6); "
     "g_zbq varchar (64); g_dzll numeric(28,6); g_hyj numeric(28,6); g_tj numeric(28,6); g_tjqx bit; "
     "g_ks varchar (32); g_js varchar (32); g_dxdz bit; g_updatepos varchar (64); g_iszp bit; "
     "g_zpjf numeric(28,6); g_zpck varchar (8); g_clxs numeric(28,6); g_yjlx nvarchar (64); "
     "g_tym nvarchar (64); g_sy bit; g_tcje numeric(28,6); g_bzq numeric(28,6); g_tclb int; "
     "g_tc numeric(28,6); g_tssp bit; g_tsjf numeric(28,6); gc_cid int; gc_sn varchar (32); "
     "dw_name nvarchar (64); gg_name nvarchar (64); color_name nvarchar (64); gg_jm varchar (64); "
     "color_jm varchar (64); hj_name nvarchar (64); ghs_sn varchar (8)"},
    {"jxc_dw",
     "id Counter; dw_sn varchar (8); dw_name nvarchar (64)"},
    {"jxc_color",
     "id Counter; color_sn varchar (8); color_name nvarchar (64); color_jm varchar (64); "
     "color_date varchar (32); color_click int"},
    {"jxc_ggxh",
     "id Counter; gg_sn varchar (8); gg_name nvarchar (64)"},
    {"jxc_hjxx",
     "id Counter; hj_sn varchar (8); hj_name nvarchar (64); hj_wz nvarchar (32); hj_flag varchar (1)"},
    {"jxc_ghsxx",
     "id Counter; ghs_sn varchar (8); ghs_name nvarchar (128); ghs_jm varchar (128); "
     "ghs_lxr nvarchar (32); ghs_tele varchar (64); ghs_address nvarchar (128); ghs_note text; "
     "ghs_lwje numeric(28,6); ghs_default bit; ghs_pl int; ghs_forbid bit; gt_name nvarchar (32); "
     "z_name nvarchar (32)"},
    {"jxc_ghstype",
     "id Counter; gt_sn varchar (8); gt_name nvarchar (32); gt_default bit"},
    {"jxc_zone",
     "id Counter; z_sn varchar (8); z_name nvarchar (32); z_jm varchar (32); z_default bit"},
    {"jxc_khxx",
     "id Counter; kh_sn varchar (8); kh_name nvarchar (128); kh_jm varchar (128); kh_lxr nvarchar (32); "
     "kh_tele varchar (64); kh_address nvarchar (128); kh_note text; kh_lwje numeric(28,6); "
     "kh_default bit; kh_pl int; kh_forbid bit; kt_sn varchar (8); kt_name nvarchar (32); "
     "z_name nvarchar (32)"},
    {"jxc_khtype",
     "id Counter; kt_sn varchar (8); kt_name nvarchar (32); kt_default bit"},
    {"jxc_khbj",
     "id Counter; g_sn varchar (32); kh_sn varchar (8); kb_dj numeric(28,6); kb_date varchar (32); "
     "kb_note nvarchar (32); a_name nvarchar (32)"},
    {"jxc_ckxx",
     "id Counter; ck_sn varchar (8); ck_name nvarchar (64); ck_jm varchar (32); ck_fzr varchar (32); "
     "ck_aname nvarchar (200); ck_asn varchar (200); ck_tele varchar (32); ck_address nvarchar (64); "
     "ck_note nvarchar (200); ck_default bit; ck_pos bit"},
    {"jxc_user",
     "id Counter; u_sn varchar (8); u_name nvarchar (32); u_jm varchar (32); u_duty nvarchar (32); "
     "u_tele varchar (32); u_address nvarchar (128); u_note nvarchar (200); u_tc numeric(28,6); "
     "u_cgpl int; u_xspl int; u_cg bit; u_xs bit; u_kc bit; u_jy bit; u_tcfs int; u_zdlr numeric(28,6); "
     "u_tctxt nvarchar (8); ck_sn varchar (8); ck_name nvarchar (64); u_fdmc varchar (64)"},
    {"jxc_dept",
     "id Counter; de_sn varchar (8); de_name nvarchar (64)"},
    {"jxc_plxx",
     "id Counter; g_sn varchar (32); pl_gsn varchar (32); pl_sl numeric(28,6); pl_note nvarchar (200); "
     "ck_sn varchar (8); a_name nvarchar (32)"},
    {"jxc_plxxtmp",
     "id Counter; g_sn varchar (32); pl_gsn varchar (32); ck_sn varchar (8); pl_sl numeric(28,6); "
     "pl_note nvarchar (200); a_name nvarchar (32)"},
    {"jxc_tm",
     "id Counter; g_sn varchar (32); tm_sl numeric(28,6); a_name nvarchar (32)"}, // a_name: ours
    {"jxc_txm",
     "id Counter; tm_code varchar (64); g_sn varchar (32); a_name nvarchar (32)"}, // g_sn, a_name: ours
    {"jxc_import",
     "id Counter; i_fieldid varchar (32); i_fieldname varchar (32); i_tablename varchar (32)"},
    {"jxc_importchk",
     "id Counter; i_fieldid varchar (32); i_excelfield varchar (64); i_sele bit; i_image int"},
    {"jxc_importdata",
     "id Counter; id_exceldata varchar (128); id_status varchar (64); id_sele bit; id_image int"},
    {"jxc_jhd",
     "id Counter; gl_djh varchar (16); ghs_sn varchar (8); ck_sn varchar (8); j_jhrq varchar (32); "
     "j_yfje numeric(28,6); j_sfje numeric(28,6); u_sn varchar (8); j_note nvarchar (200); "
     "a_name nvarchar (32); j_status int; j_checker nvarchar (32); j_chkrq varchar (16); "
     "j_yhje numeric(28,6); j_hkje numeric(28,6); j_th int; j_jsfs int"},
    {"jxc_jhsp",
     "id Counter; gl_djh varchar (16); jh_dj numeric(28,6); jh_sl numeric(28,6); jh_zje numeric(28,6); "
     "g_sn varchar (32); a_name nvarchar (32); t_ph nvarchar (64); t_scrq varchar (16); g_xlh text; a_seat varchar (16)"},
    {"jxc_thd",
     "id Counter; gl_djh varchar (16); ghs_sn varchar (8); ck_sn varchar (8); th_thrq varchar (32); "
     "th_yfje numeric(28,6); th_sfje numeric(28,6); th_hkje numeric(28,6); u_sn varchar (8); "
     "th_note nvarchar (200); th_status int; th_checker nvarchar (32); th_chkrq varchar (32); "
     "th_jsfs int; a_name nvarchar (32); th_qk bit"},
    {"jxc_thsp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); th_dj numeric(28,6); th_sl numeric(28,6); "
     "th_zje numeric(28,6); a_name nvarchar (32); t_ph nvarchar (64); t_scrq varchar (16); g_xlh text; a_seat varchar (16)"},
    {"jxc_lsxsd",
     "id Counter; gl_djh varchar (16); kh_sn varchar (8); ck_sn varchar (8); ls_xsrq varchar (32); "
     "ls_yfje numeric(28,6); ls_sfje numeric(28,6); u_sn varchar (8); ls_note nvarchar (200); "
     "ls_status int; ls_checker nvarchar (32); ls_chkrq varchar (16); ls_zftype varchar (32); "
     "ls_transactionid varchar (64); ls_jsfs int; a_name nvarchar (32); gl_djh2 varchar (16); "
     "ls_yhje numeric(28,6); ls_hkje numeric(28,6); ls_th int; ls_qk bit; ls_fdmc varchar (32)"},
    {"jxc_lsxssp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); ls_dj numeric(28,6); ls_sl numeric(28,6); "
     "ls_zje numeric(28,6); ls_cbj numeric(28,6); ls_zcb numeric(28,6); a_name nvarchar (32); "
     "ls_dzl numeric(28,6); id2 int; ls_zhje numeric(28,6); ls_dhdj numeric(28,6); ls_dhbz int; "
     "ghs_sn varchar (8); gl_djh2 varchar (16); t_ph nvarchar (64); t_zp nvarchar (16); "
     "t_scrq varchar (16); ls_ygmc varchar (64); g_xlh text; a_seat varchar (16)"},
    {"jxc_xsthd",
     "id Counter; gl_djh varchar (16); kh_sn varchar (8); ck_sn varchar (8); th_xsrq varchar (32); "
     "th_yfje numeric(28,6); th_sfje numeric(28,6); th_hkje numeric(28,6); u_sn varchar (8); "
     "th_note nvarchar (200); th_status int; th_checker nvarchar (32); th_chkrq varchar (32); "
     "th_jsfs int; a_name nvarchar (32); th_qk bit; th_zt varchar (32); th_fdmc varchar (50); "
     "th_lr numeric(28,6)"},
    {"jxc_xsthsp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); th_dj numeric(28,6); th_sl numeric(28,6); "
     "th_zje numeric(28,6); th_cbj numeric(28,6); th_zcb numeric(28,6); a_name nvarchar (32); "
     "th_dzl numeric(28,6); th_zhje numeric(28,6); t_ph nvarchar (64); t_scrq varchar (16); g_xlh text; a_seat varchar (16)"},
    {"jxc_scrkd",
     "id Counter; gl_djh varchar (16); ghs_sn varchar (8); de_sn varchar (8); ck_sn varchar (8); "
     "sc_rq varchar (32); sc_yfje numeric(28,6); sc_sfje numeric(28,6); sc_status int; "
     "sc_checker nvarchar (32); sc_chkrq varchar (32); sc_flag int; u_sn varchar (8); "
     "sc_note nvarchar (200); a_name nvarchar (32); sc_sn2 varchar (16); sc_yhje numeric(28,6)"},
    {"jxc_scrksp",
     "id Counter; gl_djh varchar (16); sc_dj numeric(28,6); sc_sl numeric(28,6); sc_zje numeric(28,6); "
     "sc_flag int; g_sn varchar (32); a_name nvarchar (32); t_ph nvarchar (64); t_scrq varchar (16); "
     "g_xlh text; a_seat varchar (16)"},
    {"jxc_bmlyd",
     "id Counter; gl_djh varchar (16); ck_sn varchar (8); de_sn varchar (8); ly_rq varchar (32); "
     "ly_sl numeric(28,6); ly_zje numeric(28,6); ly_checker nvarchar (32); ly_chkrq varchar (32); "
     "ly_status int; u_sn varchar (8); ly_note nvarchar (200); ly_flag int; a_name nvarchar (32)"},
    {"jxc_bmlysp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); ly_sl numeric(28,6); ly_hhsl numeric(28,6); "
     "ly_qxsl numeric(28,6); ly_dj numeric(28,6); ly_zje numeric(28,6); ly_flag int; id2 int; "
     "gl_djh2 varchar (16); a_name nvarchar (32); t_ph nvarchar (64); t_scrq varchar (16); g_xlh text; a_seat varchar (16)"},
    {"jxc_kcpd",
     "id Counter; gl_djh varchar (16); pd_sl numeric(28,6); kc_sl numeric(28,6); pd_rq varchar (16); "
     "pd_note nvarchar (200); pd_status int; pd_checker nvarchar (32); pd_chkrq varchar (16); "
     "ck_sn varchar (8); u_sn varchar (8); a_name nvarchar (32)"},
    {"jxc_kcpdsp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); pd_sl numeric(28,6); pd_dj numeric(28,6); "
     "pd_zje numeric(28,6); id2 int; kc_sl numeric(28,6); kc_zsl numeric(28,6); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_kcdbd",
     "id Counter; gl_djh varchar (16); ck_out varchar (8); ck_in varchar (8); db_dbrq varchar (16); "
     "db_status int; db_checker nvarchar (32); db_chkrq varchar (16); u_sn varchar (8); "
     "db_note nvarchar (200); a_name nvarchar (32)"},
    {"jxc_dbsp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); db_sl numeric(28,6); db_dj numeric(28,6); "
     "db_sj numeric(28,6); db_zje numeric(28,6); a_name nvarchar (32); t_ph varchar (64); "
     "t_scrq varchar (16); g_xlh text; a_seat varchar (16)"},
    {"jxc_bsd",
     "id Counter; gl_djh varchar (16); ck_sn varchar (8); bs_bsrq varchar (32); bs_status int; "
     "bs_checker nvarchar (32); bs_chkrq varchar (16); u_sn varchar (8); bs_note nvarchar (200); "
     "a_name nvarchar (32)"},
    {"jxc_bssp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); bs_sl numeric(28,6); bs_dj numeric(28,6); "
     "bs_zje numeric(28,6); bs_note nvarchar (200); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_byd",
     "id Counter; gl_djh varchar (16); ck_sn varchar (8); by_byrq varchar (32); by_status int; "
     "by_checker nvarchar (32); by_chkrq varchar (16); u_sn varchar (8); by_note nvarchar (200); "
     "a_name nvarchar (32)"},
    {"jxc_bysp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); by_sl numeric(28,6); by_dj numeric(28,6); "
     "by_zje numeric(28,6); by_note nvarchar (200); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_scjgd",
     "id Counter; gl_djh varchar (16); ck_sn varchar (8); de_sn varchar (8); jg_scrq varchar (16); "
     "jg_note nvarchar (200); jg_status int; jg_checker nvarchar (32); jg_chkrq varchar (16); "
     "u_sn varchar (8); a_name nvarchar (32)"},
    {"jxc_scjgdlb",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); jg_sl numeric(28,6); jg_rgf numeric(28,6); "
     "jg_zrgf numeric(28,6); jg_bfsl numeric(28,6); jg_cb numeric(28,6); jg_zcb numeric(28,6); id2 int; "
     "jg_ddh varchar (32); pl_flag varchar (1); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_scjgdpl",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); pl_gsn varchar (32); pl_sl numeric(28,6); "
     "pl_dj numeric(28,6); pl_cb numeric(28,6); pl_zsl numeric(28,6); pl_zcb numeric(28,6); "
     "pl_note nvarchar (200); id2 int; pl_flag varchar (1); ck_sn varchar (8); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_scjgdpltmp",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); pl_gsn varchar (32); pl_sl numeric(28,6); "
     "pl_dj numeric(28,6); pl_cb numeric(28,6); pl_zsl numeric(28,6); pl_zcb numeric(28,6); "
     "pl_note nvarchar (200); pl_flag varchar (1); ck_sn varchar (8); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_plan",
     "id Counter; gl_djh varchar (16); jg_ddh varchar (32); jg_ddbh varchar (32); jg_khbh varchar (32); "
     "jg_jhrq varchar (16); jg_rq varchar (16); jg_note nvarchar (200); jg_jsyq text; jg_status int; "
     "jg_checker nvarchar (32); jg_chkrq varchar (16); kh_sn varchar (8); de_sn varchar (8); "
     "u_sn varchar (8); a_name nvarchar (32)"},
    {"jxc_planlb",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); jg_sl numeric(28,6); jg_scsl numeric(28,6); "
     "g_tsjf numeric(28,6); jg_cb numeric(28,6); jg_zcb numeric(28,6); id2 int; a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_planpl",
     "id Counter; gl_djh varchar (16); g_sn varchar (32); pl_gsn varchar (32); pl_sl numeric(28,6); "
     "pl_dj numeric(28,6); pl_cb numeric(28,6); pl_zsl numeric(28,6); pl_jgzsl numeric(28,6); "
     "pl_zcb numeric(28,6); pl_note nvarchar (200); ck_sn varchar (8); a_name nvarchar (32); a_seat varchar (16)"},
    {"jxc_ysyfk_dj",
     "id Counter; gl_djh varchar (16); k_rq varchar (32); k_fkfs varchar (32); k_yfje numeric(28,6); "
     "k_sfje numeric(28,6); k_qcje numeric(28,6); k_yhje numeric(28,6); k_ljje numeric(28,6); "
     "k_mlje numeric(28,6); k_flag int; k_type varchar (4); k_djlx varchar (4); k_djtxt nvarchar (16); "
     "gl_djh2 varchar (16); k_note nvarchar (200); k_check bit; k_checker nvarchar (32); "
     "k_chkrq varchar (16); u_sn varchar (8); a_name nvarchar (32); k_ghskh varchar (8)"},
    {"jxc_wxfk",
     "id Counter; gl_djh varchar (16); auth_code varchar (32); out_trade_no varchar (32); "
     "total_fee numeric(28,6); refund_fee numeric(28,6); mch_create_ip varchar (16); "
     "service varchar (64); out_refund_no varchar (32); err_code varchar (32); err_msg nvarchar (32); "
     "refund_id varchar (64); trade_type varchar (32); transaction_id varchar (64); "
     "out_transaction_id varchar (64); mch_id varchar (32); time_end varchar (32); wx_flag varchar (4); "
     "wx_time varchar (32); a_name nvarchar (32)"},
    {"jxc_goodslist",
     "id Counter; gl_flag varchar (8); gl_djh varchar (16); gl_kdrq varchar (32); g_sn varchar (32); "
     "g_name nvarchar (128); g_jm varchar (32); dw_name nvarchar (64); gl_dj numeric(28,6); "
     "gl_cbj numeric(28,6); gl_zcb numeric(28,6); gl_sl numeric(28,6); gl_dzl numeric(28,6); "
     "gl_zje numeric(28,6); gl_lr numeric(28,6); gl_kc numeric(28,6); gl_pjjj numeric(28,6); "
     "gl_kczje numeric(28,6); gl_sqsl numeric(28,6); gl_sqje numeric(28,6); gl_checker nvarchar (32); "
     "gl_chkrq varchar (32); u_name nvarchar (32); a_name nvarchar (32); ck_sn varchar (8); "
     "ck_name nvarchar (64); ghs_sn varchar (8); ghs_name nvarchar (128); gg_name nvarchar (64); "
     "color_name nvarchar (64); gl_sysl numeric(28,6); id2 int; gl_djh2 varchar (16); "
     "gl_fdmc nvarchar (128); gl_note nvarchar (200); gl_bz nvarchar (64); gl_dqkc numeric(28,6); "
     "t_ph nvarchar (64); t_zp nvarchar (16); t_scrq varchar (16); g_xlh text"},
    {"jxc_kcsp",
     "id Counter; kc_sl numeric(28,6); kc_cbj numeric(28,6); kc_xssl numeric(28,6); "
     "kc_jgsl numeric(28,6); kc_scsl numeric(28,6); kc_sccb numeric(28,6); g_sn varchar (32); "
     "ck_sn varchar (8)"},
    {"jxc_ysyfk",
     "id Counter; gl_djh varchar (16); k_rq varchar (32); k_fkfs varchar (32); k_yfje numeric(28,6); "
     "k_sfje numeric(28,6); k_qcje numeric(28,6); k_yhje numeric(28,6); k_ljje numeric(28,6); "
     "k_flag int; k_type varchar (4); k_djlx varchar (4); k_djtxt nvarchar (16); gl_djh2 varchar (16); "
     "k_note nvarchar (200); u_sn varchar (8); a_name nvarchar (32); k_ghskh varchar (8)"},
    {"jxc_tempspxf",
     "id Counter; g_sn varchar (32); ts_dj numeric(28,6); ts_cbj numeric(28,6); ts_zcb numeric(28,6); "
     "ts_sl numeric(28,6); rid int; ts_je numeric(28,6); ts_tax numeric(28,6); ts_taxdj numeric(28,6); "
     "ts_taxje numeric(28,6); ts_lsj numeric(28,6); ts_zje numeric(28,6); a_name nvarchar (32); "
     "ts_dzl numeric(28,6); ts_zhdj numeric(28,6); ts_note nvarchar (200); t_zp nvarchar (16); "
     "ghs_sn varchar (8); t_ddh varchar (32); t_ph varchar (64); t_scrq varchar (16); "
     "gl_djh2 varchar (16); hy_sn varchar (8); g_xlh text; a_seat varchar (16)"},
    {"jxc_jxchz",
     "id Counter; g_sn varchar (32); hz_txt1 nvarchar (32); hz_txt2 nvarchar (32); id2 int; "
     "hz_flag varchar (4); hz_kc numeric(28,6); hz_kczje numeric(28,6); hz_rksl numeric(28,6); "
     "hz_rkzje numeric(28,6); hz_cksl numeric(28,6); hz_ckzje numeric(28,6); hz_glkc numeric(28,6); "
     "hz_glkczje numeric(28,6); a_name nvarchar (32)"},
    {"jxc_nj",
     "id Counter; nj_jsrq varchar (16); nj_year varchar (16); nj_xm nvarchar (32); nj_ds int; "
     "nj_sl numeric(28,6); nj_je numeric(28,6)"},
};

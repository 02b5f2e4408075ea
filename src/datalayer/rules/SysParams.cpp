/*
 * Copies settings from the database into the globals of Comm. LoadSysParams runs the loaders in a
 * fixed order: company text, switches, rights, template names, backup settings. The template step
 * reads what the switch and rights steps stored, so it must follow both. The steps differ on
 * failure: an EDbError while reading switches is swallowed, while one from the company or backup
 * query leaves LoadSysParams at once and skips the steps after it.
 */
#include "SysParams.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1String>

namespace {

// One jxc_xtcs column and where its value goes: a text copy, or an integer.
struct TParamSlot {
    const char* column;
    // When this is null LoadSwitches writes through number, so every slot sets exactly one of the
    // two.
    QString* text;
    int* number;
};

using namespace Comm;

// Read in this order; when a column is missing the copy stops there.
const TParamSlot kParamSlots[] = {
    {"cs_cgdj", &Param_cs_cgdj, nullptr},
    {"cs_xsdj", &Param_cs_xsdj, nullptr},
    {"cs_xgdj", &Param_cs_xgdj, nullptr},
    {"cs_kc", &Param_cs_kc, nullptr},
    {"cs_ysdh", &Param_cs_ysdh, nullptr},
    {"cs_spbh", &Param_cs_spbh, nullptr},
    {"cs_hcj", &Param_cs_hcj, nullptr},
    {"cs_ct", &Param_cs_ct, nullptr},
    {"cs_xt", &Param_cs_xt, nullptr},
    {"cs_shdj", &Param_cs_shdj, nullptr},
    {"cs_xjyh", &Param_cs_xjyh, nullptr},
    {"cs_cbjs", &Param_cs_cbjs, nullptr},
    {"cs_tx", &Param_cs_tx, nullptr},
    {"cs_mryt", &Param_cs_mryt, nullptr},
    {"cs_djrq", &Param_cs_djrq, nullptr},
    {"cs_dysx", &Param_cs_dysx, nullptr},
    {"cs_cs001", &Param_cs_cs001, nullptr},
    {"cs_cs002", &Param_cs_cs002, nullptr},
    {"cs_hbfh", &Param_cs_hbfh, nullptr},
    {"cs_cs007", &Param_cs_cs007, nullptr},
    {"cs_cs008", &Param_cs_cs008, nullptr},
    {"cs_cs009", &Param_cs_cs009, nullptr},
    {"cs_cs010", &Param_cs_cs010, nullptr},
    {"cs_cs011", &Param_cs_cs011, nullptr},
    {"cs_cs013", &Param_cs_cs013, nullptr},
    {"cs_cs014", &Param_cs_cs014, nullptr},
    {"cs_cs005", &Param_cs_cs005, nullptr},
    {"cs_bcqdy", &Param_cs_bcqdy, nullptr},
    {"cs_cs017", &Param_cs_cs017, nullptr},
    {"cs_cs016", &Param_cs_cs016, nullptr},
    {"cs_djzddy", &Param_cs_djzddy, nullptr},
    {"cs_djzddysl", &Param_cs_djzddysl, nullptr},
    {"cs_tmzdsc", &Param_cs_tmzdsc, nullptr},
    {"cs_tmscff", &Param_cs_tmscff, nullptr},
    {"cs_posfkws", &Param_cs_posfkws, nullptr},
    {"cs_poshooktoday", &Param_cs_poshooktoday, nullptr},
    {"cs_barcode", &Param_cs_barcode, nullptr},
    {"cs_barunique", &Param_cs_barunique, nullptr},
    {"cs_zerocost", &Param_cs_zerocost, nullptr},
    {"cs_zjews", &Param_cs_zjews, nullptr},
    {"cs_jews", &Param_cs_jews, nullptr},
    {"cs_xsws", nullptr, &PriceDecimals},
    {"cs_cbjs", nullptr, &QtyDecimals},
    {"cs_pyjm", &Param_cs_pyjm, nullptr},
    {"cs_zjbj", &Param_cs_zjbj, nullptr},
    {"cs_possk", &Param_cs_possk, nullptr},
    {"cs_ys", &Param_cs_ys, nullptr},
    {"cs_huojia", &Param_cs_huojia, nullptr},
    {"cs_chandi", &Param_cs_chandi, nullptr},
    {"cs_xsjgts", &Param_cs_xsjgts, nullptr},
    {"cs_activatets", &Param_cs_activatets, nullptr},
    {"cs_activate", &Param_cs_activate, nullptr},
    {"cs_employ", &Param_cs_employ, nullptr},
    {"cs_wxzf", &Param_cs_wxzf, nullptr},
    {"cs_mchid", &Param_cs_mchid, nullptr},
    {"cs_key", &Param_cs_key, nullptr},
    {"cs_wxurl", &Param_cs_wxurl, nullptr},
    {"cs_wxca", &Param_cs_wxca, nullptr},
    {"cs_cgje", &Param_cs_cgje, nullptr},
    {"cs_xsje", &Param_cs_xsje, nullptr},
    {"cs_cgyh", &Param_cs_cgyh, nullptr},
    {"cs_dbdj", &Param_cs_dbdj, nullptr},
    {"cs_jhzk", &Param_cs_jhzk, nullptr},
    {"cs_zdzk", &Param_cs_zdzk, nullptr},
};

void LoadCompany()
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_company"));
    CompanyName = q.FieldByName(QStringLiteral("c_name")).AsString();
    CompanyTele = q.FieldByName(QStringLiteral("c_tele")).AsString();
    CompanyContact = q.FieldByName(QStringLiteral("c_lxr")).AsString();
    CompanyAddress = q.FieldByName(QStringLiteral("c_address")).AsString();
    CompanyShortName = q.FieldByName(QStringLiteral("c_jc")).AsString();
    q.Close();
}

void LoadSwitches()
{
    // The try block holds the whole loop, so one missing column ends the pass. Without cs_zjews,
    // for instance, the slots before it are already updated, while cs_zjews and those below it,
    // PriceDecimals and QtyDecimals among them, keep their values. A failing select leaves every
    // slot as it was.
    try {
        TQuery& q = OpenSelect(QStringLiteral("select * from jxc_xtcs"));
        for (const TParamSlot& slot : kParamSlots) {
            const TField field = q.FieldByName(QLatin1String(slot.column));
            if (slot.text)
                *slot.text = field.AsString();
            else
                *slot.number = int(field.AsInteger());
        }
        q.Close();
    } catch (const EDbError&) {
        // A parameter row of an older database: what was read stays, the rest keeps its value.
    }
}

void LoadRights()
{
    // HasRight counts positions from 1, so a qtcz text of 12 characters or fewer denies both price
    // rights.
    ShowCostPrice = HasRight(QStringLiteral("qtcz"), 13);
    ShowSalePrice = HasRight(QStringLiteral("qtcz"), 14);
    CanEditSaleCost = HasRight(QStringLiteral("xsgl"), 16);
}

// Report names rest on two rights, and for kcdbd also on a switch: Param_cs_dbdj at "1" selects
// kcdbd2.fr3 even for an operator who may see costs.
void ChooseTemplates()
{
    // The suffix picks between two report files for each document: with the cost right cgjh.fr3,
    // without it cgjh2.fr3.
    const QString costVariant = ShowCostPrice ? QStringLiteral(".fr3") : QStringLiteral("2.fr3");
    Template_cgjh = QStringLiteral("cgjh") + costVariant;
    Template_cgth = QStringLiteral("cgth") + costVariant;
    Template_bmlyd = QStringLiteral("bmlyd") + costVariant;
    Template_bmthd = QStringLiteral("bmthd") + costVariant;
    Template_scrkd = QStringLiteral("scrkd") + costVariant;
    Template_sctkd = QStringLiteral("sctkd") + costVariant;
    // An empty setting becomes 2 places, because TotalDecimals would turn empty text into 0. This
    // also covers a value still empty after a switch pass that stopped early.
    if (Param_cs_jews.isEmpty())
        Param_cs_jews = QStringLiteral("2");
    // Sale documents depend on the other right and use another suffix: spxs.fr3 with it, spxs4.fr3
    // without.
    const QString saleVariant = ShowSalePrice ? QStringLiteral(".fr3") : QStringLiteral("4.fr3");
    Template_spxs = QStringLiteral("spxs") + saleVariant;
    Template_xsth = QStringLiteral("xsth") + saleVariant;
    // The transfer's priced form shows costs; without the right it prints the other.
    Template_kcdbd = Param_cs_dbdj == QLatin1String("1") || !ShowCostPrice ? QStringLiteral("kcdbd2.fr3")
                                                                           : QStringLiteral("kcdbd.fr3");
}

QString BackupSwitch(const TField& field)
{
    // Only the exact text "True" is rewritten, so that both spellings of on end up as "1"; "0",
    // "False" and an empty value pass unchanged.
    const QString text = field.AsString();
    return text == QLatin1String("True") ? QStringLiteral("1") : text;
}

void LoadBackup()
{
    // Runs last and uncaught: if the table is missing, the switches, rights and templates set
    // before it stay in place and the backup values are untouched.
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_backup"));
    Param_back_sj = int(q.FieldByName(QStringLiteral("back_sj")).AsInteger());
    Param_back_auto = BackupSwitch(q.FieldByName(QStringLiteral("back_auto")));
    Param_back_exit = BackupSwitch(q.FieldByName(QStringLiteral("back_exit")));
    q.Close();
}

} // namespace

void LoadSysParams()
{
    LoadCompany();
    LoadSwitches();
    LoadRights();
    ChooseTemplates();
    LoadBackup();
}

/*
 * Ties a document number's first two letters to the settings its printing needs. One constant
 * table holds them, built on the first lookup and shared by all callers. Template names are stored
 * as functions, so a changed parameter or cost right takes effect at the next print without
 * rebuilding the table.
 */
#include "PrintKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Rights.h"
#include <QLatin1String>

namespace {

// The first name is for users who may see cost prices: a PD document gives kcpdd.fr3 with the
// right and kcpdd2.fr3 without it.
QString ByCostRight(const char* full, const char* reduced)
{
    return QLatin1String(Comm::ShowCostPrice ? full : reduced);
}

std::vector<TPrintKind> Build()
{
    using S = QString;
    // Returns print through the rows and the header of their receipts and issues.
    return {
        {S("CJ"), S("CJ"), S("cgjh"), S("cgjh"), &Comm::Param_cs_cs011, [] { return Comm::Template_cgjh; }},
        {S("CT"), S("CT"), S("cgth"), {}, nullptr, [] { return Comm::Template_cgth; }},
        {S("XS"), S("XS"), S("spxs"), S("spxs"), &Comm::Param_cs_cs010, [] { return Comm::Template_spxs; }},
        {S("XT"), S("XT"), S("xsth"), {}, nullptr, [] { return Comm::Template_xsth; }},
        {S("DB"), S("DB"), S("kcdb"), {}, nullptr, [] { return Comm::Template_kcdbd; }},
        {S("PD"), S("PD"), S("kcpd"), {}, nullptr, [] { return ByCostRight("kcpdd.fr3", "kcpdd2.fr3"); }},
        {S("SC"), S("SC"), S("SC"), {}, nullptr, [] { return Comm::Template_scrkd; }},
        {S("ST"), S("SC"), S("SC"), {}, nullptr, [] { return Comm::Template_sctkd; }},
        {S("LY"), S("LY"), S("LY"), {}, nullptr, [] { return Comm::Template_bmlyd; }},
        {S("LT"), S("LY"), S("LY"), {}, nullptr, [] { return Comm::Template_bmthd; }},
        {S("BS"), S("BS"), S("spbs"), {}, nullptr, [] { return ByCostRight("bsby.fr3", "bsby2.fr3"); }},
        {S("BY"), S("BY"), S("spby"), {}, nullptr, [] { return ByCostRight("bsby.fr3", "bsby2.fr3"); }},
        {S("JG"), S("JG"), S("JG"), {}, nullptr, [] { return ByCostRight("cpjgd.fr3", "cpjgd2.fr3"); }},
        {S("PL"), S("PL"), S("plan"), {}, nullptr, [] { return S("plan.fr3"); }},
    };
}

} // namespace

// The switch is read through its pointer at each call; kinds without a chooser hold nullptr and
// answer false.
bool TPrintKind::AsksFormat() const { return chooserSwitch && IsTrueText(*chooserSwitch); }

const std::vector<TPrintKind>& PrintKinds()
{
    // Built once and never changed, so pointers into it from FindPrintKind stay valid.
    static const std::vector<TPrintKind> kinds = Build();
    return kinds;
}

const TPrintKind* FindPrintKind(const QString& number)
{
    // The match is case-sensitive, and a text shorter than two letters finds nothing.
    const QString prefix = number.left(2);
    for (const TPrintKind& k : PrintKinds())
        if (k.prefix == prefix)
            return &k;
    return nullptr;
}

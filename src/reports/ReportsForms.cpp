/*
 * Enters the query and statistics windows in the window registry, pairing a class name with the
 * global pointer of that form. The names are plain strings, so the compiler cannot notice one that
 * is paired with the wrong pointer; a new window needs its header and its own line here.
 */
#include "ReportsForms.h"
#include "TF_Cktj.h"
#include "TF_Cktktj.h"
#include "TF_Djcx.h"
#include "TF_Fhdzd.h"
#include "TF_Jxchz.h"
#include "TF_Jxcmx.h"
#include "TF_Jxctj_Tb.h"
#include "TF_Kcbj.h"
#include "TF_Kccx.h"
#include "TF_Kccx_Jj.h"
#include "TF_Kccx_Js.h"
#include "TF_Kccx_Tb.h"
#include "TF_kccx_Hd.h"
#include "TF_Rkthtj.h"
#include "TF_Rktj.h"
#include "TF_Shdzd.h"
#include "kit/WindowRegistry.h"

void RegisterReportsForms()
{
    RegisterForm(QStringLiteral("TF_Rktj"), F_Rktj);
    RegisterForm(QStringLiteral("TF_Rkthtj"), F_Rkthtj);
    RegisterForm(QStringLiteral("TF_Cktj"), F_Cktj);
    RegisterForm(QStringLiteral("TF_Cktktj"), F_Cktktj);
    RegisterForm(QStringLiteral("TF_Shdzd"), F_Shdzd);
    RegisterForm(QStringLiteral("TF_Fhdzd"), F_Fhdzd);
    RegisterForm(QStringLiteral("TF_Jxcmx"), F_Jxcmx);
    RegisterForm(QStringLiteral("TF_Jxchz"), F_Jxchz);
    RegisterForm(QStringLiteral("TF_Djcx"), F_Djcx);
    RegisterForm(QStringLiteral("TF_Kcbj"), F_Kcbj);
    RegisterForm(QStringLiteral("TF_Kccx"), F_Kccx);
    // Written with a small k, in the string as in the pointer, unlike its neighbours; a capital K
    // would be a different string.
    RegisterForm(QStringLiteral("TF_kccx_Hd"), F_kccx_Hd);
    RegisterForm(QStringLiteral("TF_Kccx_Js"), F_Kccx_Js);
    RegisterForm(QStringLiteral("TF_Kccx_Tb"), F_Kccx_Tb);
    RegisterForm(QStringLiteral("TF_Kccx_Jj"), F_Kccx_Jj);
    RegisterForm(QStringLiteral("TF_Jxctj_Tb"), F_Jxctj_Tb);
}

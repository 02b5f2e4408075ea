/*
 * Gives the window registry the class name and instance pointer of each window in this folder. The
 * name is plain text that the compiler does not compare with the pointer, so the two arguments of
 * a call must be kept in step by hand.
 */
#include "ImportForms.h"
#include "TF_Ghsgl_Import.h"
#include "TF_Khgl_Import.h"
#include "TF_Qcjz.h"
#include "TF_Qcjz_Add.h"
#include "TF_Qcjz_Dele.h"
#include "TF_Qcjz_Pl.h"
#include "TF_Spxxgl_Import.h"
#include "TF_Spxxgl_PlImport.h"
#include "TF_Tmdy.h"
#include "TF_Tmdy_Modi.h"
#include "kit/WindowRegistry.h"

void RegisterImportForms()
{
    RegisterForm(QStringLiteral("TF_Spxxgl_Import"), F_Spxxgl_Import);
    RegisterForm(QStringLiteral("TF_Spxxgl_PlImport"), F_Spxxgl_PlImport);
    RegisterForm(QStringLiteral("TF_Ghsgl_Import"), F_Ghsgl_Import);
    RegisterForm(QStringLiteral("TF_Khgl_Import"), F_Khgl_Import);
    RegisterForm(QStringLiteral("TF_Qcjz"), F_Qcjz);
    RegisterForm(QStringLiteral("TF_Qcjz_Add"), F_Qcjz_Add);
    RegisterForm(QStringLiteral("TF_Qcjz_Pl"), F_Qcjz_Pl);
    RegisterForm(QStringLiteral("TF_Qcjz_Dele"), F_Qcjz_Dele);
    RegisterForm(QStringLiteral("TF_Tmdy"), F_Tmdy);
    RegisterForm(QStringLiteral("TF_Tmdy_Modi"), F_Tmdy_Modi);
}

#include "ShellRelogin.h"
#include "TF_Login.h"
#include "TF_MainForm.h"
#include "datalayer/sql/Comm.h"
#include "kit/WindowRegistry.h"

void ForceRelogin()
{
    Comm::OperatorSn.clear();
    Comm::OperatorName.clear();
    Comm::OperatorRoleSn.clear();
    Comm::EditMode.clear(); // not an operator switch: a cancelled login ends the program
    ShowFormModal(FormInstance(F_Login));
    if (F_MainForm)
        F_MainForm->FormActivate();
}

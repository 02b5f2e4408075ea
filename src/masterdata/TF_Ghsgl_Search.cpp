/*
 * Directs the shared search dialog's criteria to the supplier list.
 */
#include "TF_Ghsgl_Search.h"
#include "TF_Ghsgl.h"
#include "kit/WindowRegistry.h"

TPartyListForm& TF_Ghsgl_Search::List() { return FormInstance(F_Ghsgl); }

/*
 * Connects the search dialog to the customer list window it searches.
 */
#include "TF_Khgl_Search.h"
#include "TF_Khgl.h"
#include "kit/WindowRegistry.h"

TPartyListForm& TF_Khgl_Search::List() { return FormInstance(F_Khgl); }

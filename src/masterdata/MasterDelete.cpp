/*
 * Carries out a list window's delete in a fixed order: refusal, question, delete, reread. The user
 * is therefore not asked about a record that must stay.
 */
#include "MasterDelete.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"

bool DeleteMasterAsked(TMasterKind kind, const QString& code, const QString& question, TQuery& list)
{
    if (const QString refusal = MasterDeleteRefusal(kind, code); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (!AskYesNo(question) || !DeleteMaster(kind, code))
        return false;
    list.Requery();
    return true;
}

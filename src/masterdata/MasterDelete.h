#pragma once
#include "datalayer/masterdata/MasterDataProbes.h"
#include <QString>

class TQuery;

// The delete of a list window: the kind's refusal when the record is built
// in or still referred to, else the window's question; on Yes the record goes
// and the list is reread. False when nothing was deleted.
bool DeleteMasterAsked(TMasterKind kind, const QString& code, const QString& question, TQuery& list);

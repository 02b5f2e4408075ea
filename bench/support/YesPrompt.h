#pragma once
#include "datalayer/sql/Prompt.h"

// Every question answered Yes, every notice dropped: a benchmark's operator.
class TYesPrompt : public IPrompt {
public:
    void Notice(const QString&, const QString&) override { }
    TAnswer Question(const QString&, const QString&, bool) override { return TAnswer::Yes; }
};

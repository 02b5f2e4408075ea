#pragma once
#include "datalayer/sql/Prompt.h"

// The message boxes of the program: OK notices and Yes/No(/Cancel) questions
// with Chinese button texts.
class TMessageBoxPrompt : public IPrompt {
public:
    void Notice(const QString& caption, const QString& text) override;
    TAnswer Question(const QString& caption, const QString& text, bool withCancel) override;
};

// Installs the message boxes as the data layer's prompt.
void InstallMessageBoxes();

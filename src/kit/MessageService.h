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

// Writes a text for the operator to the error output too: a start that ends
// at once, or an end nobody watches, leaves its word where it can be read.
void WriteErrorOutput(const QString& text);

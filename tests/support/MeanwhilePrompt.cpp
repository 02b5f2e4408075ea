/*
 * Swaps itself in as the current prompt, runs the callback inside each question before it answers,
 * and restores the prompt it replaced.
 */
#include "MeanwhilePrompt.h"

TMeanwhilePrompt::TMeanwhilePrompt(std::function<void()> m) : previous(&CurrentPrompt()), meanwhile(std::move(m))
{
    SetPrompt(this);
}

TMeanwhilePrompt::~TMeanwhilePrompt() { SetPrompt(previous); }

void TMeanwhilePrompt::Notice(const QString&, const QString& text) { notices << text; }

TAnswer TMeanwhilePrompt::Question(const QString&, const QString&, bool)
{
    meanwhile();
    return TAnswer::Yes;
}

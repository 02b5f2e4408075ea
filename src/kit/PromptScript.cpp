/*
 * Answers the program's questions from a queue and records what was shown, so that a run needs
 * nobody at the screen. A mismatch does not stop the run; it is gathered for Problems.
 */
#include "PromptScript.h"
#include <QStringList>

TPromptScript::TPromptScript() : previous(&CurrentPrompt()) { SetPrompt(this); }

// Scripts nested in one another must go in reverse order, or a prompt already destroyed is
// installed again.
TPromptScript::~TPromptScript() { SetPrompt(previous); }

QStringList TPromptScript::Texts() const
{
    QStringList out;
    for (const TShown& s : shown)
        out << s.text;
    return out;
}

QStringList TPromptScript::Problems() const
{
    QStringList out = unexpected;
    if (!answers.empty())
        out << QStringLiteral("%1 queued answer(s) left unused").arg(answers.size());
    return out;
}

void TPromptScript::Notice(const QString& caption, const QString& text) { shown.append({caption, text, false}); }

TAnswer TPromptScript::Question(const QString& caption, const QString& text, bool withCancel)
{
    shown.append({caption, text, true});
    if (answers.empty()) {
        unexpected << QStringLiteral("unexpected question (%1): %2").arg(caption, text);
        return withCancel ? TAnswer::Cancel : TAnswer::No;
    }
    const TAnswer a = answers.front();
    answers.pop_front();
    // The queued Cancel is used up all the same.
    if (a == TAnswer::Cancel && !withCancel) {
        unexpected << QStringLiteral("Cancel answered to a Yes/No question (%1): %2").arg(caption, text);
        return TAnswer::No;
    }
    return a;
}

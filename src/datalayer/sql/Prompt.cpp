/*
 * Sends notices and questions to one program-wide prompt, by default a fallback that logs them and
 * answers No. The free functions look up the installed prompt at the moment of each call.
 */
#include "Prompt.h"
#include <QSet>
#include <QDebug>

namespace {

// Without a user interface nobody can answer: notices go to the log, questions are declined.
class TSilentPrompt : public IPrompt {
public:
    void Notice(const QString& caption, const QString& text) override { qWarning().noquote() << caption << text; }
    TAnswer Question(const QString& caption, const QString& text, bool) override
    {
        qWarning().noquote() << caption << text << "-> No";
        return TAnswer::No;
    }
};

TSilentPrompt silent;
IPrompt* current = &silent;

} // namespace

// The prompt is borrowed, so it must outlive its use here; passing null puts the fallback back,
// which keeps current from ever being null.
void SetPrompt(IPrompt* prompt) { current = prompt ? prompt : &silent; }
IPrompt& CurrentPrompt() { return *current; }

void ShowMsg(const QString& text, const QString& caption) { current->Notice(caption, text); }
void ShowMsgOncePerFile(const QString& file, const QString& text)
{
    static QSet<QString> told;
    if (!told.contains(file)) {
        told.insert(file);
        ShowMsg(text);
    }
}

bool AskYesNo(const QString& text, const QString& caption) { return current->Question(caption, text, false) == TAnswer::Yes; }
TAnswer AskYesNoCancel(const QString& text, const QString& caption) { return current->Question(caption, text, true); }

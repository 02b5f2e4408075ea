#pragma once
#include "datalayer/sql/Prompt.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

// The scripted stand-in for message boxes in tests: questions take the queued
// answers in order, every text shown is recorded with its caption. A question
// with no answer queued is an error, and so is an answer left unused.
class TPromptScript : public IPrompt {
public:
    struct TShown {
        QString caption;
        QString text;
        bool question = false;
        bool operator==(const TShown&) const = default;
    };

    TPromptScript();  // installs itself
    ~TPromptScript() override; // restores the previous prompt

    void Answer(TAnswer answer) { answers.push_back(answer); }
    void Answer(std::initializer_list<TAnswer> list) { answers.insert(answers.end(), list); }
    const QList<TShown>& Shown() const { return shown; }
    QStringList Texts() const;
    QString LastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void Clear() { shown.clear(); }
    // Problems found so far: unexpected questions and unused answers.
    QStringList Problems() const;

    void Notice(const QString& caption, const QString& text) override;
    TAnswer Question(const QString& caption, const QString& text, bool withCancel) override;

private:
    IPrompt* previous;
    std::deque<TAnswer> answers;
    QList<TShown> shown;
    QStringList unexpected;
};

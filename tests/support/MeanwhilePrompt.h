#pragma once
#include "datalayer/sql/Prompt.h"
#include <QStringList>
#include <functional>

// An operator who answers Yes to a question while another program changes the
// books (meanwhile), and keeps the notices shown. Installed for its lifetime.
class TMeanwhilePrompt : public IPrompt {
public:
    explicit TMeanwhilePrompt(std::function<void()> meanwhile);
    ~TMeanwhilePrompt() override;
    void Notice(const QString& caption, const QString& text) override;
    TAnswer Question(const QString& caption, const QString& text, bool withCancel) override;

    QStringList notices;

private:
    IPrompt* previous;
    std::function<void()> meanwhile;
};

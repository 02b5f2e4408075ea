#pragma once
#include "RaceChild.h"
#include <gtest/gtest.h>
#include <QString>
#include <memory>
#include <optional>

// How often a race test races: enough rounds for either child to come first.
constexpr int kRaceRounds = 20;

// The answers of two children given one command each at the same moment.
struct TRaceAnswers {
    QString first, second;

    // How many of the two carried their command out.
    int Done() const;
    // The texts shown to the child that did not carry its command out.
    QString LoserText() const;
    bool FirstDone() const;
    // "" when exactly one carried its command out and the other was refused
    // (with the given text, when one is given); else what went wrong.
    QString Problem(const std::optional<QString>& refusal = std::nullopt) const;
};

// Some books with two children on their account set: started once the books'
// own set-up and PrepareBooks are done, ended before the books are torn down.
template <class TBooks>
class TRaceTest : public TBooks {
protected:
    void SetUp() override
    {
        TBooks::SetUp();
        PrepareBooks();
        first = std::make_unique<TRaceChild>(this->HomeDir());
        second = std::make_unique<TRaceChild>(this->HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TBooks::TearDown();
    }

    // What the books hold before the children start.
    virtual void PrepareBooks() {}

    TRaceAnswers Race(const QString& one, const QString& other)
    {
        first->Send(one);
        second->Send(other);
        TRaceAnswers answers;
        answers.first = first->Answer();
        answers.second = second->Answer();
        return answers;
    }

    TRaceAnswers Race(const QString& command) { return Race(command, command); }

    // "" when exactly one child carried the command out and the other was
    // refused with the text, else the command and what went wrong.
    QString OneWins(const QString& command, const std::optional<QString>& refusal = std::nullopt)
    {
        const QString problem = Race(command).Problem(refusal);
        return problem.isEmpty() ? problem : command + ": " + problem;
    }

    std::unique_ptr<TRaceChild> first, second;
};

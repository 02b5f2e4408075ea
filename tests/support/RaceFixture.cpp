/*
 * Judges a race by its two answers: a child carried its command out only if it said exactly "ok",
 * and anything else, even no answer, counts as not done.
 */
#include "RaceFixture.h"
#include <QLatin1String>

namespace {

QString Shown(const QString& answer)
{
    const QString refused = TRaceChild::RefusalText(answer);
    return refused.isEmpty() ? answer : "refused " + refused;
}

} // namespace

int TRaceAnswers::Done() const
{
    return int(first == QLatin1String("ok")) + int(second == QLatin1String("ok"));
}

bool TRaceAnswers::FirstDone() const
{
    return first == QLatin1String("ok");
}

// Means something only when exactly one child won, so Problem tests Done() first.
QString TRaceAnswers::LoserText() const
{
    return TRaceChild::RefusalText(FirstDone() ? second : first);
}

QString TRaceAnswers::Problem(const std::optional<QString>& refusal) const
{
    if (Done() == 1 && (!refusal || LoserText() == *refusal))
        return QString();
    return Shown(first) + " | " + Shown(second);
}

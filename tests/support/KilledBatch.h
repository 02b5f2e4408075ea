#pragma once
#include "datalayer/sql/DataModule.h"
#include <QString>
#include <QStringList>
#include <memory>

// A batch of postings (commands of TRaceChild: "approve SC <no>" ...) run by
// child programs on the account set of a test home, killed with SIGKILL in
// the middle of each posting in turn.
//
// First the whole batch runs without a kill, each posting answered "ok", and
// the books are read after each one. Then a child starts on the books and is
// killed in the first posting; the next child starts on what it left, posts
// the interrupted posting and is killed in the next one; and so on, the last
// child posting the rest. The kills take turns: just before the posting's
// last statement (its commit), just before a random one of its statements,
// and by the test after a random delay into it. After each kill the books are
// reopened as a restarted program opens them and must be exactly the books
// after a whole number of postings (those answered, or one more when the
// child died after committing and before answering), stock, cost and running
// figures sound; at the end they must be the books of the batch without a kill.
//
// books is the test's data module: closed while a child works, reopened for
// the checks, open on the books the batch left when this returns. Every
// difference fails the test. JXC_KILL_SEED repeats a run's random choices.
void RunBatchKilledInEachPosting(std::unique_ptr<TF_DataModule>& books, const QString& home, const QStringList& batch);

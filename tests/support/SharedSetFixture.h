#pragma once
#include "BooksFixture.h"
#include "RaceChild.h"
#include <QString>
#include <QStringList>

// Several programs on one account set, each a process of its own, as the
// clerks of one firm run them on one machine. The test program writes the
// pending sales and then stands aside: the set is the children's alone.
class TSharedSetFixture : public TBooksFixture {
protected:
    static constexpr int kSales = 40;
    static const QString kReplaced; // a write refused in a file no longer the set

    void SetUp() override;

    // Approves the next pending sale in a program; its number when the program said "ok".
    QString Approve(TRaceChild& program);
    // Approves the next pending sale in a program that must refuse it; the texts it showed.
    QString Refusal(TRaceChild& program);
    // The sales among these that a file's books hold approved, with their ledger rows.
    static QStringList ApprovedIn(const QString& file, const QStringList& nos);
    // One log is kept beside the set, the log the program wrote, and with the
    // file as it was it holds every sale acknowledged.
    void ExpectTheKeptLogHolds(const QByteArray& asItWas, const QByteArray& log, const QStringList& acknowledged);
    // A copy of the file as it was with the one log kept beside the set beside
    // it, as the program had written them; empty unless exactly one log was kept.
    QString WithTheKeptLog(const QByteArray& asItWas);
    // Removes the set's log, shared memory and the logs kept beside it.
    void RemoveSideFiles();

    QStringList sales;
    int next = 0;
    QString set;
};

quint64 Inode(const QString& file);
// The keys among these for which a count over a file's books, the key bound, finds rows.
QStringList FoundIn(const QString& file, const char* countSql, const QStringList& keys);

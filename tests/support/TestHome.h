#pragma once
#include "datalayer/sql/DataModule.h"
#include "kit/ModalScript.h"
#include "kit/PromptScript.h"
#include <QByteArray>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A temporary home with a fresh default account set and catalogue, the data
// module open on it, and a message script and a modal script installed; the
// windows created by a test are destroyed after it. The schema is built once
// per test program and copied for each test.
class TTestHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString HomeDir() const { return dir.path(); }
    // Fails the test on questions or dialogs nobody expected, or answers left unused.
    void ExpectNoPromptProblems();

    QTemporaryDir dir;
    std::unique_ptr<TPromptScript> prompt;
    std::unique_ptr<TModalScript> modal;
    std::unique_ptr<TF_DataModule> dataModule;
};

// Sends a key press (no modifiers) to a widget, as the keyboard would.
void PressKey(QWidget* target, Qt::Key key);
// Types over a field's whole text as the keyboard would: the focus comes to
// it from the field typed before, then select all and one key press per
// character. The focus stays until another field is typed into.
void TypeKeys(QWidget* target, const QString& text);

// A checksum of every row of every table of a connection, to prove that a
// failed operation left the database exactly as it was.
QByteArray DatabaseChecksum(TConnection& conn);

// The size of the current account set's file.
qint64 AccountSetFileSize();
// Writes some 20,000 ledger rows of throw-away text into the current account
// set's file, making it about 7 MB bigger.
void GrowAccountSetFile();

#pragma once
#include "MeanwhilePrompt.h"
#include "TestHome.h"
#include "datalayer/sql/Prompt.h"
#include <functional>
#include <QString>

// A temporary home with the shell's windows registered, the login state of an
// operator, and "end the application" counted instead of done.
class TShellTest : public TTestHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // The login state of an existing operator of the open account set.
    void LoginAs(const QString& name);
    // Adds an operator with a role and a typed password (stored as the windows store it).
    void AddOperator(const QString& sn, const QString& name, const QString& roleSn, const QString& password);
    // Adds a role with the given rights text in every group.
    void AddRole(const QString& sn, const QString& name, const QString& rights);

    int endings = 0; // times the program would have ended
};

// A password digest as the previous release kept it: PBKDF2-SHA256 (20,000
// rounds) of the trimmed, sanitised text.
QString OlderPasswordDigest(const QString& storedForm);


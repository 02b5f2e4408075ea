/*
 * Brings the production windows into a known state for the tests: SetUp registers the program's
 * forms, Receipts and Returns fetch and activate the registered window, and the helpers type,
 * choose or take pictures in the window they are given.
 */
#include "ScWindowFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/BarcodePanel.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QLineEdit>

void TScWindowTest::SetUp()
{
    TScTest::SetUp();
    AppPaths::PopulateHome();
    RegisterProgramForms();
    // Stays in force for the whole test. Rejecting the preview at once keeps a modal dialog from
    // waiting for input.
    modal->On("TReportPreview", [this](QDialog& preview) {
        ++previews;
        preview.reject();
        return preview.result();
    });
}

TF_Scrk& TScWindowTest::Receipts()
{
    TF_Scrk& w = FormInstance(F_Scrk);
    ActivateForm(w);
    // A fixed size keeps the screenshots comparable between runs.
    w.resize(1024, 768);
    return w;
}

TF_Sctk& TScWindowTest::Returns()
{
    TF_Sctk& w = FormInstance(F_Sctk);
    ActivateForm(w);
    w.resize(1024, 768);
    return w;
}

void TScWindowTest::Scan(TF_Scrk& w, const QString& code)
{
    TypeText(w.RzPanel_Tm->tSptm, code);
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
}

void TScWindowTest::ChooseDepartment(QComboBox* combo) { combo->setCurrentIndex(combo->findText(QStringLiteral("一车间"))); }

void TScWindowTest::Shot(QWidget& w, const QString& name)
{
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("production")) + name));
}

#pragma once
#include "ScFixture.h"
#include "production/TF_Scrk.h"
#include "production/TF_Sctk.h"
#include "kit/WindowRegistry.h"
#include <QString>

class QComboBox;
class QWidget;

// The production windows as the program registers them; report previews
// are counted and closed.
class TScWindowTest : public TScTest {
protected:
    void SetUp() override;

    TF_Scrk& Receipts();
    TF_Sctk& Returns();
    void Scan(TF_Scrk& w, const QString& code);
    void ChooseDepartment(QComboBox* combo);
    void Shot(QWidget& w, const QString& name);

    int previews = 0;
};

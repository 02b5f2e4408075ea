#pragma once
#include "kit/Form.h"
#include <vector>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

// The first-use wizard: usage choice, company data, clearing, the basic
// lists and a closing page, one panel per step.
class TF_Guide : public TForm {
public:
    explicit TF_Guide(QWidget* parent = nullptr);

    void FormActivate() override;
    void ShowStep(int step); // 1 to 5
    int Step() const;
    void btnOK1Click();
    void btnNext2Click();
    void btnNext3Click();

    QStackedWidget* steps;
    std::vector<QWidget*> RzPanel; // RzPanel[0] is step 1
    QRadioButton* rData;
    QRadioButton* rUse;
    QPushButton* btnOK1;
    QLineEdit* tname;
    QLineEdit* tjc;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QPushButton* btnNext2;
    QRadioButton* rClear1;
    QRadioButton* rClear2;
    QRadioButton* rClear3;
    QRadioButton* rClear4;
    QPushButton* btnUrl;
    QPushButton* btnNext3;
    QPushButton* btnNext4;
    QRadioButton* rSele52;
    QPushButton* btnNext5;

private:
    QWidget* Step1();
    QWidget* Step2();
    QWidget* Step3();
    QWidget* Step4();
    QWidget* Step5();
    // One step's panel: step list, heading, its content, its buttons and the foot note.
    QWidget* Frame(int step, QWidget* content, QPushButton* forward);

    std::vector<QLabel*> headings;
    std::vector<QLabel*> footNotes;
};

inline TF_Guide* F_Guide = nullptr;

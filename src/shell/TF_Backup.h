#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTabWidget;

// Backup of the set in use with the automatic backup's settings (page 1), and
// the restore of the set in use from a backup file (page 2).
class TF_Backup : public TForm {
public:
    explicit TF_Backup(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();
    void Backup();
    void Restore();

    QTabWidget* cxPage;
    QWidget* cxTab1;
    QWidget* cxTab2;
    QLineEdit* tPath;
    QPushButton* btnBack;
    QCheckBox* chkAuto;
    QSpinBox* tsj;
    QComboBox* comDays;
    QCheckBox* chkExit;
    QProgressBar* progressBar;
    QPushButton* Image1;
    QWidget* RzPanel_Msg;
    QPushButton* btnClose;
    QLineEdit* tPath1;
    QPushButton* btnRestore;
    QProgressBar* progressBar1;
    QPushButton* btnOK;
    QPushButton* btnExit;
};

inline TF_Backup* F_Backup = nullptr;

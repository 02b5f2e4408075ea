#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

class QCheckBox;
class QLineEdit;
class QProgressBar;

// The wizard's backup of the set in use: the folder and the backup on exit,
// saved without touching the automatic backup's other settings.
class TF_Backup2 : public TForm {
public:
    explicit TF_Backup2(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();

    QLineEdit* tPath;
    QPushButton* btnBack;
    QCheckBox* chkExit;
    QProgressBar* progressBar;
    QPushButton* Image1;
    QWidget* RzPanel_Msg;
    QPushButton* btnClose;
    QPushButton* btnOK;
    QPushButton* btnExit;
};

inline TF_Backup2* F_Backup2 = nullptr;

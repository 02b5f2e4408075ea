#pragma once
#include "kit/Form.h"
#include <map>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The system settings: the company's text (jxc_company) and the behaviour
// parameters (the one row of jxc_xtcs), with the restore of the defaults.
// Every activation reloads the controls, so nothing typed survives a cancel.
class TF_Xtcs : public TForm {
public:
    explicit TF_Xtcs(QWidget* parent = nullptr);

    void FormActivate() override;
    // Saves both tabs; false, with nothing saved, when the company's names are empty.
    bool saveValue();
    void btnOKClick();
    void btnDefaultClick();

    // The column a check box, radio button, combo box or edit of the parameters tab shows.
    static const std::map<QString, QString>& ControlColumns();

    QTabWidget* cxPage;
    QLineEdit* tname;
    QLineEdit* tjc;
    QLineEdit* ttele;
    QLineEdit* tlxr;
    QLineEdit* taddress;
    std::map<QString, QAbstractButton*> switches; // by control name
    std::map<QString, QComboBox*> lists;          // by control name
    QSpinBox* tXsws;
    QSpinBox* tCbjs;
    QSpinBox* tzjews;
    QSpinBox* txsdhs;
    QDoubleSpinBox* tzdzk;
    QLineEdit* tXshbfh;
    QCheckBox* chkCgyh;
    QGroupBox* RzGroupBox_Wx;
    QCheckBox* chkWxzf;
    QLineEdit* tmchid;
    QLineEdit* tkey;
    QLineEdit* twxurl;
    QLineEdit* twxca;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnDefault;

private:
    QWidget* BuildCompanyTab();
    QWidget* BuildParameterTab();
    void LoadCompany();
    void LoadParameters();
    bool Checked(const char* name) const;

    QString employDate; // the upgrade's version mark, written back into every new parameter row
};

inline TF_Xtcs* F_Xtcs = nullptr;

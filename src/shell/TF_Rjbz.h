#pragma once
#include "kit/Form.h"
#include <QString>
#include <QTextBrowser>

class QPushButton;
class QTextBrowser;

// The help centre: the help page readme.htm, technical support, the tip of the
// day and the about box.
class TF_Rjbz : public TForm {
public:
    explicit TF_Rjbz(QWidget* parent = nullptr);

    void FormActivate() override;

    // The help page shown at activation, a file of the home folder.
    QString page = QStringLiteral("readme.htm");

    QTextBrowser* helpView;
    QPushButton* btn_Jszc;
    QPushButton* btn_Mryt;
    QPushButton* btn_About;
    QPushButton* btn_Guide;
    QPushButton* btn_Exit1;
};

inline TF_Rjbz* F_Rjbz = nullptr;

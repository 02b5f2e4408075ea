#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;

// Backs up the account set selected in the account-set window (the current
// row of QueryXtzt) into a folder; TF_Ztgl_Restore restores it from a file
// with the same fields.
class TF_Ztgl_BackUp : public TDialogForm {
public:
    explicit TF_Ztgl_BackUp(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* ztname;
    QLabel* ztnote;
    QLineEdit* tPath;
    QPushButton* btnBack;
    QProgressBar* progressBar;

protected:
    QString SelectedSet(const char* field) const;
    // The copy runs as the last check, so a failed copy keeps the dialog open with its reason.
    bool Validate() override;
    void Confirm() override;
    virtual void Browse();
    virtual QString EmptyPathMessage() const { return QStringLiteral("备份路径必须填写！"); }
    // Whether the operator wants the copy made (the restore checks the file and asks first).
    virtual bool Confirmed(const QString&) { return true; }
    // Makes the copy; answers the operator's message of a failure, or empty.
    virtual QString Run(const QString& path);
    virtual QString DoneMessage() const { return QStringLiteral("备份完成！"); }
};

inline TF_Ztgl_BackUp* F_Ztgl_BackUp = nullptr;

#pragma once
#include "TF_Ztgl_BackUp.h"
#include <QString>

// Restores the account set selected in the account-set window (never the set
// in use) from a backup file, after the operator confirmed it and the file
// proved a sound account set.
class TF_Ztgl_Restore : public TF_Ztgl_BackUp {
public:
    explicit TF_Ztgl_Restore(QWidget* parent = nullptr);

protected:
    void Browse() override;
    QString EmptyPathMessage() const override { return QStringLiteral("恢复路径必须填写！"); }
    bool Confirmed(const QString& path) override;
    QString Run(const QString& path) override;
    QString DoneMessage() const override { return QStringLiteral("恢复完成！"); }
};

inline TF_Ztgl_Restore* F_Ztgl_Restore = nullptr;

#pragma once
#include "TF_Admin_Add.h"

// Modifies the current operator of Q_Admin. The password fields start empty:
// left empty they keep the password; the built-in operator keeps its role.
class TF_Admin_Modi : public TF_Admin_Add {
public:
    explicit TF_Admin_Modi(QWidget* parent = nullptr);

    void FormActivate() override;

protected:
    qint64 EditedId() const override { return editedId; }
    void Save() override;

private:
    qint64 editedId = 0;
};

inline TF_Admin_Modi* F_Admin_Modi = nullptr;

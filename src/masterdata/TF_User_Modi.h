/*
 * The employee dialog set up for modifying: true goes to the base, which does the work.
 */
#pragma once
#include "EmployeeDialog.h"

// 修改员工
class TF_User_Modi : public TEmployeeDialog {
public:
    explicit TF_User_Modi(QWidget* parent = nullptr) : TEmployeeDialog(true, parent) { setObjectName(QStringLiteral("TF_User_Modi")); }
};

inline TF_User_Modi* F_User_Modi = nullptr;

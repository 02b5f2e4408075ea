/*
 * The employee dialog set up for adding: false goes to the base, which does the work.
 */
#pragma once
#include "EmployeeDialog.h"

// 增加员工
class TF_User_Add : public TEmployeeDialog {
public:
    explicit TF_User_Add(QWidget* parent = nullptr) : TEmployeeDialog(false, parent) { setObjectName(QStringLiteral("TF_User_Add")); }
};

inline TF_User_Add* F_User_Add = nullptr;

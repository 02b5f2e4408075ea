#pragma once
#include "kit/ListForm.h"
#include <QString>

// The employee list (员工信息). Its detailed search needs any one criterion,
// unlike the customers'.
class TF_User : public TListForm {
public:
    explicit TF_User(QWidget* parent = nullptr);

    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void filterData();

    // The detailed search's criteria (strlxr holds the duty).
    QString strname, strlxr, strtele, straddress;

protected:
    void OpenList() override;
};

inline TF_User* F_User = nullptr;

#pragma once
#include "kit/PickerForm.h"

// The salesperson picker (选择经办人) of the document windows: on OK it
// refills the handler combo of the window named by CallerKey with that
// window's own filter and selects the chosen employee (PickBackCallers.h).
// 添加(F8) and 修改(F9) show only for operators with right 4 of qtcz.
class TF_User2 : public TPickerForm {
public:
    explicit TF_User2(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;

protected:
    void OpenList() override;
};

inline TF_User2* F_User2 = nullptr;

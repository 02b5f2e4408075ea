#pragma once
#include "CodeNamePanelForm.h"

// The regions (所属地区设置), searched as typed. Partners pick their region in
// their own dialog's panel, so the list writes nothing back.
class TF_Zone : public TCodeNamePanelForm {
public:
    explicit TF_Zone(QWidget* parent = nullptr);
    void FormActivate() override;
};

inline TF_Zone* F_Zone = nullptr;

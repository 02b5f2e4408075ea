#pragma once
#include "TF_Ghsgl_Jm.h"

// "简码修改": overwrites the search code of the catalogue's current goods; the
// search-code dialog of the parties with the goods' own save.
class TF_Spxxgl_JmModi : public TF_Ghsgl_Jm {
public:
    explicit TF_Spxxgl_JmModi(QWidget* parent = nullptr);
    void FormActivate() override;

protected:
    void Confirm() override;

private:
    qint64 goodsId = 0;
};

extern TF_Spxxgl_JmModi* F_Spxxgl_JmModi;

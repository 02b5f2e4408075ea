#pragma once
#include "PartyListForm.h"

// The supplier list (供货商信息).
class TF_Ghsgl : public TPartyListForm {
public:
    explicit TF_Ghsgl(QWidget* parent = nullptr);

    // The detailed search's criteria, by the names the search dialog writes.
    QString& ghsname = criteria.name;
    QString& ghslxr = criteria.contact;
    QString& ghstele = criteria.tele;
    QString& ghsaddress = criteria.address;
    QString& ghstype = criteria.type;
    QString& ghszone = criteria.zone;

protected:
    QWidget& AddDialog() override;
    QWidget& ModiDialog() override;
    QWidget& SearchDialog() override;
};

inline TF_Ghsgl* F_Ghsgl = nullptr;

#pragma once
#include "PartyListForm.h"

// The customer list (客户信息), with the customers' quotations behind 报价.
class TF_Khgl : public TPartyListForm {
public:
    explicit TF_Khgl(QWidget* parent = nullptr);
    void btn_BjClick();

    // The detailed search's criteria, by the names the search dialog writes.
    QString& strname = criteria.name;
    QString& strlxr = criteria.contact;
    QString& strtele = criteria.tele;
    QString& straddress = criteria.address;
    QString& khtype = criteria.type;
    QString& khzone = criteria.zone;

protected:
    QWidget& AddDialog() override;
    QWidget& ModiDialog() override;
    QWidget& SearchDialog() override;
};

inline TF_Khgl* F_Khgl = nullptr;

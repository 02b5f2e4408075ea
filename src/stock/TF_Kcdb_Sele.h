#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QString>

class TCurrencyEdit;
class TQuery;

// 商品信息(库存调拨): one goods with its stock in the sending warehouse,
// counted and priced for a transfer line. EditMode says which line: the
// entry tab's ("kcdb"), a pending transfer's ("modish"), a new staged row of
// the picker ("kcdb_add") or a staged one ("kcdb_modi").
class TF_Kcdb_Sele : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Sele(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gsn;
    QLabel* gname;
    QLabel* ggname;
    QLabel* dwname;
    QLabel* gsccs;
    QLabel* colorCaption;
    QLabel* colorname;
    QLabel* gbz;
    QLabel* gkc;
    TCurrencyEdit* tsl;
    TCurrencyEdit* tgpjjj;
    TCurrencyEdit* tgsj;

    QString LineWarehouseKey;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    // The row the mode changes; null for a new staged row.
    TQuery* Row() const;
    QString LineDate() const;
};

extern TF_Kcdb_Sele* F_Kcdb_Sele;

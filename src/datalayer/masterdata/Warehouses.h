#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

// Warehouses as their dialogs save them, with the operators bound to each:
// ck_aname and ck_asn hold the bound operators' login names and codes, each
// followed by ",". The binding is read back by the codes, so deleting or
// renaming an operator unbinds only that operator.

struct TWarehouseRecord {
    QString name;
    QString person;
    QString tele;
    QString address;
    QString note;
    bool isDefault = false;
    bool isPos = false;
    QStringList operatorCodes; // the ticked operators' a_sn
};

// An operator offered for binding, in the order the dialogs list them.
struct TBindableOperator {
    QString sn;
    QString name;
};
std::vector<TBindableOperator> BindableOperators();

// The codes stored in a ck_asn text.
QStringList BoundOperatorCodes(const QString& ckAsn);

// Adds the warehouse under the next code and returns it.
QString AddWarehouse(const TWarehouseRecord& record);
// Saves the warehouse; a rename rewrites the stock ledger's copies by code.
void ModifyWarehouse(const QString& code, const TWarehouseRecord& record);

// A statement and its bound values.
struct TBoundSql {
    QString sql;
    QVariantList params;
};
// The list's quick search: the key (sanitised) in name, search code, person,
// phone or address; every warehouse for an empty key. Ordered by id.
TBoundSql WarehouseQuickSearch(const QString& key);
// The search dialog: every non-empty field must match. Newest first.
TBoundSql WarehouseDetailSearch(const QString& name, const QString& person, const QString& tele,
                                const QString& address);

#pragma once
#include <QString>

// Employees (the handlers named on documents) as their dialogs save them.
struct TEmployeeRecord {
    QString name;
    QString duty;
    double rate = 0; // commission in percent: 5 means 5 %
    QString tele;
    QString address;
    QString note;
    bool cg = true; // 入库管理
    bool xs = true; // 出库管理
    bool kc = true; // 库存管理
    bool disabled = false;
};

// Another employee (not the one with this id; 0 for none) has the name.
bool EmployeeNameTaken(const QString& typedName, qint64 exceptId = 0);
// Adds the employee under the next code, for all warehouses; returns the code.
QString AddEmployee(const TEmployeeRecord& record);
// Saves the employee's fields; code and warehouse stay.
void ModifyEmployee(qint64 id, const TEmployeeRecord& record);

#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The rights of a role in tree order: seven groups, each stored as one text
// column of jxc_role holding one "0"/"1" character per right.
struct TRightsGroup {
    QString column;  // "cggl", ...
    QString caption; // "入库管理", ...
    QStringList rights;
};

const std::vector<TRightsGroup>& RightsGroups();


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

// The rights text of one group from its ticked flags in tree order.
QString RightsText(const std::vector<bool>& ticked);
// Whether right N (1-based) is granted by a stored rights text.
bool RightsTextGrants(const QString& text, int n);

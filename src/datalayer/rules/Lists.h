#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class TQuery;

// The contents of the drop-down lists windows fill from master tables, and the
// default lookups. The widget side (kit/KeyedCombo.h) puts these items into
// combo boxes; here is only what the lists hold, read on QueryTmp.

// One item of a keyed list: the text shown and the row's key ("-1" for the
// extra "all" or "add new" item).
struct TKeyedItem {
    QString text;
    QString key;
    bool operator==(const TKeyedItem&) const = default;
};
using TKeyedItems = std::vector<TKeyedItem>;

inline const QString kExtraItemKey = QStringLiteral("-1");

// Plain combo box: a blank item when blankFlag is "1", then fixedItem when not
// empty, then the trimmed texts of "select * from <table> order by <order>".
QStringList ComboBoxItems(const QString& table, const QString& textColumn, const QString& fixedItem,
                          const QString& blankFlag, const QString& order);
// Editor combo box: fixedItem first, then the blank item, then the rows.
QStringList CxComboBoxItems(const QString& table, const QString& textColumn, const QString& fixedItem,
                            const QString& blankFlag, const QString& order);

// The account sets of the catalogue that are not disabled, the default set first.
TKeyedItems AccountSetItems(const QString& table, const QString& textColumn, const QString& orderColumn,
                            const QString& keyColumn);
// allCaption (key "-1") first when not empty, then one item per row.
TKeyedItems KeyedItems(const QString& table, const QString& textColumn, const QString& allCaption,
                       const QString& order, const QString& keyColumn);
// The same over "select * from <table> <where> order by <order>"; values for
// '?' marks in the where clause may be bound.
TKeyedItems KeyedItemsWhere(const QString& table, const QString& textColumn, const QString& allCaption,
                            const QString& where, const QString& order, const QString& keyColumn,
                            const QVariantList& params = {});
// The rows first, then allCaption (key "-1") last, only when both the caption
// and the where clause are not empty.
TKeyedItems KeyedItemsWhereAllLast(const QString& table, const QString& textColumn, const QString& allCaption,
                                   const QString& where, const QString& order, const QString& keyColumn,
                                   const QVariantList& params = {});

// Default lookups: the row marked default (not disabled), else the first row
// not disabled; empty when there is none.
QString GetDefaultSupplierSn();
QString GetDefaultSupplierName();
QString GetDefaultCustomerSn();
QString GetDefaultCustomerName();
// The employee row without a name (no handler) first, else the first employee.
QString GetDefaultUserSn();
QString GetDefaultUserName();
QString GetDefaultWarehouseSn();
QString GetDefaultWarehouseName();

// Lowest id of the rows whose column holds value; empty when none.
QString GetFirstId(const QString& table, const QString& column, const QString& value);
// The field number of a caption in the spreadsheet import field map.
QString GetImportFieldId(const QString& fieldCaption, const QString& tableName);
// "select <column> from <table> <where>" gives a value.
bool RowExists(const QString& table, const QString& column, const QString& where, const QVariantList& params = {});
// Some row's column holds value.
bool HasRowWithValue(const QString& table, const QString& column, const QString& value);

// Adds the region when the name is not empty and not yet listed.
void EnsureZone(const QString& name);
// On the current jxc_goodsclass row of the query, already posted under its
// parent: search code, class code and class number; posts.
void SetClassCodes(TQuery& classQuery);
// Renames the current class row and renews its search code; posts.
void SetClassName(TQuery& classQuery, const QString& name);

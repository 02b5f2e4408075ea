#pragma once
#include "datalayer/rules/Lists.h"
#include <QComboBox>
#include <Qt>

class QComboBox;

// Combo boxes filled from master tables. In a keyed list every item carries
// its row's key (a code such as kh_sn, or "-1" for the extra "all" or "add
// new" item) as item data, so a window shows the name and stores the code.
// Every filler clears the list, adds its items without emitting change
// signals and leaves no item selected; the window then selects what it needs.
// Plain and editor combo boxes are both QComboBox here; the two filler
// families differ only in where the blank and the fixed item go.

inline constexpr int kItemKeyRole = Qt::UserRole;

void AddKeyedItem(QComboBox* combo, const QString& text, const QString& key);
void SetKeyedItems(QComboBox* combo, const TKeyedItems& items);
// The key of the item at index; empty for an index that names no item.
QString GetComboKey(const QComboBox* combo, int index);
QString GetCxComboKey(const QComboBox* combo, int index);
// The index of the first item carrying key, -1 when none does.
int IndexOfKey(const QComboBox* combo, const QString& key);

void FillComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& fixedItem,
                  const QString& blankFlag, const QString& order);
void FillCxComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& fixedItem,
                    const QString& blankFlag, const QString& order);
void FillAccountSetCombo(QComboBox* combo, const QString& table, const QString& textColumn,
                         const QString& orderColumn, const QString& keyColumn);
void FillKeyedCombo(QComboBox* combo, const QString& table, const QString& textColumn, const QString& allCaption,
                    const QString& order, const QString& keyColumn);
void FillKeyedComboWhere(QComboBox* combo, const QString& table, const QString& textColumn,
                         const QString& allCaption, const QString& where, const QString& order,
                         const QString& keyColumn, const QVariantList& params = {});
void FillKeyedComboWhereAllLast(QComboBox* combo, const QString& table, const QString& textColumn,
                                const QString& allCaption, const QString& where, const QString& order,
                                const QString& keyColumn, const QVariantList& params = {});
void FillKeyedComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& order,
                       const QString& keyColumn);

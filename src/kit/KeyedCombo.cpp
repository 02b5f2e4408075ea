/*
 * Fills combo boxes with plain texts or with texts that carry a key, and translates between index
 * and key. Each Fill function obtains its list from a matching items function and hands it to
 * SetPlainItems or SetKeyedItems. Both replace the former content and leave nothing selected,
 * without the combo's signals firing, so a caller that depends on the selection must update itself
 * after a fill.
 */
#include "KeyedCombo.h"
#include <QComboBox>
#include <QSignalBlocker>

namespace {

void SetPlainItems(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    // Adding to an empty combo box selects its first item, so the selection is cleared last, while
    // signals are still blocked.
    combo->setCurrentIndex(-1);
}

} // namespace

// addItem stores the key under Qt::UserRole, and the lookups below read kItemKeyRole, so the two
// must be the same role.
void AddKeyedItem(QComboBox* combo, const QString& text, const QString& key) { combo->addItem(text, key); }

void SetKeyedItems(QComboBox* combo, const TKeyedItems& items)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TKeyedItem& item : items)
        AddKeyedItem(combo, item.text, item.key);
    // Undoes the automatic selection of the first item, as for plain items.
    combo->setCurrentIndex(-1);
}

// An index out of range, including the -1 of an empty selection, gives a null string instead of a
// key.
QString GetComboKey(const QComboBox* combo, int index)
{
    return index >= 0 && index < combo->count() ? combo->itemData(index, kItemKeyRole).toString() : QString();
}

QString GetCxComboKey(const QComboBox* combo, int index) { return GetComboKey(combo, index); }

// A null key gives -1 without a search, whereas an empty but non-null key is looked up. With
// duplicates the first match wins: keys 1, 2, 2 searched for 2 give index 1.
int IndexOfKey(const QComboBox* combo, const QString& key)
{
    return key.isNull() ? -1 : combo->findData(key, kItemKeyRole, Qt::MatchExactly);
}

void FillComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& fixedItem,
                  const QString& blankFlag, const QString& order)
{
    // These items are stored without keys, so they are told apart by text or position.
    SetPlainItems(combo, ComboBoxItems(table, textColumn, fixedItem, blankFlag, order));
}

void FillCxComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& fixedItem,
                    const QString& blankFlag, const QString& order)
{
    SetPlainItems(combo, CxComboBoxItems(table, textColumn, fixedItem, blankFlag, order));
}

void FillAccountSetCombo(QComboBox* combo, const QString& table, const QString& textColumn,
                         const QString& orderColumn, const QString& keyColumn)
{
    SetKeyedItems(combo, AccountSetItems(table, textColumn, orderColumn, keyColumn));
}

void FillKeyedCombo(QComboBox* combo, const QString& table, const QString& textColumn, const QString& allCaption,
                    const QString& order, const QString& keyColumn)
{
    SetKeyedItems(combo, KeyedItems(table, textColumn, allCaption, order, keyColumn));
}

void FillKeyedComboWhere(QComboBox* combo, const QString& table, const QString& textColumn,
                         const QString& allCaption, const QString& where, const QString& order,
                         const QString& keyColumn, const QVariantList& params)
{
    SetKeyedItems(combo, KeyedItemsWhere(table, textColumn, allCaption, where, order, keyColumn, params));
}

void FillKeyedComboWhereAllLast(QComboBox* combo, const QString& table, const QString& textColumn,
                                const QString& allCaption, const QString& where, const QString& order,
                                const QString& keyColumn, const QVariantList& params)
{
    SetKeyedItems(combo, KeyedItemsWhereAllLast(table, textColumn, allCaption, where, order, keyColumn, params));
}

void FillKeyedComboBox(QComboBox* combo, const QString& table, const QString& textColumn, const QString& order,
                       const QString& keyColumn)
{
    // The same list function as in FillKeyedCombo, with a null string in place of allCaption.
    SetKeyedItems(combo, KeyedItems(table, textColumn, QString(), order, keyColumn));
}

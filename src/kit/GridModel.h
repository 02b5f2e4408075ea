#pragma once
#include "GridColumn.h"
#include "datalayer/sql/QueryModel.h"
#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

// A bit field's value as the grid's check box shows it.
inline bool BitChecked(const QVariant& value) { return value.toDouble() != 0; }
// A bit field's cell in exports and copies: what the check box shows.
inline QString BitText(const QVariant& value) { return BitChecked(value) ? QStringLiteral("✓") : QString(); }

// The table model of a data grid: the grid's columns over a shared query, with
// captions, display formats, alignment, and bit fields as check boxes. Without
// column definitions it shows every field of the query under its own name.
class TGridModel : public TQueryModel {
public:
    explicit TGridModel(TQuery& query, QObject* parent = nullptr);

    void SetColumns(const QList<TGridColumn>& columns);
    const QList<TGridColumn>& Columns() const { return columns; }
    TGridColumn& Column(int index) { return columns[index]; }
    // Query field of a grid column, -1 when the query does not have it (or is closed).
    int FieldOf(int column) const;
    int ColumnOfField(const QString& field) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes an edited cell to the query's row (edit and post).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Called after a cell was written.
    std::function<void(int row, int column)> onEdited;
    // The text colour of a row shown (an invalid colour: the grid's own).
    std::function<QColor(int row)> rowTextColor;
    std::function<QColor(const QString& field, const QVariant& value)> cellTextColor;

    // A cell as the grid shows it (display format applied).
    QString DisplayText(int row, int column) const;
    // The widest formatted value of each number column over the rows shown,
    // in pixels (0 for a column not measured); the grid keeps it here.
    std::vector<int> valueWidths;

private:
    void ResolveFields();

    QList<TGridColumn> columns;
    bool automatic = true;
    std::vector<int> fields;
};

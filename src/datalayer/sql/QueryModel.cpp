/*
 * Passes a query's rows to Qt views without holding a copy: counts, cells and headers are asked of
 * the query at each call, and its signals are turned into model notifications. An inactive query
 * shows as an empty table.
 */
#include "QueryModel.h"
#include "Query.h"
#include <QModelIndex>

TQueryModel::TQueryModel(TQuery& q, QObject* parent) : QAbstractTableModel(parent), query(q)
{
    // Having the model as context object ends the connection when the model is destroyed.
    connect(&query, &TQuery::Reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&query, &TQuery::RowChanged, this, [this](int row) {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // Row counts change before the signal arrives; a reset keeps views consistent.
    connect(&query, &TQuery::RowInserted, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
    connect(&query, &TQuery::RowRemoved, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() || !query.Active() ? 0 : query.RecordCount();
}

int TQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !query.Active() ? 0 : query.FieldCount();
}

QVariant TQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return query.CellText(index.row(), index.column());
    if (role == Qt::EditRole)
        return query.CellValue(index.row(), index.column());
    return {};
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
        return query.FieldName(section);
    // Row headers end up here, where Qt's default numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

/*
 * Declares a flat table model that answers views straight from a TQuery. It holds only a
 * reference, so the query must outlive the model; with no setData override, views cannot edit
 * through it.
 */
#pragma once
#include <QAbstractTableModel>
#include <QModelIndex>
#include <QObject>
#include <QVariant>

class TQuery;

// A table model over a shared query's visible rows, for grids.
class TQueryModel : public QAbstractTableModel {
public:
    explicit TQueryModel(TQuery& query, QObject* parent = nullptr);

    TQuery& Query() const { return query; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TQuery& query;
};

#pragma once
#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

class QAbstractItemModel;
class TQuery;

// Rows a report band reads: a shared query, a grid's visible rows or a table
// held in memory. Fields are found by name, case-insensitively.
class IReportDataset {
public:
    virtual ~IReportDataset() = default;
    virtual int RowCount() const = 0;
    virtual QStringList FieldNames() const = 0;
    virtual int FieldIndex(const QString& name) const;
    virtual QVariant Value(int row, int field) const = 0;
};

// The visible (filtered, sorted) rows of a shared query, read when the report is prepared.
class TQueryDataset : public IReportDataset {
public:
    explicit TQueryDataset(const TQuery& query) : q(query) {}
    int RowCount() const override;
    QStringList FieldNames() const override;
    int FieldIndex(const QString& name) const override;
    QVariant Value(int row, int field) const override;

private:
    const TQuery& q;
};

// The rows of an item model as a grid shows them; the field names are given
// in column order (the columns' field names, not their captions).
class TModelDataset : public IReportDataset {
public:
    TModelDataset(const QAbstractItemModel& model, QStringList fieldNames) : m(model), names(std::move(fieldNames)) {}
    int RowCount() const override;
    QStringList FieldNames() const override { return names; }
    QVariant Value(int row, int field) const override;

private:
    const QAbstractItemModel& m;
    QStringList names;
};

// Rows held by the caller.
class TTableDataset : public IReportDataset {
public:
    explicit TTableDataset(QStringList fieldNames) : names(std::move(fieldNames)) {}
    void AddRow(QVariantList values) { rows.push_back(std::move(values)); }
    int RowCount() const override { return int(rows.size()); }
    QStringList FieldNames() const override { return names; }
    QVariant Value(int row, int field) const override { return rows[size_t(row)].value(field); }

private:
    QStringList names;
    std::vector<QVariantList> rows;
};

#include "ReportDataset.h"
#include "datalayer/sql/Query.h"
#include <QAbstractItemModel>

int IReportDataset::FieldIndex(const QString& name) const
{
    const QStringList names = FieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TQueryDataset::RowCount() const { return q.Active() ? q.RecordCount() : 0; }

QStringList TQueryDataset::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < q.FieldCount(); ++i)
        names << q.FieldName(i);
    return names;
}

// A computed column may repeat a name that "a.*" brought already (the printed
// goods name of a sale): the last one, written for the print, wins.
int TQueryDataset::FieldIndex(const QString& name) const
{
    for (int i = q.FieldCount() - 1; i >= 0; --i)
        if (q.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TQueryDataset::Value(int row, int field) const { return q.CellValue(row, field); }

int TModelDataset::RowCount() const { return m.rowCount(); }

QVariant TModelDataset::Value(int row, int field) const { return m.data(m.index(row, field), Qt::EditRole); }

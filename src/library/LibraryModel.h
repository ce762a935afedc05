#pragma once

#include "library/LibraryRow.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

// The library's rows as a table for the view: one row per report file, in
// the order they arrived (the view sorts through a proxy). Rows are keyed by
// path, so a file read again replaces its row. Columns are in the order the
// view shows them, what a technician looks for first (the file, whether it
// passed, by how much) leading, so that a screen reader reads a row as the
// eye does; a heading dragged elsewhere moves its column here.
class LibraryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What a column sorts by (LibraryRow::SortKey).
    static constexpr int SortRole = Qt::UserRole;
    // The row's absolute path, in every column.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit LibraryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds the rows, or replaces those of files already listed.
    void Put(const QList<LibraryRow> &rows);
    void Remove(const QString &path);
    void Clear();

    LibraryColumn ColumnAt(int column) const { return Order[size_t(column)]; }
    int ColumnOf(LibraryColumn column) const;
    // Moves the column at `from` to `to`.
    void MoveColumn(int from, int to);

    const LibraryRow &Row(int row) const { return Rows[size_t(row)]; }
    // The row of `path`; -1 when it is not listed.
    int RowOf(const QString &path) const { return Index.value(path, -1); }

private:
    std::vector<LibraryColumn> Order;
    std::vector<LibraryRow> Rows;
    QHash<QString, int> Index;
};

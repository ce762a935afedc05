/*
 * Keeps the library's rows in a vector, with a hash from path to row number beside it, and offers
 * them to Qt's views as a table. Put, Remove and Clear change both together, since RowOf trusts
 * the hash to match the vector. Order maps a shown column to its LibraryColumn; data and
 * headerData go through it, so MoveColumn rearranges that mapping and leaves the rows alone.
 * Changes are announced through Qt's begin and end calls or dataChanged, which keeps attached
 * proxies and views in step.
 */
#include "library/LibraryModel.h"

#include "doc/ShownFileName.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <algorithm>

LibraryModel::LibraryModel(QObject *parent)
    : QAbstractTableModel(parent), Order{LibraryColumn::File, LibraryColumn::Result, LibraryColumn::WorstMargin}
{
    // Appending what the initial list leaves out makes Order hold each column exactly once, so
    // ColumnAt can index it for any section below LibraryColumnCount.
    for (int c = 0; c < LibraryColumnCount; ++c) {
        if (std::find(Order.cbegin(), Order.cend(), LibraryColumn(c)) == Order.cend())
            Order.push_back(LibraryColumn(c));
    }
}

int LibraryModel::ColumnOf(LibraryColumn column) const
{
    return int(std::find(Order.cbegin(), Order.cend(), column) - Order.cbegin());
}

void LibraryModel::MoveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= LibraryColumnCount || to >= LibraryColumnCount)
        return;
    // Qt names the column before which the moved one lands.
    beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to);
    const auto first = Order.begin();
    // A rotation shifts the columns between the two places by one: with A B C D, moving 0 to 2
    // gives B C A D, and moving 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    endMoveColumns();
}

int LibraryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Rows.size());
}

int LibraryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LibraryColumnCount;
}

QVariant LibraryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= LibraryColumnCount)
        return {};
    const LibraryRow &row = Rows[size_t(index.row())];
    const LibraryColumn column = ColumnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return row.Text(column);
    case SortRole:
        return row.SortKey(column);
    case PathRole:
        return row.Path;
    case Qt::ToolTipRole: {
        // The whole path, then the whole reason of an unreadable file or the
        // whole value of the cell, which the table may show elided.
        const QString path = QDir::toNativeSeparators(ShownFileName(row.Path));
        const QString detail = !row.Readable() ? row.Error : column != LibraryColumn::File ? row.Text(column) : QString();
        return detail.isEmpty() ? path : path + QLatin1Char('\n') + detail;
    }
    case Qt::ForegroundRole:
        // A failing link and a file that did not read stand out.
        if (column == LibraryColumn::Result || !row.Readable()) {
            if (!row.Readable() || row.Verdict == LinkVerdict::Fail)
                return QBrush(QColor(0xb0, 0x10, 0x10));
            if (row.Verdict == LinkVerdict::Pass)
                return QBrush(QColor(0x10, 0x70, 0x20));
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column == LibraryColumn::Fibres)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant LibraryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= LibraryColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return LibraryHeading(ColumnAt(section));
}

void LibraryModel::Put(const QList<LibraryRow> &rows)
{
    QList<LibraryRow> added;
    QHash<QString, qsizetype> addedAt; // a file twice in one batch is added once, as read last
    for (const LibraryRow &row : rows) {
        // RowOf knows only the rows already in the model, so repeats among the new ones have to be
        // found through addedAt.
        const int at = RowOf(row.Path);
        if (at < 0) {
            if (const auto seen = addedAt.constFind(row.Path); seen != addedAt.cend()) {
                added[*seen] = row;
            } else {
                addedAt.insert(row.Path, added.size());
                added.append(row);
            }
            continue;
        }
        // The path is the same, so the row keeps its number and Index needs no change.
        Rows[size_t(at)] = row;
        Q_EMIT dataChanged(index(at, 0), index(at, LibraryColumnCount - 1));
    }
    if (added.isEmpty())
        return;
    // One insertion for the batch: the proxy and the view take it at once.
    const int first = int(Rows.size());
    // Qt takes the last row inclusively: three rows added to ten are 10 to 12.
    beginInsertRows({}, first, first + int(added.size()) - 1);
    for (LibraryRow &row : added) {
        // The path goes into Index before the row is moved from, as the move may leave it empty.
        Index.insert(row.Path, int(Rows.size()));
        Rows.push_back(std::move(row));
    }
    endInsertRows();
}

void LibraryModel::Remove(const QString &path)
{
    const int at = RowOf(path);
    if (at < 0)
        return;
    beginRemoveRows({}, at, at);
    Rows.erase(Rows.begin() + at);
    Index.remove(path);
    // Rows after the removed one have moved up by one, so their numbers in Index are set again.
    for (int i = at; i < int(Rows.size()); ++i)
        Index[Rows[size_t(i)].Path] = i;
    endRemoveRows();
}

void LibraryModel::Clear()
{
    // Order is left as it is, so columns the user has moved stay put when the rows go.
    beginResetModel();
    Rows.clear();
    Index.clear();
    endResetModel();
}

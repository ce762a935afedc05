#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// A cell of the connector column: the rows it spans from the row it starts
// on, and the connector number it shows.
struct ConnectorCell
{
    qint64 Rows = 0;
    qint64 Number = 0;

    bool operator==(const ConnectorCell &) const = default;
};

// The connector column of the loss table as its data rows go by, S fibres to
// a connector: which row starts a cell, how many rows it spans (a connector
// cut by the end of a page spans what is left on the page, and the next page
// begins with a cell for the rest), and the connector number.
class ConnectorColumn
{
public:
    explicit ConnectorColumn(qint64 fibersPerConnector);

    // The data row with `index` on its page (3 on) and first cell
    // `firstCell`, on a page that holds `pageRows` data rows: the cell that
    // starts on it, if any.
    std::optional<ConnectorCell> Row(int index, QByteArrayView firstCell, qint64 pageRows);
    // A new printed page begins.
    void NewPage() { U = S; }

private:
    const qint64 S;
    qint64 G = 1; // connector number
    qint64 N = 1; // fibre number of the row
    qint64 U;     // rows counted
    qint64 C = 0; // rows carried to the next page
};

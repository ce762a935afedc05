/*
 * Keeps a running row count U against the page's capacity, so a connector cut by the page end
 * leaves its remainder in C for the next page's first row.
 */
#include "view/ConnectorColumn.h"

#include "view/ReportNumbers.h"

ConnectorColumn::ConnectorColumn(qint64 fibersPerConnector)
    : S(fibersPerConnector), U(fibersPerConnector)
{
}

std::optional<ConnectorCell> ConnectorColumn::Row(int index, QByteArrayView firstCell, qint64 pageRows)
{
    if (const std::optional<int> fiber = LeadingInt(firstCell))
        N = *fiber;
    std::optional<ConnectorCell> cell;
    if ((N - 1) % S == 0) {
        // With S = 12 and pageRows = 20, fibre 13 finds U = 24, so C = 4 and span = 8.
        C = U - pageRows;
        qint64 span = S;
        if (C > 0) {
            span = S - C;
            U = pageRows + S;
        } else {
            U += S;
        }
        if (span > 0)
            cell = ConnectorCell{span, G};
    } else if (index == 3 && C > 0) {
        // The first row of a page continuing the previous page's connector.
        cell = ConnectorCell{C, G};
        U += C;
    }
    if (N % S == 0)
        ++G;
    return cell;
}

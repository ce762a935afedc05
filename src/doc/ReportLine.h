#pragma once

#include <QByteArray>

// One row of the loss table: cells separated by TAB, never a CR or LF.
// Texts are 8-bit, exactly as the files carry them.
struct ReportLine
{
    QByteArray Text;

    bool operator==(const ReportLine &) const = default;
};

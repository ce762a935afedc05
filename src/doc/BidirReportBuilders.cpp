#include "doc/ReportBuilders.h"

// Placeholder until the bidirectional builders land.
BuildOutcome BuildBidirReport(const QByteArray &, const QByteArray &)
{
    return Rejected(QStringLiteral("Bidirectional reports are not available yet."));
}

BuildOutcome BuildBidirOddEvenReport(const QByteArray &, const QByteArray &, const QByteArray &, const QByteArray &)
{
    return Rejected(QStringLiteral("Bidirectional reports are not available yet."));
}

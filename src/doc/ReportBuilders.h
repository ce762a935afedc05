#pragma once

#include "doc/BuildOutcome.h"

#include <QByteArray>

// The four report builders. Each is a pure function of the data files'
// content: an empty content means "no file" and gives an empty report.

// One file with all fibres, losses from A to B.
BuildOutcome BuildUniReport(const QByteArray &file);
// The odd and even fibres of dual-fibre assemblies in two files, interleaved.
BuildOutcome BuildUniOddEvenReport(const QByteArray &odd, const QByteArray &even);
// A location A file and a location B file with their bidirectional averages.
BuildOutcome BuildBidirReport(const QByteArray &a, const QByteArray &b);
// Four files: A odd, A even, B odd, B even.
BuildOutcome BuildBidirOddEvenReport(const QByteArray &aOdd, const QByteArray &aEven,
                                     const QByteArray &bOdd, const QByteArray &bEven);

// The column heading rows of the two kinds of report.
inline const QByteArray UniHeading = QByteArrayLiteral("\tLoss A => B");
inline const QByteArray BidirHeading =
    QByteArrayLiteral("\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss");

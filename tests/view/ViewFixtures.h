/*
 * Builds small reports for the view tests and the screenshot tool: Lines gives a document its
 * ReportLines and Items its HeaderItems. The drawing pass reads its settings from those header
 * items, so a caller chooses connector size, budget and precision there.
 */
#pragma once

#include "RecordingDocumentHost.h"
#include "doc/CQelwinDoc.h"

#include <QByteArrayList>
#include <initializer_list>
#include <memory>

namespace ViewFixtures {

// The leading tab leaves the first cell empty, over the column of fibre numbers.
inline const QByteArray UniCaption = "\tLoss A => B";
inline const QByteArray UniWavelengths = "Wavelength\t1310nm\t1550nm";
inline const QByteArray BidirCaption = "\tLoss A => B\t\tLoss B => A\t\tBiDirectional Loss";
inline const QByteArray BidirWavelengths = "Wavelength\t1310nm\t1550nm\t1310nm\t1550nm\t1310nm\t1550nm";

// Report lines: the two heading rows, the third heading row, then `rows`.
inline ReportRows Lines(const QByteArray &caption, const QByteArray &wavelengths,
                        const QByteArray &third, const QByteArrayList &rows)
{
    // Three heading rows come first, so fibre n of FibreRows is at index n + 2; a test that edits
    // fibre 2 replaces index 4.
    ReportRows lines{{caption}, {wavelengths}, {third}};
    for (const QByteArray &row : rows)
        lines.append({row});
    return lines;
}

// `count` uni-directional fibre rows "n\t-0.50\t-0.60".
inline QByteArrayList FibreRows(int count)
{
    QByteArrayList rows;
    for (int n = 1; n <= count; ++n)
        rows << QByteArray::number(n) + "\t-0.50\t-0.60";
    return rows;
}

// Header items: the visible ones given, then the five settings.
inline QList<HeaderItem> Items(std::initializer_list<HeaderItem> visible, const QByteArray &title,
                               const QByteArray &connector, const QByteArray &budget,
                               const QByteArray &budgetFlag, const QByteArray &precision)
{
    QList<HeaderItem> items(visible);
    // The five settings are added even when their text is empty; an item such as "Summary" has to
    // be appended by the caller.
    items << HeaderItem{"Title", title} << HeaderItem{"Connector", connector} << HeaderItem{"LossBudget", budget}
          << HeaderItem{"LossBudgetFlag", budgetFlag} << HeaderItem{"Precision", precision};
    return items;
}

} // namespace ViewFixtures

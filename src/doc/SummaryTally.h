#pragma once

#include "doc/ReportSummary.h"

#include <QByteArrayView>
#include <optional>

// Works out a report's summary one row at a time, so that a reader need not
// keep the rows of a large report to know its result. The rows come in the
// report's order, its caption first.
class SummaryTally
{
public:
    SummaryTally(const QByteArray &budgetText, bool budgetApplied);

    void Add(QByteArrayView row);
    // The summary of the rows added so far.
    ReportSummary Result();

private:
    // Finds the checked columns from the caption and heading rows.
    void Begin();

    std::optional<std::array<ExactDecimal, 2>> Budgets;
    ReportRows Top; // the caption and heading rows, until Begin
    std::optional<CheckLayout> Layout;
    std::array<WavelengthSummary, 2> W;
    std::array<bool, 2> Present = {false, false};
    ReportSummary Summary;
    qsizetype Rows = 0;
};

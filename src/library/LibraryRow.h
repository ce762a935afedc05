#pragma once

#include "doc/ReportSummary.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <atomic>

// The columns of the library, in the order the window, the CSV and the PDF
// show them.
enum class LibraryColumn : int {
    File,
    Title,
    Created,
    Customer,
    Link,
    Fibres,
    Wavelengths,
    Budget,
    Result,
    WorstMargin,
    Modified,
    Count
};
constexpr int LibraryColumnCount = int(LibraryColumn::Count);

// " (2 LOW)" after a count of failing fibres when some are "LOW".
QString LowNote(int fibresLow);

// The heading of a column: "File", "Title", ...
QString LibraryHeading(LibraryColumn column);

// One report file as the library lists it: what its header says and what its
// summary concludes, never its rows, so that a folder of thousands of
// reports stays small in memory.
struct LibraryRow
{
    QString Path;  // absolute
    QString File;  // relative to the library's folder, "/" separated
    QString Error; // why the file could not be read; empty when it was
    QDateTime Modified;
    qint64 Size = 0;

    QString Title;
    QString Created;  // "Report created" as the report says it
    std::optional<qint64> CreatedDay; // its date as a Julian day, when it reads as one
    QString Customer;
    QString Link;     // "Hall A to Hall B"
    QString Wavelengths; // "1310nm/1550nm"
    QString Budget;   // "2.6/1.9 dB" when a budget applies, as the report's heading shows it
    int Fibres = 0;
    int FibresOver = 0;
    int FibresLow = 0; // "LOW" fibres, over the budget when one applies
    LinkVerdict Verdict = LinkVerdict::NotChecked;
    bool BudgetApplies = false;
    bool TooManyWavelengths = false;
    bool LossUnreadable = false; // a loss in the rows could not be read
    // The smallest margin of any fibre at any wavelength and its fibre, or
    // the first fibre without light, which is worse than any margin.
    std::optional<ExactDecimal> WorstMargin;
    bool WorstLow = false;
    QString WorstFibre;
    std::optional<double> WorstMarginDb; // for sorting

    bool Readable() const { return Error.isEmpty(); }
    // "PASS", "FAIL 2/12", "FAIL 2/12 (1 LOW)", "not checked" (more than
    // two wavelengths, or a loss that could not be read), "no budget" ("no values" when a budget applies
    // to a report without fibre values), "unreadable".
    QString Result() const;
    // "-0.53 dB (fiber 3)", "LOW (fiber 7)", empty without a margin.
    QString WorstMarginText() const;
    // The text shown in a column.
    QString Text(LibraryColumn column) const;
    // What a column sorts by: numbers for the counts, the margin and the
    // times, the date a "Report created" text names, text otherwise.
    QVariant SortKey(LibraryColumn column) const;
};

// Reads one report file into its row, with the summary the report's own
// block shows (the same code). A file that cannot be read gives a row with
// the reason. `folder` is the library's folder, for the relative name.
// `stop`, when set, ends the reading of a large file early (the row is then
// not to be used).
LibraryRow ReadLibraryRow(const QString &path, const QString &folder, const std::atomic<bool> *stop = nullptr);

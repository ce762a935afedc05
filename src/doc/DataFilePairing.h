#pragma once

#include "doc/ReportRequest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Whether the data files of a bidirectional report measure the same fibres
// from both ends. The builders pair location A's rows with location B's
// line by line, so a fibre missing on one side would shift every later
// fibre (or drop the last ones) without a word; the files are checked here,
// before any of them is built into a report or deleted.
class DataFilePairing
{
public:
    struct Outcome
    {
        QString Refusal;                 // why no report can be made; "" when it can
        bool SameMeasurements = false;   // a location A file and its B file hold the same fibre rows
        // The refusal names a fibre one file lacks or holds too many values
        // for: it says more than the builders' "File Sizes Mismatch", which
        // such files can also get.
        bool FibersDiffer = false;
    };

    // `paths` and `contents` in the builders' order: A, B; or A odd, A even,
    // B odd, B even. A location B file that holds location A's fibres in
    // another order is put in A's order in `contents`, so the builders pair
    // each fibre with itself.
    static Outcome Check(const QStringList &paths, std::vector<QByteArray> &contents);
    // A uni-directional report's odd fibres' file and even fibres' file:
    // refused when one is named twice or their rows do not alternate.
    static Outcome CheckOddEven(const QStringList &paths, const std::vector<QByteArray> &contents);
    // The same for a request's data files, read from disk (none for a
    // single file). A file that cannot
    // be read is left for the build to report: it gives no refusal here.
    static Outcome Check(const ReportRequest &request);

    static inline const QString SameMeasurementsQuestion =
        QStringLiteral("The two files hold the same measurements. Build the report anyway?");
    static inline const QString SameMeasurementsRefusal =
        QStringLiteral("The two files hold the same measurements: they cannot be both ends of a link.\n"
                       "No report will be created.");
};

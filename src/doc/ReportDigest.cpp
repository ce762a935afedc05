/*
 * Sums up a report file in two passes over its bytes, without holding the rows. The first pass
 * counts the rows, looks for rows with cells and collects the header items. The second runs only
 * when the bytes prove to hold a report, and feeds each row to a SummaryTally set up from those
 * items. Read adds the loading of the file and turns a failed allocation into a FileError.
 */
#include "doc/ReportDigest.h"

#include "doc/FileContent.h"
#include "doc/ReportFile.h"
#include "doc/SummaryTally.h"

#include <new>

namespace {

// A large report is some million rows: a cancelled reader looks at its stop
// flag every this many.
constexpr qsizetype StopCheckRows = 4096;

bool GoOn(const std::atomic<bool> *stop, qsizetype row)
{
    // The cheap modulo comes before the atomic load. Callers pass the count of rows read so far,
    // so the flag is first looked at after row 4096.
    return !stop || row % StopCheckRows != 0 || !stop->load(std::memory_order_relaxed);
}

} // namespace

ReportDigest ReportDigest::Of(const QByteArray &bytes, bool &holdsReport, const std::atomic<bool> *stop)
{
    // The summary's settings are header items, after the rows: the rows are
    // read twice rather than kept.
    ReportDigest digest;
    bool table = false;
    ForEachReportRow(bytes, digest.Items, [&](QByteArrayView row) {
        // Rows is still 0 at the caption, whose own TABs must not pass for a table.
        table = table || (digest.Rows > 0 && row.contains('\t'));
        digest.HiddenCells = digest.HiddenCells || row.count('\t') >= MaxRowCells;
        return GoOn(stop, ++digest.Rows);
    });
    holdsReport = HoldsReport(bytes, table, !digest.Items.isEmpty());
    if (!holdsReport)
        return digest;
    const SummarySettings settings = SummarySettingsOf(digest.Items);
    SummaryTally tally(settings.LossBudget, settings.LossBudgetFlag);
    qsizetype rows = 0;
    ForEachReportLine(bytes, [](QByteArrayView, QByteArrayView) {}, [&](QByteArrayView row) {
        tally.Add(row);
        return GoOn(stop, ++rows);
    });
    digest.Summary = tally.Result();
    return digest;
}

ReportDigest::Status ReportDigest::Read(const QString &path, ReportDigest &digest, QString &error,
                                       const std::atomic<bool> *stop)
{
    try {
        QByteArray bytes;
        if (!ReadFileContent(path, bytes, error, MaxReportFileSize))
            return Status::FileError;
        bool holds = false;
        digest = Of(bytes, holds, stop);
        if (!holds)
            error = NoReportReason(bytes);
        return holds ? Status::Read : Status::NoReport;
    } catch (const std::bad_alloc &) {
        digest = {};
        error = TooLargeForMemory(path);
        return Status::FileError;
    }
}
